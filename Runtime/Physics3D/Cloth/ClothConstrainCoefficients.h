#pragma once
// Per-vertex limits of a skinned cloth ("ClothConstrainCoefficients", four floats, 16 bytes): how far
// a vertex may move from its skinned position, and the sphere behind it that it may not enter. The
// kit reads an array of them with a 16-byte stride.
#include "Runtime/Objects/Serialize/SerializeTraits.h"

struct ClothConstrainCoefficients
{
    float maxDistance = 0.05f;
    float maxDistanceBias = 0;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0;

    NORVO_DECLARE_SERIALIZE(ClothConstrainCoefficients)
};

static_assert(sizeof(ClothConstrainCoefficients) == 16, "the kit and scripts read four packed floats");
