#pragma once
// A fixed-function light as SetLight receives it.
#include <cstdint>

struct GfxVertexLight
{
    float position[4];      // w ignored; a directional light's direction
    float spotDirection[4]; // w ignored
    float color[4];
    float range;
    float quadAtten;
    float spotAngle; // degrees; 0 or less: not a spot light
    int32_t type;    // kGfxLightDirectional, else positional
};

enum : int32_t
{
    kGfxLightDirectional = 1,
};
