#pragma once
// A single-axis hinge over the kit's revolute joint (class id 59), with optional angle limits,
// a spring towards a target angle and a motor towards a target speed, each behind its own switch.
// Degrees and degrees per second here; radians in the kit. Main thread only.
#include "Runtime/Objects/Serialize/SerializeTraits.h"
#include "Runtime/Physics3D/Joints/Joint.h"

namespace PhysicsKit
{
struct RevoluteJointDescription;
}

struct JointMotor
{
    float targetVelocity = 0; // degrees per second
    float force = 0;
    int freeSpin = 0; // 0 or 1

    NORVO_DECLARE_SERIALIZE(JointMotor)
};

struct JointSpring
{
    float spring = 0;
    float damper = 0;
    float targetPosition = 0; // degrees

    NORVO_DECLARE_SERIALIZE(JointSpring)
};

// Memory order: min, minBounce, minHardness, max, maxBounce, maxHardness. The hardness values live
// only in memory and in the managed struct.
struct JointLimits
{
    float min = 0;
    float minBounce = 0;
    float minHardness = 0;
    float max = 0;
    float maxBounce = 0;
    float maxHardness = 0;

    NORVO_DECLARE_SERIALIZE(JointLimits)
};

class HingeJoint : public Joint
{
    NORVO_DECLARE_OBJECT_CLASS(HingeJoint, ClassID::kHingeJoint, Joint)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit HingeJoint(MemLabel label);

    void Create() override;

    const JointMotor& GetMotor() const { return m_Motor; }
    void SetMotor(const JointMotor& motor);
    const JointLimits& GetLimits() const { return m_Limits; }
    void SetLimits(const JointLimits& limits);
    const JointSpring& GetSpring() const { return m_Spring; }
    void SetSpring(const JointSpring& spring);
    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool on);
    bool GetUseLimits() const { return m_UseLimits; }
    void SetUseLimits(bool on);
    bool GetUseSpring() const { return m_UseSpring; }
    void SetUseSpring(bool on);
    // Of the live kit joint; 0 without one.
    float GetVelocity() const; // degrees per second
    float GetAngle() const;    // degrees

  protected:
    std::unique_ptr<PhysicsKit::JointDescription> NewKitDescription() const override;

  private:
    void SetFlag(uint32_t bit, bool on);

    JointLimits m_Limits;
    JointSpring m_Spring;
    JointMotor m_Motor;
    bool m_UseLimits = false;
    bool m_UseMotor = false;
    bool m_UseSpring = false;
};
