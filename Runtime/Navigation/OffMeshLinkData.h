#pragma once
// The off-mesh link record that agents fill for scripts: the native layout of the managed value type of
// the same name. Cleared, every field is 0.
#include <cstdint>

#include "Runtime/Foundation/Math/Vector3f.h"

struct OffMeshLinkData
{
    int32_t valid = 0; // 1 when the record describes a connection
    int32_t activated = 0;
    int32_t instanceID = 0; // the owning OffMeshLink's instance id, 0 for none
    int32_t linkType = 0;   // 0 for run-time connections
    Vector3f startPosition = Vector3f(0, 0, 0);
    Vector3f endPosition = Vector3f(0, 0, 0);
};
