// The program's resources on Windows: the executable's own, as its loader
// finds them, rather than a copy embedded beside them.
#include "platform/kit/internal/resources.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <windows.h>

const Resource* find_resource(const char* type, const char* name) {
  // Found once each and kept: a Resource points at its type and name, and the
  // loader keeps the bytes mapped for as long as the program runs.
  static std::mutex lock;
  static auto* const found = new std::map<std::pair<std::string, std::string>, Resource>;
  std::lock_guard guard(lock);
  const auto key = std::make_pair(std::string(type), std::string(name));
  auto known = found->find(key);
  if (known != found->end()) return &known->second;
  HRSRC resource = FindResourceA(nullptr, name, type);
  if (!resource) return nullptr;
  HGLOBAL loaded = LoadResource(nullptr, resource);
  if (!loaded) return nullptr;
  known = found->emplace(key, Resource{}).first;
  known->second = Resource{known->first.first.c_str(), known->first.second.c_str(),
                           static_cast<const unsigned char*>(LockResource(loaded)),
                           SizeofResource(nullptr, resource)};
  return &known->second;
}
