#pragma once
// The engine's view of the managed RaycastHit2D struct (same fields, same order) and the copy of a
// query's hits into managed memory. Private to the 2D physics bindings.
#include <cstddef>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

struct RaycastHit2D;

struct ManagedRaycastHit2D
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance;
    float fraction;
    ScriptingObject* collider;
};

class Collider2D;

// The collider's wrapper, made on first request. A wrapper already made is read straight from the
// collider: bindings run on the main thread, which is the only one that connects wrappers to colliders,
// so the object map's lock is only taken to make one.
ScriptingObject* Collider2DWrapper(Collider2D* collider);

// Writes the hit into managed memory (a caller's record or an array element); the collider's wrapper
// is stored through the collector's write barrier, never as a raw native pointer.
void StoreManagedRaycastHit2D(const RaycastHit2D& hit, ManagedRaycastHit2D& managed);
