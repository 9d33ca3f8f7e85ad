#pragma once
// The engine's view of the managed RaycastHit struct (same fields, same order), and its making from
// a query's hit. Private to the physics bindings.
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

struct RaycastHitRecord;

struct ManagedRaycastHit
{
    Vector3f point;
    Vector3f normal;
    int faceID;
    float distance;
    Vector2f uv;
    ScriptingObject* collider;
};

// Replaces the collider pointer by its managed wrapper.
void ToManagedRaycastHit(const RaycastHitRecord& hit, ManagedRaycastHit& managed);
// A new managed RaycastHit array of the hits, and an empty one.
ScriptingArray* HitsToManagedArray(const std::vector<RaycastHitRecord>& hits);
ScriptingArray* EmptyHitArray();
