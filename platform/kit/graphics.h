// The graphics kit as the game sees it: the window, Pictures and their
// copies, GBK text, pictures decoded from the program's resources and the
// mouse queue. Every text the kit takes is GBK.
#pragma once

#include "platform/kit/background.h"
#include "platform/kit/mouse.h"
#include "platform/kit/picture.h"
#include "platform/kit/resource_picture.h"
#include "platform/kit/text.h"
#include "platform/kit/window.h"
