# Writes a C++ source that carries files as resources of the executable.
# Run as: cmake -DOUTPUT=out.cc -DRESOURCES="TYPE|NAME|FILE;..." -P embed_resources.cmake
set(source "// Generated at build time from the files under assets/; do not edit.\n")
string(APPEND source "#include \"platform/resources.h\"\n\n#include <cstring>\n\nnamespace {\n\n")
set(table "")
set(index 0)
foreach(entry IN LISTS RESOURCES)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 type)
  list(GET fields 1 name)
  list(GET fields 2 file)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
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
