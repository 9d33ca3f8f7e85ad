#pragma once
// The application shell's part of the engine's assembly: the display link follows the engine's target
// frame rate, the screen manager reaches the shell's orientation refresh and idle timer, the GLES
// devices reach the shell's context and present, and the player loop's present step goes through the
// device (when there is one) to the shell.
void InstallApplicationShell();
void ResetApplicationShell();
