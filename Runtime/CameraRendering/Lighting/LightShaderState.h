#pragma once
// Light state shared by the render loops and the scripting side: the light-type keyword, the
// fixed-function lights of a vertex-lit draw and the light scissor rectangle. Main thread.
#include <vector>

class GfxDevice;
class Light;
struct RectInt;
struct Rectf;

// Switches the five light keywords ("SPOT" .. "POINT_COOKIE", modes 0..4) off but the one of mode.
void SetLightKeywordMode(int mode);

// Device ambient = the render settings' ambient x (0.5, 0.5, 0.5, 1); then each non-null light of
// the list as fixed-function light 0, 1, ... and the device told to use that many.
void SetupVertexLights(GfxDevice& device, const std::vector<Light*>& lights);

// rect in viewport units, scaled by the viewport and offset by its origin unless useViewportOffset is
// set, rounded to pixels and set as the scissor. GL's lower-left origin matches the viewport's.
void SetLightScissorRect(GfxDevice& device, const Rectf& rect, const int viewport[4], bool useViewportOffset);
void SetOrClearScissorRect(GfxDevice& device, bool on, const RectInt& rect);
