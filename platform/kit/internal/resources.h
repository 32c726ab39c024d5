// The resources carried inside the executable, embedded at build time.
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
