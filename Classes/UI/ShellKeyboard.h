#pragma once
// The keyboard controller on this shell: its environment read from the application controller's main
// view, the screen record and the platform hooks, and a system keyboard of 216 points that rises at
// the bottom of the main view on the run loop's next pass. Main thread.
class RunLoop;

void InstallShellKeyboard(RunLoop& runLoop);
void RemoveShellKeyboard();
