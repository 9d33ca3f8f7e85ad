// Rigidbody2D::IsSimulated and Rigidbody2D::IsSleeping on a Box2D body already at hand, inline for the
// per-body and per-contact loops of the step and the report (the component's own calls are out of line,
// so that its header need not include Box2D). Private to the 2D physics library.
#pragma once

#include <box2d/box2d.h>

inline bool IsSimulatedBody(const b2Body* body)
{
    return body && body->IsEnabled();
}

inline bool IsSleepingBody(const b2Body* body)
{
    return body && !body->IsAwake();
}
