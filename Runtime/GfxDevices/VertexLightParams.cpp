/*
 * Turns a light description into the built-in shader vectors that belong to its index, moving
 * positions and directions into view space. The view matrix is read during the call, so it has to
 * be set first.
 */
#include "Runtime/GfxDevices/VertexLightParams.h"

#include <cmath>
#include <cstring>

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxVertexLight.h"

namespace
{
// The view's upper 3x3 applied to v, negated, w = 0: a direction turned into view space and
// pointing towards the light.
void NegatedViewDirection(const float view[16], const float v[4], float out[4])
{
    for (int r = 0; r < 3; ++r)
        out[r] = -(view[r] * v[0] + view[4 + r] * v[1] + view[8 + r] * v[2]);
    out[3] = 0.0f;
}
} // namespace

void SetupVertexLightParams(GfxDevice& device, int lightIndex, const GfxVertexLight& light)
{
    BuiltinShaderParamValues& params = device.GetBuiltinParamValues();
    const float* view = params.matrices[kShaderMatView];

    std::memcpy(params.vectors[kShaderVecLightColor0 + lightIndex], light.color, sizeof(light.color));

    float* position = params.vectors[kShaderVecLightPosition0 + lightIndex];
    if (light.type == kGfxLightDirectional)
    {
        // A directional light carries its direction in position; the view's translation is left
        // out because a direction has no place.
        NegatedViewDirection(view, light.position, position);
    }
    else
    {
        for (int r = 0; r < 3; ++r)
            position[r] = view[r] * light.position[0] + view[4 + r] * light.position[1] +
                          view[8 + r] * light.position[2] + view[12 + r];
        position[3] = 1.0f;
    }

    const float r2 = light.range * light.range;
    float* spot = params.vectors[kShaderVecSpotDirection0 + lightIndex];
    float* atten = params.vectors[kShaderVecLightAtten0 + lightIndex];
    if (light.spotAngle <= 0.0f)
    {
        const float noSpot[4] = {0.0f, 0.0f, 1.0f, 0.0f};
        std::memcpy(spot, noSpot, sizeof(noSpot));
        // The first value is a cosine limit; no cosine is below -1, so this one excludes no
        // direction.
        const float values[4] = {-1.0f, 1.0f, light.quadAtten, r2};
        std::memcpy(atten, values, sizeof(values));
        return;
    }
    NegatedViewDirection(view, light.spotDirection, spot);
    // Degrees to radians. For a spotAngle of 90, cosHalf is about 0.707 and cosQuarter 0.924, so
    // the second value becomes 1 / 0.217, about 4.61.
    const float angle = light.spotAngle / 360.0f * 2.0f * 3.14159265358979f;
    const float cosHalf = std::cos(angle / 2.0f);
    const float cosQuarter = std::cos(angle / 4.0f);
    const float difference = cosQuarter - cosHalf;
    // For a very small angle both cosines can round to the same value; the fallback of 1 avoids a
    // division by zero.
    const float values[4] = {cosHalf, difference != 0.0f ? 1.0f / difference : 1.0f, light.quadAtten, r2};
    std::memcpy(atten, values, sizeof(values));
}
