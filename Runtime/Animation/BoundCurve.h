#pragma once
// What an animation binding is applied to: the object a curve was bound on.
class Object;

struct BoundCurve
{
    Object* targetObject = nullptr; // not owned; may be null when the target is gone
};
