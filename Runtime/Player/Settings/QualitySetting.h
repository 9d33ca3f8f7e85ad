#pragma once
// One quality level: a named preset of rendering options. A new record is the "Fastest" level.
#include <string>

#include "Runtime/Objects/Serialize/SerializeTraits.h"

struct QualitySetting
{
    std::string name = "Fastest";
    int pixelLightCount = 0;
    int shadows = 0;          // 0..2
    int shadowResolution = 0; // 0..3
    int shadowProjection = 1; // 0..1
    int shadowCascades = 1;   // 1, 2 or 4
    float shadowDistance = 15.0f;
    int blendWeights = 1;        // bones per vertex: 1, 2 or 4
    int textureQuality = 1;      // mip levels skipped by every texture, 0..10
    int anisotropicTextures = 0; // 0..3
    int antiAliasing = 0;        // samples: 0, 2, 4 or 8
    int vSyncCount = 0;          // 0..2
    bool softParticles = false;
    bool softVegetation = false;
    float lodBias = 0.3f;
    int maximumLODLevel = 0; // 0..7
    int particleRaycastBudget = 4;

    NORVO_DECLARE_SERIALIZE(QualitySetting)
};
