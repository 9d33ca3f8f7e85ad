#pragma once
// The poses and saved velocities a Rigidbody2D keeps between its body and its transform: the last two
// stepped poses (interpolation), the pose last read from or written to the transform (to recognise the
// echo of the engine's own writes), and the velocities a kinematic move replaced for one step.
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Scene/IntrusiveList.h"

class Rigidbody2D;

struct Rigidbody2DPose
{
    Vector3f position;
    Quaternionf rotation;
};

struct Rigidbody2DMotionState
{
    explicit Rigidbody2DMotionState(Rigidbody2D* body) : interpolationLink(this), owner(body) {}

    // Links the record into the manager's interpolation list.
    IntrusiveListNode<Rigidbody2DMotionState> interpolationLink;
    Rigidbody2D* owner;
    Rigidbody2DPose previous;
    Rigidbody2DPose synced;
    Rigidbody2DPose current;
    Vector2f savedVelocity;
    float savedAngularVelocity = 0.0f; // radians per second
    // The synced pose is the transform's world z and tilt: nothing but the 2D passes' writes, which move
    // a hierarchy along x and y and about z only, changed the transform since it was read or written.
    bool syncedIsWorldPose = false;
    bool writeGuard = false;
    bool interpolationValid = false;
    bool movePending = false;
    bool rotatePending = false;
};
