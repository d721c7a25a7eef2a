#pragma once
// The pointer as the display server has it now, not as the queued events say.

// True while the left mouse button is held down. On X11 the server is asked
// (a round trip); elsewhere the toolkit's last known state answers.
bool LeftButtonHeld();
