// levelcheck: tells a level author whether level files are well-formed and
// how many moves they take, e.g. `levelcheck 关卡/*.map`.
#include <iostream>

#include "tools/levelcheck/check_levels.h"

int main(int argc, char** argv) { return check_level_files({argv + 1, argv + argc}, std::cout); }
