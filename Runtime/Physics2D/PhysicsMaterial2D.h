#pragma once
// Surface properties of 2D colliders (class id 62): friction and bounciness, each 0..100000. Colliders
// copy the two values into their fixtures when they build them; the material tells nobody when it
// changes.
#include "Runtime/Objects/Core/NamedObject.h"

class PhysicsMaterial2D : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(PhysicsMaterial2D, ClassID::kPhysicsMaterial2D, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    static constexpr float kMaxValue = 100000.0f;

    explicit PhysicsMaterial2D(MemLabel label) : NamedObject(label) {}
    ~PhysicsMaterial2D() override = default;

    void CheckConsistency() override;
    void ResetToDefaults() override;

    float GetFriction() const { return friction; }
    float GetBounciness() const { return bounciness; }
    void SetFriction(float value);
    void SetBounciness(float value);

  private:
    // Serialized under these names.
    float friction = 0.4f;
    float bounciness = 0.0f;
};
