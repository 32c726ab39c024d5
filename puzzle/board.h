// The board, its cell codes and the one process-wide puzzle state.
#pragma once

#include <array>
#include <cstdint>

using CellCode = std::int32_t;

constexpr CellCode CELL_WALL = 0;
constexpr CellCode CELL_EMPTY = 1;
constexpr CellCode PIECE_CC = 2;  // the 2×2 block
constexpr CellCode PIECE_GY = 3;  // the wide block, 2 columns × 1 row
constexpr CellCode PIECE_ZF = 4;  // the four tall blocks, 1 column × 2 rows
constexpr CellCode PIECE_ZY = 5;
constexpr CellCode PIECE_MC = 6;
constexpr CellCode PIECE_HZ = 7;
constexpr CellCode PIECE_BING = 8;  // a soldier, 1 × 1

// 6 columns × 7 rows including the wall ring; the interior is columns 1–4,
// rows 1–5. Cells are stored column by column.
constexpr int BOARD_COLUMNS = 6;
constexpr int BOARD_ROWS = 7;
constexpr int BOARD_CELLS = BOARD_COLUMNS * BOARD_ROWS;

using Board = std::array<CellCode, BOARD_CELLS>;

struct CellPos {
  int col;
  int row;
  friend bool operator==(const CellPos&, const CellPos&) = default;
};

constexpr int cell_index(int col, int row) { return col * BOARD_ROWS + row; }

// The cell a board index stands for: cell_index the other way round.
constexpr CellPos cell_pos(int index) { return {index / BOARD_ROWS, index % BOARD_ROWS}; }

constexpr bool on_board(int col, int row) {
  return col >= 0 && col < BOARD_COLUMNS && row >= 0 && row < BOARD_ROWS;
}

constexpr bool in_interior(int col, int row) {
  return col >= 1 && col < BOARD_COLUMNS - 1 && row >= 1 && row < BOARD_ROWS - 1;
}

constexpr int INTERIOR_COLUMNS = BOARD_COLUMNS - 2;
constexpr int INTERIOR_ROWS = BOARD_ROWS - 2;
constexpr int INTERIOR_CELLS = INTERIOR_COLUMNS * INTERIOR_ROWS;

// The interior's cells numbered 0 to 19 row by row from the top, each row
// from the left: the order of a level file's cell letters.
constexpr CellPos interior_cell(int number) {
  return {1 + number % INTERIOR_COLUMNS, 1 + number / INTERIOR_COLUMNS};
}
constexpr int interior_number(CellPos cell) {
  return (cell.row - 1) * INTERIOR_COLUMNS + (cell.col - 1);
}

// A level title is at most 11 bytes of GBK text and a terminating NUL.
constexpr int LEVEL_NAME_SIZE = 12;

// LastMove holds dy + 2×dx of the last move made, or this when there is none.
constexpr int NO_LAST_MOVE = -3;

struct GameState {
  std::array<CellCode, BOARD_CELLS> Board;
  char LevelName[LEVEL_NAME_SIZE];  // GBK bytes as the level file holds them
  int CurrentLevel;                 // 1 to 12 once a level is chosen
  int Selection;                    // 0 none, 2–7 a named piece's code, col×10 + row a soldier
  int LastMove;
};

extern GameState game_state;

// The top-left cell of the named piece with this code, or (0, 0) when no cell
// holds it. The scan runs column by column, each column from the top.
CellPos find_piece(const Board& board, CellCode code);
// The same on game_state's board.
CellPos find_piece(CellCode code);
