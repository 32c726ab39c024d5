// Reading the start of a file the player's folder holds, such as a level:
// only a regular file is read, and opening it never waits, whatever the name
// stands for (a FIFO, a device, a directory).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// At most limit bytes from the start of the regular file at path, a UTF-8
// name on every system; fewer where the file ends or reading fails. Nothing
// when it cannot be opened or is not a regular file.
std::optional<std::string> read_regular_file_start(const std::string& path, std::size_t limit);
