# Writes a C++ source that carries files as resources of the executable.
# Run as: cmake -DOUTPUT=out.cc -DRESOURCES="TYPE|NAME|FILE[|SKIP];..." -P embed_resources.cmake
# SKIP leading bytes of the file are left out, such as a .bmp's 14-byte file
# header in front of the bitmap a BITMAP resource holds.
set(source "// Generated at build time from the game's resource files; do not edit.\n")
string(APPEND source "#include \"platform/kit/internal/resources.h\"\n\n#include <cstring>\n\nnamespace {\n\n")
set(table "")
set(index 0)
# 32 bytes a line; CMake's regular expressions know no {32}, so it is spelled out.
string(REPEAT "0x..," 32 row)
foreach(entry IN LISTS RESOURCES)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 type)
  list(GET fields 1 name)
  list(GET fields 2 file)
  set(skip 0)
  list(LENGTH fields field_count)
  if(field_count GREATER 3)
    list(GET fields 3 skip)
  endif()
  file(SIZE "${file}" file_size)
  if(NOT file_size GREATER skip)
    message(FATAL_ERROR "${file} holds nothing past its first ${skip} bytes")
  endif()
  file(READ "${file}" hex OFFSET ${skip} HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(${row})" "\\1\n" bytes "${bytes}")
  string(APPEND source "const unsigned char resource_${index}[] = {\n${bytes}\n};\n\n")
  string(APPEND table "    {\"${type}\", \"${name}\", resource_${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND source "const Resource resources[] = {\n${table}};\n\n}  // namespace\n\n")
string(APPEND source [=[
const Resource* find_resource(const char* type, const char* name) {
  for (const Resource& r : resources) {
    if (std::strcmp(r.type, type) == 0 && std::strcmp(r.name, name) == 0) return &r;
  }
  return nullptr;
}
]=])
file(WRITE "${OUTPUT}.tmp" "${source}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
