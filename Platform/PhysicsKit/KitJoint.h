#pragma once
// A joint of a scene between two actors, or an actor and the world (a null actor). The scene creates
// and releases it (Scene::CreateJoint, Scene::ReleaseJoint). Revolute and six-degree joints sit on
// Bullet's hinge and six-degree spring constraints; the distance joint is the kit's own, pushed before
// every sub-step. A joint past its break force or torque is broken at the end of the step, reported
// through the scene's user notify and then released by the kit. Releasing one of its actors leaves
// the joint unbound until a description with live actors is loaded. Main thread, never during a
// simulate call.
#include <memory>

#include "Platform/PhysicsKit/KitJointDescriptions.h"

class btTypedConstraint;
struct btJointFeedback;

namespace PhysicsKit
{
class Scene;

class Joint
{
  public:
    Joint(Scene& scene, const JointDescription& description);
    ~Joint();
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;

    int GetType() const { return m_Description->type; }
    int GetState() const { return m_State; }
    Scene& GetScene() const { return m_Scene; }
    void* GetUserData() const { return m_Description->userData; }
    Actor* GetActor(int index) const { return m_Description->actors[index]; }

    // Replaces every setting; a description of another kind is refused with a kit error.
    void LoadFromDescription(const JointDescription& description);
    // Copies the settings into a description of the same kind; answers false for another kind.
    bool SaveToDescription(JointDescription& description) const;

    void SetBreakable(float maxForce, float maxTorque);
    float GetMaxForce() const { return m_Description->maxForce; }
    float GetMaxTorque() const { return m_Description->maxTorque; }

    // --- revolute joints; other kinds ignore these and answer 0 ---
    void SetMotor(const JointMotor& motor);
    void SetLimits(const JointLimit& low, const JointLimit& high);
    void SetSpring(const SpringDescription& spring);
    uint32_t GetRevoluteFlags() const;
    void SetRevoluteFlags(uint32_t flags);
    float GetAngle() const;    // radians
    float GetVelocity() const; // radians per second about the axis

    // --- six-degree joints ---
    void SetDrivePosition(const Vector3f& position);
    void SetDriveOrientation(const Quaternionf& orientation);
    void SetDriveLinearVelocity(const Vector3f& velocity);
    void SetDriveAngularVelocity(const Vector3f& velocity);

    // Kit internals, for the scene.
    void PreStep(float dt);
    // After every sub-step: moves the lighter body of a projected six-degree joint back onto it.
    void Project();
    // True when the last step broke the joint; breakingForce is the force it carried.
    bool CheckBroken(float& breakingForce);
    void MarkBroken();
    void DetachActor(const Actor& actor);
    bool UsesActor(const Actor& actor) const;

  private:
    void Rebuild();
    void PreStepRevolute(const RevoluteJointDescription& r, float dt);
    void PreStepSoftLimits(const D6JointDescription& d);
    static bool IsSoftLimit(int motion, const SoftLimit& limit);
    void RemoveConstraint();
    float BreakingForce() const;

    Scene& m_Scene;
    std::unique_ptr<JointDescription> m_Description;
    btTypedConstraint* m_Constraint = nullptr;   // owned; null for the distance joint
    std::unique_ptr<btJointFeedback> m_Feedback; // forces of the last solved sub-step
    int m_State = kJointUnbound;
    float m_DistanceForce = 0; // the distance joint's force of the last sub-step
    bool m_DistanceOverloaded = false;
    bool m_BreakSeen = false;
    float m_BrokenForce = 0;
};
} // namespace PhysicsKit
