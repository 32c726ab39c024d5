// The move rules: one-cell steps of the selected piece, undo and the win report.
#pragma once

// Moves the piece that selection names one cell by (dx, dy), exactly one of
// them ±1, when every cell it enters is free; records the move in LastMove.
// True only for the win report: the 2×2 block stepping down from (2, 4),
// which changes nothing.
bool move_piece(int selection, int dx, int dy);

// Moves the selected piece one cell against LastMove, then clears Selection.
void undo_last_move();
