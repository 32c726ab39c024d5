// Platform layer only: the resources carried inside the executable, embedded
// at build time. Implemented by the file of this stem that the build writes,
// assets/resources.cc in the build directory (tools/embed_resources.cmake);
// the Windows build carries the system's resources instead and has no such file.
#pragma once

#include <cstddef>

struct Resource {
  const char* type;  // "IMAGE", "DIALOG", "BITMAP"
  const char* name;  // the resource's name, or "#N" for a numbered one
  const unsigned char* data;
  std::size_t size;
};

// nullptr when the program carries no such resource.
const Resource* find_resource(const char* type, const char* name);
