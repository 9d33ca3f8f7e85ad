#pragma once
// Writes the four built-in vectors of one fixed-function light (colour, view-space position, spot
// direction, attenuation) from the device's built-in view matrix. The devices' SetLight call it
// for lights 0-3; the index is not checked.
class GfxDevice;
struct GfxVertexLight;

void SetupVertexLightParams(GfxDevice& device, int lightIndex, const GfxVertexLight& light);
