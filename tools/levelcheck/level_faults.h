// What can be wrong with a level file, in words a level author can act on.
#pragma once

#include <string>

#include "puzzle/board.h"
#include "puzzle/level_file.h"

// The first fault of a level file as the game reads it, in one line, or an
// empty string for a well-formed level: 20 cell letters standing together,
// one 2×2 block C, one wide block G, one of each tall block Z, z, M and H, any
// number of soldiers B and free cells E, then a GBK title of at most 11
// bytes and nothing more.
std::string find_level_fault(const LevelText& level);
