#pragma once
// The root motion of one frame, as the animator sends it with "OnAnimatorMoveBuiltin". A component that
// consumes the motion sets `handled`; the animator moves the transform itself only when none did.
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"

struct AnimatorMoveRecord
{
    Vector3f deltaPosition;
    Quaternionf rotation;
    float gravityWeight = 1.0f; // 0..1
    bool handled = false;
};
