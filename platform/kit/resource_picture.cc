// The same on every back end: the resource found among the program's own,
// then decoded as any picture's bytes are.
#include "platform/kit/resource_picture.h"

#include "platform/kit/back_end.h"
#include "platform/kit/internal/resources.h"

// Every Picture takes the decoded size, so resize changes nothing here.
void load_resource_picture(Picture* picture, const char* type, const char* name, int width,
                           int height, bool /*resize*/) {
  const Resource* resource = find_resource(type, name);
  if (!resource) return;
  decode_picture(picture, resource->data, resource->size, width, height);
}
