#include "platform/kit/background.h"

// The page has one thread for the game: what is handed off runs before the
// game's next wait gives the page back to the browser.
void run_in_background(void (*work)()) { work(); }
