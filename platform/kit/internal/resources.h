// Platform layer only: the resources carried inside the executable. Where
// they are embedded at build time, implemented by the file of this stem that
// the build writes, assets/resources.cc in the build directory
// (tools/embed_resources.cmake); on Windows, which carries them as the
// system's own resources, by kit/win32/resources.cc.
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
