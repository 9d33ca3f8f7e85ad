#pragma once
// Capsule character controllers: a kinematic capsule that moves only when told to, by our own
// collide-and-slide over the scene's convex sweeps. It lifts by the step offset, slides sideways along
// what it meets, then comes down again; ground steeper than the slope limit does not count as below.
// A ControllerManager creates and releases controllers; each owns one kinematic actor in its scene
// whose first shape is the capsule. Main thread; hit reports arrive synchronously inside Move, so
// a report must not move a controller again.
//
//     CapsuleControllerDescription d;
//     d.radius = 0.3f;
//     d.height = 1.4f;
//     CapsuleController* c = manager.CreateController(scene, d);
//     uint32_t flags = c->Move(Vector3f(0, -0.1f, 0.2f), 0xFFFFFFFFu, 0.0f, 1.0f);
#include <cstdint>

#include "Platform/PhysicsKit/KitTypes.h"

namespace PhysicsKit
{
class Actor;
class Scene;
class Shape;
class CapsuleController;

enum ControllerFlags : uint32_t
{
    kControllerCollisionSides = 1,
    kControllerCollisionUp = 2,
    kControllerCollisionDown = 4,
};

enum ControllerAction
{
    kControllerActionNone = 0,
};

struct ControllerShapeHit
{
    CapsuleController* controller = nullptr;
    Shape* shape = nullptr;
    double worldPos[3] = {0, 0, 0};
    Vector3f worldNormal;
    uint32_t featureIndex = 0;
    Vector3f direction; // unit direction of the motion that met the shape
    float length = 0;   // length of that motion
};

// Called synchronously from CapsuleController::Move; answers a ControllerAction.
class UserControllerHitReport
{
  public:
    virtual ~UserControllerHitReport() {}
    virtual int OnShapeHit(const ControllerShapeHit& hit) = 0;
    virtual int OnControllerHit(CapsuleController& controller, CapsuleController& other) = 0;
};

struct CapsuleControllerDescription
{
    double position[3] = {0, 0, 0}; // centre of the capsule
    int upDirection = 1;            // Y
    float slopeLimit = 0.707f;      // cosine of the steepest climbable slope
    float skinWidth = 0.1f;         // metres kept between the capsule and what it touches
    float stepOffset = 0.5f;        // metres
    UserControllerHitReport* callback = nullptr;
    int interactionFlag = 0;
    void* userData = nullptr;
    float radius = 0; // metres
    float height = 0; // metres between the cap centres
    int climbingMode = 1;

    bool IsValid() const { return slopeLimit >= 0 && stepOffset >= 0 && skinWidth >= 0 && radius > 0 && height > 0; }
};

class CapsuleController
{
  public:
    CapsuleController(Scene& scene, Actor& actor, const CapsuleControllerDescription& description);
    CapsuleController(const CapsuleController&) = delete;
    CapsuleController& operator=(const CapsuleController&) = delete;

    Scene& GetScene() const { return m_Scene; }
    Actor& GetActor() const { return m_Actor; }
    void* GetUserData() const { return m_Description.userData; }
    void SetUserData(void* userData) { m_Description.userData = userData; }

    // Moves by displacement against the shapes of collisionGroups; a move shorter than minDistance
    // does nothing. Answers ControllerFlags. Sharpness is accepted for callers and has no effect.
    uint32_t Move(const Vector3f& displacement, uint32_t collisionGroups, float minDistance, float sharpness);

    void GetPosition(double position[3]) const;
    Vector3f GetPositionf() const;
    // Teleports; nothing is swept.
    bool SetPosition(const double position[3]);
    float GetRadius() const { return m_Description.radius; }
    float GetHeight() const { return m_Description.height; }
    bool SetRadius(float radius);
    bool SetHeight(float height);
    float GetStepOffset() const { return m_Description.stepOffset; }
    void SetStepOffset(float offset);
    float GetSlopeLimit() const { return m_Description.slopeLimit; }
    float GetSkinWidth() const { return m_Description.skinWidth; }
    // Off: bodies and other controllers pass through this one.
    void SetCollision(bool enabled);
    bool GetCollision() const { return m_Collision; }
    // Kept for callers; every move sweeps the scene as it is.
    void ReportSceneChanged() {}

  private:
    void RebuildShape();
    void Report(Shape& shape, const Vector3f& point, const Vector3f& normal, const Vector3f& motion);

    Scene& m_Scene;
    Actor& m_Actor;
    CapsuleControllerDescription m_Description;
    double m_Position[3];
    bool m_Collision = true;
};
} // namespace PhysicsKit
