// The graphics kit as the game sees it: the window, Pictures and their
// copies, GBK text, pictures decoded from the program's resources and the
// mouse queue. Every text the kit takes is GBK.
#pragma once

#include "platform/mouse.h"
#include "platform/picture.h"
#include "platform/resource_picture.h"
#include "platform/text.h"
#include "platform/window.h"
