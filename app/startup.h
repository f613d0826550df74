#pragma once

// Runs the program's start-up cycles on the existing application object: install the
// catalogues, show a main window, run the event loop, and again while the closed window asks
// for a restart after a language change. Returns the process exit status: 0, or 1 when no
// catalogue could be found at all.
int runStartUpCycles();
