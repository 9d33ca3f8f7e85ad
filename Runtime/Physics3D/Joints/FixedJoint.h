#pragma once
// Locks two bodies together over the kit's six-degree joint with every motion locked (class id 138).
// Only the connected body and the break settings are stored; anchor and axis keep their constructor
// values. Main thread only.
#include "Runtime/Physics3D/Joints/Joint.h"

class FixedJoint : public Joint
{
    NORVO_DECLARE_OBJECT_CLASS(FixedJoint, ClassID::kFixedJoint, Joint)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit FixedJoint(MemLabel label);
    void Create() override;

  protected:
    std::unique_ptr<PhysicsKit::JointDescription> NewKitDescription() const override;
};
