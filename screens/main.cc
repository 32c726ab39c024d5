// The game's entry point.
#include "platform/graphics.h"
#include "screens/pictures.h"
#include "screens/startup.h"

int main() {
  start_up();
  draw_picture(0, 0, &MENU, SRCCOPY);
  // The game ends only when the player closes the window.
  for (;;) next_mouse_event();
}
