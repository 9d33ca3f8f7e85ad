#pragma once
// Clearing the active render target. The device clears the whole target, so a viewport that covers
// only part of it is cleared by drawing a quad with the built-in clear shader instead. Flags: bit 0
// colour, bit 1 depth, bit 2 stencil. Main thread, with a current device.
void GraphicsClear(int clearFlags, const float color[4], float depth, int stencil);
// The quad path alone (depth and stencil take the shader's fixed values).
void ClearWithQuad(int clearFlags, const float color[4]);
