/*
 * Computes shadow map sizes, the culling sphere, fade values and cascade distances from plain
 * numbers, with no state kept between calls. A map size is first chosen from the screen and then
 * halved until it fits the memory budget. The fade values build on the culling sphere, so both
 * must be computed from the same shadow distance and far plane.
 */
#include "Runtime/CameraRendering/Shadows/ShadowMapMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"

namespace
{
// Rounds up: 1000 gives 1024, 1024 stays, and zero or less gives 1. The limit of 1 << 30 stops the
// shift before it overflows an int.
int NextPowerOfTwo(int value)
{
    int result = 1;
    while (result < value && result < (1 << 30))
        result <<= 1;
    return result;
}
} // namespace

int CalculateShadowMapSize(const ShadowMapSizeInput& input)
{
    // Resolution 3 keeps the full size and each step below it halves the map, so resolution 0
    // leaves an eighth.
    const int shift = std::max(0, 3 - input.resolution);
    const float viewportMax = std::max(input.viewportWidth, input.viewportHeight);
    const float rectMax = std::max(input.rectWidth * input.viewportWidth, input.rectHeight * input.viewportHeight);
    switch (input.lightType)
    {
    case Light::kDirectional:
    {
        // A viewport 1920 pixels wide gives about 7296, rounded up to 8192. Resolution 3 leaves
        // that to the cap of at most 4096, while resolution 1 shifts it down to 2048. The lower
        // bound of 32 is applied last and so wins over the caps.
        const int size = NextPowerOfTwo(int(float(int(viewportMax)) * 3.8f)) >> shift;
        return std::max(32, std::min(size, std::min(input.bigVideoMemory ? 4096 : 2048, input.maxRenderTextureSize)));
    }
    case Light::kSpot:
    {
        const int size = NextPowerOfTwo(int(2 * rectMax)) >> shift;
        return std::max(16, std::min(size, std::min(input.bigVideoMemory ? 2048 : 1024, input.maxRenderTextureSize)));
    }
    case Light::kPoint:
    {
        const int size = NextPowerOfTwo(int(rectMax)) >> shift;
        return std::max(16, std::min(size, std::min(input.bigVideoMemory ? 1024 : 512, input.maxCubeMapSize)));
    }
    default:
        return 128;
    }
}

bool FitShadowMapToBudget(int& width, int& height, float bytesPerTexel, float budgetKB)
{
    while (float(width) * float(height) * bytesPerTexel / 1024.0f >= budgetKB)
    {
        // Ends the loop even for a zero or negative budget, which no size can meet. A side of 9 or
        // less halves to 4 or less, so leaving this way always returns false.
        const bool last = width < 10 || height <= 9;
        width /= 2;
        height /= 2;
        if (last)
            break;
    }
    return width >= 5 && height >= 5;
}

float GetShadowFovFactor(float fieldOfViewDegrees)
{
    const float f = 1.0f - fieldOfViewDegrees / 180.0f;
    if (f < 0)
        return 0;
    if (f > 1)
        return 0.4f;
    return 0.4f * f;
}

ShadowCullingSphere CalculateShadowCullingSphere(const Matrix4x4f& cameraToWorld, float fieldOfView,
                                                 float shadowDistance, float farPlane, bool stableFit)
{
    ShadowCullingSphere sphere;
    if (!stableFit)
        return sphere;
    const float d = std::min(shadowDistance, farPlane);
    const float k = GetShadowFovFactor(fieldOfView);
    const Vector3f forward(-cameraToWorld.Get(0, 2), -cameraToWorld.Get(1, 2), -cameraToWorld.Get(2, 2));
    // The centre offset and the radius add up to d, so the sphere ends exactly at the shadow
    // distance straight ahead. With a 60 degree view and d = 150, k is about 0.267: the centre
    // lies 40 ahead and the radius is 110.
    sphere.center = cameraToWorld.GetPosition() + forward * (k * d);
    sphere.radius = (1 - k) * d;
    sphere.sqrRadius = sphere.radius * sphere.radius;
    sphere.useSphere = true;
    return sphere;
}

void CalculateShadowFadeParams(const ShadowCullingSphere& sphere, float shadowDistance, float farPlane, float strength,
                               float fade[4], float center[4])
{
    const float d = std::min(shadowDistance, farPlane);
    const float r = sphere.useSphere ? sphere.radius : 0.0f;
    fade[0] = 1 - strength;
    if (r > 0)
    {
        // The last fifth of the distance, measured inward from the sphere's edge, becomes a ramp:
        // x * fade[2] + fade[3] is 0 at w0 and 1 at r. For d = 150 and r = 110, w0 is 80, fade[2]
        // is 1/30 and fade[3] is about -2.67.
        const float w0 = r - 0.2f * d;
        fade[1] = farPlane / d;
        fade[2] = 1 / (r - w0);
        fade[3] = -w0 * fade[2];
    }
    else
    {
        // A zero slope with an offset of 1 makes the same line constant, so there is no ramp
        // without a sphere.
        fade[1] = std::numeric_limits<float>::infinity();
        fade[2] = 0;
        fade[3] = 1;
    }
    center[0] = sphere.center.x;
    center[1] = sphere.center.y;
    center[2] = sphere.center.z;
    center[3] = sphere.useSphere ? 1.0f : 0.0f;
}

void CalculateCascadeSplits(float nearPlane, float farPlane, int count, float distances[5], float fractions[5])
{
    count = std::max(1, std::min(count, 4));
    static const float kTwo[] = {0, 1.0f / 3.0f, 1};
    static const float kFour[] = {0, 1.0f / 15.0f, 3.0f / 15.0f, 7.0f / 15.0f, 1};
    for (int i = 0; i <= count; ++i)
    {
        // With four cascades each slice is twice as deep as the one before: from 0 to 150 the
        // borders are 10, 30, 70 and 150. Counts of one and three are split evenly.
        if (count == 2)
            fractions[i] = kTwo[i];
        else if (count == 4)
            fractions[i] = kFour[i];
        else
            fractions[i] = float(i) / float(count);
        distances[i] = nearPlane + (farPlane - nearPlane) * fractions[i];
    }
    // Written again so the two ends are exact, free of rounding from the interpolation.
    distances[0] = nearPlane;
    distances[count] = farPlane;
    // Fills the unused tail so that all five entries are defined; with one cascade ending at 100
    // they continue at 110, 121 and about 133.
    for (int i = count + 1; i <= 4; ++i)
    {
        distances[i] = distances[i - 1] * 1.1f;
        fractions[i] = fractions[i - 1];
    }
}
