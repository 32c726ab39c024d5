// Level files: 20 cell letters, then the level's title, read in text mode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "puzzle/board.h"

// One letter for each interior cell.
constexpr int LEVEL_CELL_COUNT = INTERIOR_CELLS;

// What a level file holds, read by the same rules for the game and the
// level checker. Characters follow text-mode rules: CR LF is one LF, a lone
// CR stays, a byte 0x1A ends the data.
struct LevelText {
  std::string cells;  // the first 20 characters, fewer when the data ends early
  std::string title;  // the title token, up to 1,024 bytes; empty when there is none
  // True when the title starts right after the 20th character, with no
  // whitespace between.
  bool title_follows_cells = false;
  // True when something other than whitespace follows the title; the game
  // never reads it, but a level author wants to hear of it.
  bool text_after_title = false;
};

// "关卡/关卡N.map" relative to the working directory (UTF-8 file name).
std::string level_path(int level);

// Reads a level file, no further than a level can hold: the cells, the
// whitespace before the title and the title's first 1,024 bytes; what follows
// is never read. Nothing when it cannot be opened or read or is not a
// regular file (a FIFO, a device, a directory); opening it never waits. Then
// failure, when given, says why a file that is there could not be read (no
// descriptor left, no permission, an error of the disk), and stays empty for
// one that is not there or is not a regular file.
std::optional<LevelText> read_level_file(const std::string& path, std::string* failure = nullptr);

// Level 1–12's file read for the game, as read_level_file reads it. The
// first time a file that is there cannot be read, one line on stderr says
// which and why. Game thread only.
std::optional<LevelText> read_game_level(int level);

// The whitespace the reader skips before the title and ends it at: space,
// tab, line feed, vertical tab, form feed and carriage return.
bool is_level_space(int c);

// The cell code for a character of the cells section; any character other
// than the eight letters is a wall.
CellCode cell_code_for(char c);

// The board the game loads from a file's cells section: the interior row by
// row from the top, each letter's cell code, and every other cell a wall.
// Characters past the 20th are not read.
Board board_from_cells(std::string_view cells);

// Reads level 1–12 into the board and the level name, through
// read_game_level. A file that cannot be read or is not a regular file
// leaves every cell a wall and the level name as it was; a title too long for
// the level name keeps its first 11 bytes.
void load_level(int level);
