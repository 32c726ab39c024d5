// Platform layer only: in the browser the game runs on the page's own
// thread, so a wait of the game hands control back to the browser until the
// page brings the game something: a pointer event, a key, a decoded picture.
#pragma once

// Returns control to the browser and comes back once resume_waiting_game()
// is called. Nothing runs meanwhile: no timer, no polling.
void wait_for_page_input();

// Called by the page's handlers once they have given the game an input: the
// waiting game goes on as soon as the handler returns.
void resume_waiting_game();
