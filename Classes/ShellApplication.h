#pragma once
// The application's run loop, the stand-in for the platform's application main: launches the
// controller, then on each pass delivers the window's events, runs the work queued for the pass and
// waits for the display link's next tick (before the display link exists, for the next 60 Hz slot).
// Ends after the controller terminated: closing the window, a terminate event, or `frameLimit`
// frames run (then the run is reported and the application terminates). Main thread.
#include <string>

class NorvoAppController;
class RunLoop;
class ShellClock;
class WindowBackend;

// frameLimit below 0: no limit. Answers the process's exit code.
int RunShellApplication(NorvoAppController& controller, WindowBackend& window, RunLoop& runLoop, ShellClock& clock,
                        const std::string& dataFolder, long frameLimit);
