#include "Runtime/Physics3D/Joints/FixedJoint.h"

#include "Platform/PhysicsKit/KitJoint.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(FixedJoint)

FixedJoint::FixedJoint(MemLabel label) : Joint(label) {}

template <class TransferFunction> void FixedJoint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferLeading(transfer, false, false);
    TransferTrailing(transfer);
}

NORVO_IMPLEMENT_TRANSFER(FixedJoint)

std::unique_ptr<PhysicsKit::JointDescription> FixedJoint::NewKitDescription() const
{
    return std::unique_ptr<PhysicsKit::JointDescription>(new PhysicsKit::D6JointDescription());
}

void FixedJoint::Create()
{
    PhysicsKit::D6JointDescription d;
    d.xMotion = d.yMotion = d.zMotion = PhysicsKit::kMotionLocked;
    d.swing1Motion = d.swing2Motion = d.twistMotion = PhysicsKit::kMotionLocked;
    ReadBackIfSimulating(d);
    if (FillCommonDesc(d, 0))
        LoadOrCreate(d);
}
