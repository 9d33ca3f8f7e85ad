#pragma once
// One frame of the engine: time, loading, input, the fixed steps, scripts, animation, particles, audio,
// plug-in messages, canvases, rendering and present, then the per-frame resets. Main thread only;
// call only once engine graphics and the first scene are up, and not while paused.
#include <cstdint>

// False when the frame was skipped because the graphics device cannot render; true otherwise, also
// when the call was refused as recursive (reported as an error).
bool PlayerLoop();
// Renders the cameras, the overlay canvases and the immediate-mode GUI into the current frame.
void RenderFrame();
void PresentFrame();
// Tells the screen manager whether the input manager's mouse position lies inside the screen.
void UpdateMouseInsideScreen();

// Completed frames; only PlayerLoop advances it.
uint32_t GetFrameCounter();
