// The game's entry point. The game ends only when the player closes the window.
#include "screens/screen_flow.h"
#include "screens/startup.h"

int main() {
  start_up();
  run_screen_flow(SCREEN_MAIN_MENU);
}
