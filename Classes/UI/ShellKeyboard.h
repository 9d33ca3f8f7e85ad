#pragma once
// The keyboard controller on this shell: its environment read from the application controller's main
// view, the screen record and the platform hooks, and a system keyboard of 216 points that rises at
// the bottom of the main view on the run loop's next pass, with the window's typing switched on
// while it is up. Main thread.
#include <string>

class RunLoop;
class WindowBackend;

void InstallShellKeyboard(RunLoop& runLoop, WindowBackend& window);
void RemoveShellKeyboard();
// The window's typed text into the editor in use; a return press finishes single-line input and
// starts a new line in a multi-line one; an escape press cancels input.
void DeliverTypedText(WindowBackend& window);
