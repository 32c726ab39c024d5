// Start-up: one copy per desktop, the pictures, the window and its title.
#pragma once

// "Vennork——Tasmir编写" in GBK: the window's caption and the key of the
// single-instance check.
extern const char WINDOW_TITLE[];

// Ends the process with status 0 when another copy runs on the desktop (it
// holds the one copy's name) or a window titled WINDOW_TITLE exists;
// otherwise opens the window, decodes the menu's picture and titles the
// window; the first screen starts decoding the other pictures.
void start_up();
