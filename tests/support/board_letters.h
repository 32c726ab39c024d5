// Boards written and read as the letters of a level file, for tests.
#pragma once

#include <string>
#include <string_view>

// Puts GameState back as the game starts: every cell a wall, no level name,
// nothing selected, no move recorded, no level chosen.
void reset_game_state();

// Sets the board from exactly 20 characters, row 1 to row 5 and within a row
// column 1 to 4, with the letters of a level file (E C G Z z M H B); any other
// character, '#' by habit, is a wall. The ring is made wall.
void set_board(std::string_view interior);

// The interior as set_board takes it: '#' for a wall, '?' for a code that no
// letter stands for.
std::string board_interior();

// True when every cell of the ring around the interior holds CELL_WALL.
bool ring_is_wall();
