// Work the game hands off so that it never delays what the player sees.
#pragma once

// Runs the work on a thread of its own and returns at once where the kit's
// window has a thread of its own (X11, Win32); in a web page, whose game runs
// on the page's one thread, it runs the work at once. The work must end
// harmlessly if the process ends meanwhile: nothing joins the thread.
void run_in_background(void (*work)());
