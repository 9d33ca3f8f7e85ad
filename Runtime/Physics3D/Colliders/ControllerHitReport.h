#pragma once
// The hits a controller's move met, collected while the kit moves it and drained right after, so
// moves must not nest. Only recorded while the moving controller's game object handles
// "OnControllerColliderHit". Main thread.
#include <vector>

#include "Platform/PhysicsKit/KitController.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class Collider;

struct ControllerHitEntry
{
    Collider* collider = nullptr; // the hit shape's user data
    Vector3f point;
    Vector3f normal;
    Vector3f moveDirection;
    float moveLength = 0;
};

class ControllerHitReport : public PhysicsKit::UserControllerHitReport
{
  public:
    int OnShapeHit(const PhysicsKit::ControllerShapeHit& hit) override;
    int OnControllerHit(PhysicsKit::CapsuleController&, PhysicsKit::CapsuleController&) override
    {
        return PhysicsKit::kControllerActionNone;
    }
    // Hands over every entry; the report starts empty again.
    void TakeEntries(std::vector<ControllerHitEntry>& entries);

  private:
    std::vector<ControllerHitEntry> m_Entries;
};

ControllerHitReport& GetControllerHitReport();
