#pragma once
// A rigid actor of a scene: static (no body) or dynamic, with one or more shapes. The scene creates
// and releases it; shapes live as long as their actor. Main thread, never during a simulate call.
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/PhysicsKit/KitTypes.h"

class btRigidBody;
class btCollisionShape;

namespace PhysicsKit
{
class Scene;
class Shape;

class Actor
{
  public:
    Actor(Scene& scene, bool dynamic);
    ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    Scene& GetScene() const { return m_Scene; }
    bool IsDynamic() const { return m_Dynamic; }
    bool IsKinematic() const;
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }
    uint16_t GetGroup() const { return m_Group; }
    void SetGroup(uint16_t group) { m_Group = group; }

    int GetShapeCount() const { return static_cast<int>(m_Shapes.size()); }
    Shape& GetShape(int index) const { return *m_Shapes[static_cast<size_t>(index)]; }

    Vector3f GetGlobalPosition() const;
    Quaternionf GetGlobalOrientation() const;
    void SetGlobalPose(const Pose& pose);
    // Zero for a static actor; setters do nothing on one.
    Vector3f GetLinearVelocity() const;
    void SetLinearVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    bool IsSleeping() const;
    // The body may fall asleep again after `seconds` of rest.
    void WakeUp(float seconds);
    void PutToSleep();
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    void SetSolverIterationCount(int count) { m_SolverIterationCount = count; }

    // Kit internals, for the scene's own files.
    btRigidBody* GetBody() const { return m_Body; }
    void AttachBody(btRigidBody* body, btCollisionShape* compound);
    void AddShape(std::unique_ptr<Shape> shape);

  private:
    Scene& m_Scene;
    bool m_Dynamic;
    void* m_UserData = nullptr;
    uint16_t m_Group = 0;
    int m_SolverIterationCount = 4;
    btRigidBody* m_Body = nullptr;          // owned
    btCollisionShape* m_Compound = nullptr; // owned when the actor needs one
    std::vector<std::unique_ptr<Shape>> m_Shapes;
};
} // namespace PhysicsKit
