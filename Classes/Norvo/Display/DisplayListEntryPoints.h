#pragma once
// What the display manager tells the engine when screens come and go. Main thread.
#include <cstdint>
#include <vector>

struct RenderSurfaceBase;

// Scripts' Display.displays becomes one display per handle (the main screen's first), and
// Display.onDisplaysUpdated is raised on the next frame. Without a scripting runtime only the event
// is queued.
void NorvoUpdateDisplayList(const std::vector<intptr_t>& displayHandles);
// Waits for the device, then points every camera that renders into either buffer back at the screen,
// so no camera draws into the buffers of a screen that is gone. Null buffers match nothing.
void NorvoDetachDisplayBuffers(RenderSurfaceBase* color, RenderSurfaceBase* depth);
