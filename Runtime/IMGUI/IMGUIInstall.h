#pragma once
// The immediate-mode GUI's part of the assembly point: the player's GUI services (manager, event queue,
// input and repaint passes) and the reset of every GUI global.
void InstallIMGUIServices();
void ResetIMGUIGlobals();
