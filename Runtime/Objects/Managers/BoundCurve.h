#pragma once
// What an animation binding is applied to: the object a curve was bound on.
#include <cstdint>

class Object;

struct BoundCurve
{
    Object* targetObject = nullptr; // not owned; may be null when the target is gone
    uint32_t attribute = 0;         // what the binding made of the curve's attribute text when bound
};
