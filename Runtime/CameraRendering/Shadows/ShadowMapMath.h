#pragma once
// The arithmetic of shadow maps that does not touch the device: map sizes from the screen and the
// quality level, the video-memory budget, the culling sphere, the receivers' fade values and the
// cascade split table. Pure functions, callable from tests without a device.
#include "Runtime/Foundation/Math/Vector3f.h"

class Matrix4x4f;

// What the map size depends on; viewport in pixels, the light's screen rect in viewport units.
struct ShadowMapSizeInput
{
    int lightType = 0;  // Light::Type
    int resolution = 0; // 0..3, the light's own or the quality level's
    float viewportWidth = 0;
    float viewportHeight = 0;
    float rectWidth = 1;
    float rectHeight = 1;
    bool bigVideoMemory = false; // at least 480 MB
    int maxRenderTextureSize = 2048;
    int maxCubeMapSize = 1024;
};

// The square size of the map before the memory budget.
int CalculateShadowMapSize(const ShadowMapSizeInput& input);

// Halves width and height while a map of bytesPerTexel bytes per texel is not below the budget;
// false when either side ends below 5 texels (no shadow).
bool FitShadowMapToBudget(int& width, int& height, float bytesPerTexel, float budgetKB);

// 0 for wide fields of view, up to 0.4 for narrow ones.
float GetShadowFovFactor(float fieldOfViewDegrees);

struct ShadowCullingSphere
{
    Vector3f center{0, 0, 0};
    float radius = 0;
    float sqrRadius = 0;
    bool useSphere = false;
};

// The sphere around the part of the view within shadowDistance; used only with stable-fit
// projection (quality shadow projection 1).
ShadowCullingSphere CalculateShadowCullingSphere(const Matrix4x4f& cameraToWorld, float fieldOfView,
                                                 float shadowDistance, float farPlane, bool stableFit);

// "_LightShadowData" (fade) and "norvo_ShadowFadeCenterAndType" (center).
void CalculateShadowFadeParams(const ShadowCullingSphere& sphere, float shadowDistance, float farPlane, float strength,
                               float fade[4], float center[4]);

// Distances 0..count run from nearPlane to farPlane; entries past count up to 4 grow by 10% each.
void CalculateCascadeSplits(float nearPlane, float farPlane, int count, float distances[5], float fractions[5]);
