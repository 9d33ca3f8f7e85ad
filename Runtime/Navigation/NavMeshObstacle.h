#pragma once
// NavMeshObstacle (class id 208): marks its game object as an obstacle that navigation agents steer
// round, a vertical cylinder (radius and height scaled by the object's lossy scale) that owns one
// obstacle slot of the crowd while the engine plays and a navigation mesh is loaded. The slot follows
// the transform ("OnTransformChanged") and the rigid body's velocity ("OnDidVelocityChange", asked
// for through message mask 32). With "m_Carve" set it registers with the carving manager instead,
// which cuts its box out of the mesh whenever its pose drifted past the move threshold from the pose
// carved last. Main thread only.
#include <cstdint>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Scene/Behaviour.h"

class NavMeshObstacle : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(NavMeshObstacle, ClassID::kNavMeshObstacle, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    static const uint32_t kMessageMask = 32;

    explicit NavMeshObstacle(MemLabel label);
    ~NavMeshObstacle() override;

    // Registers the transform and velocity messages of the class.
    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Radius and height at least 0.00001, the move threshold at least 0.
    void CheckConsistency() override;
    void ResetToDefaults() override;
    // Fits radius and height to the object's local bounds (0.5 and 2 without bounds).
    void Reset() override;
    uint32_t GetMessageMask() override { return kMessageMask; }
    void AddToManager() override;
    void RemoveFromManager() override;

    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    // At least 0.00001; the crowd obstacle takes the scaled cylinder.
    void SetRadius(float radius);
    void SetHeight(float height);
    const Vector3f& GetVelocity() const { return m_Velocity; }
    void SetVelocity(const Vector3f& velocity);
    float GetMoveThreshold() const { return m_MoveThreshold; }
    void SetMoveThreshold(float threshold) { m_MoveThreshold = threshold; }
    bool GetCarving() const { return m_Carve; }
    void SetCarving(bool carve);

    // The carving manager's side: whether the pose drifted far enough from the one carved last (the
    // change bits add up until it did), and the current box, which becomes the carved pose.
    bool NeedsCarveUpdate() const;
    void GetCarveShape(Matrix4x4f& shape, Vector3f& halfExtents);
    int GetCarveHandle() const { return m_CarveHandle; }
    void SetCarveHandle(int handle) { m_CarveHandle = handle; }

    // The scaled cylinder: radius × max(|scale.x|, |scale.z|), height × |scale.y|.
    float GetScaledRadius() const;
    float GetScaledHeight() const;
    // -1 when the obstacle has no crowd slot.
    int GetCrowdHandle() const { return m_CrowdHandle; }

    // The navigation manager's hooks: a mesh was loaded (a slot when there is none) or goes (the slot
    // goes with it).
    void OnNavMeshLoaded();
    void OnNavMeshUnloaded();
    void TransformChanged(uint32_t changeMask);

    int m_ManagerIndex = -1; // slot in the navigation manager's obstacle list

  private:
    enum ChangeBits : uint8_t
    {
        kMoved = 1,
        kRotated = 2,
        kScaled = 4,
        kCarveAnyway = 8,
    };
    void UpdateCarveRegistration();
    void CreateCrowdObstacle();
    void ReleaseCrowdObstacle();
    void WriteCylinder();
    Vector3f WorldPosition() const;

    float m_Radius;
    float m_Height;
    float m_MoveThreshold;
    bool m_Carve;
    int m_CrowdHandle = -1;
    int m_CarveHandle = -1;
    Vector3f m_Velocity;
    uint8_t m_ChangeBits = kCarveAnyway;
    Vector3f m_CarvedPosition = Vector3f(0, 0, 0);
    Quaternionf m_CarvedRotation;
    Vector3f m_CarvedScale = Vector3f(0, 0, 0);
    float m_CarvedExtentsSq = 0.0f;
};
