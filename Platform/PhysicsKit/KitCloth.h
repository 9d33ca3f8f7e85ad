#pragma once
// A cloth of a scene: a position-based particle solver over a cooked cloth mesh. Created and released
// by its scene (Scene::CreateCloth, Scene::ReleaseCloth) and stepped inside Scene::Simulate after the
// rigid bodies: stretching, bending, damping, gravity and external acceleration, pressure, collisions
// with the scene's shapes (through Bullet contact queries) and with itself, attachments to shapes,
// tearing into the capacity of the mesh data, sleep, and constraint targets with per-vertex limits.
// After every step in which it moved it writes positions, normals, indices and parent indices into the
// caller's arrays (ClothMeshData). All calls on the scene's thread, never during its Simulate call.
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/KitClothDescriptions.h"

namespace PhysicsKit
{
class Scene;
class Shape;
class ClothMesh;

class Cloth
{
  public:
    Cloth(Scene& scene, const ClothDescription& description);
    ~Cloth();
    Cloth(const Cloth&) = delete;
    Cloth& operator=(const Cloth&) = delete;

    Scene& GetScene() const { return m_Scene; }
    ClothMesh* GetClothMesh() const { return m_Mesh; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }

    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t flags); // ClothFlags
    float GetBendingStiffness() const { return m_BendingStiffness; }
    void SetBendingStiffness(float value) { m_BendingStiffness = Clamp01(value); }
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    void SetStretchingStiffness(float value) { m_StretchingStiffness = Clamp01(value); }
    float GetDampingCoefficient() const { return m_Damping; }
    void SetDampingCoefficient(float value) { m_Damping = Clamp01(value); }
    float GetThickness() const { return m_Thickness; }
    void SetThickness(float value) { m_Thickness = value > 0 ? value : m_Thickness; }
    float GetSelfCollisionThickness() const { return m_SelfThickness; }
    void SetSelfCollisionThickness(float value) { m_SelfThickness = value > 0 ? value : m_SelfThickness; }
    float GetDensity() const { return m_Density; }
    float GetFriction() const { return m_Friction; }
    void SetFriction(float value) { m_Friction = Clamp01(value); }
    float GetPressure() const { return m_Pressure; }
    void SetPressure(float value) { m_Pressure = value >= 0 ? value : 0; }
    float GetTearFactor() const { return m_TearFactor; }
    void SetTearFactor(float value) { m_TearFactor = value > 1 ? value : m_TearFactor; }
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    void SetAttachmentTearFactor(float value) { m_AttachmentTearFactor = value > 1 ? value : m_AttachmentTearFactor; }
    float GetAttachmentResponseCoefficient() const { return m_AttachmentResponse; }
    void SetAttachmentResponseCoefficient(float value) { m_AttachmentResponse = Clamp01(value); }
    float GetCollisionResponseCoefficient() const { return m_CollisionResponse; }
    void SetCollisionResponseCoefficient(float value) { m_CollisionResponse = value >= 0 ? value : 0; }
    Vector3f GetExternalAcceleration() const { return m_ExternalAcceleration; }
    void SetExternalAcceleration(const Vector3f& acceleration) { m_ExternalAcceleration = acceleration; }
    uint16_t GetGroup() const { return m_Group; }
    void SetGroup(uint16_t group) { m_Group = group & 31; }

    bool IsSleeping() const { return m_Sleeping; }
    void PutToSleep();
    // Wakes the cloth; it may fall asleep after `counter` seconds of rest.
    void WakeUp(float counter);

    // Pins every particle within the thickness of the shape to it; answers how many. With
    // kClothAttachmentTwoWay the cloth pulls the shape's body, with kClothAttachmentTearable the pin
    // lets go once the cloth next to it stretches past the attachment tear factor.
    int AttachToShape(const Shape& shape, uint32_t flags);
    void DetachFromShape(const Shape& shape);
    // Forgets attachments to a shape that is going away (the scene calls it).
    void ForgetShape(const Shape& shape);
    // Pushes the particles within radius of position, more near the centre; mode is a ForceMode.
    void AddDirectedForceAtPos(const Vector3f& position, const Vector3f& force, float radius, int mode);

    // Particle positions from the caller (stride in bytes), one per simulated vertex; velocities stay.
    void SetPositions(const void* positions, uint32_t stride);
    // Targets: each particle stays within its coefficients' distance of its target and outside its
    // collision sphere. Copied; count = the simulated vertex count.
    void SetConstrainPositions(const void* positions, uint32_t stride);
    void SetConstrainNormals(const void* normals, uint32_t stride);
    void SetConstrainCoefficients(const ClothConstrainCoefficients* coefficients, uint32_t stride);

    uint32_t GetVertexCount() const { return static_cast<uint32_t>(m_Positions.size()); }
    const Vector3f& GetPosition(uint32_t i) const { return m_Positions[i]; }
    // The cloth's share of its scene's work: its particle count while awake, 0 asleep.
    uint32_t GetWorkload() const { return m_Sleeping ? 0u : GetVertexCount(); }

    // Kit internals: the scene's step.
    void Step(float dt, const Vector3f& gravity);

  private:
    struct Edge
    {
        uint32_t a, b;
        float rest;
    };
    struct Attachment
    {
        const Shape* shape;
        uint32_t particle;
        Vector3f local; // in the shape's frame
        uint32_t flags;
        Vector3f pull; // the cloth's stretch at the pin this sub-step
    };

    static float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
    void BuildConstraints();
    static std::vector<Edge> ScheduleEdges(const std::vector<Edge>& edges, uint32_t vertexCount);
    void SubStep(float h, const Vector3f& gravity);
    void SolveEdges(const std::vector<Edge>& edges, float stiffness);
    void SolvePressure();
    void SolveTargets();
    void SolveSelfCollision();
    void SolveAttachments(float h, bool last);
    void MeasureAttachments();
    void CollideWithScene(float h);
    bool TearOnce();
    bool SplitVertex(uint32_t vertex, uint32_t across);
    void UpdateSleep(float h);
    void WriteResults();
    float Volume() const;

    Scene& m_Scene;
    ClothMesh* m_Mesh;
    void* m_UserData;
    ClothMeshData m_MeshData;
    uint32_t m_Flags;
    float m_BendingStiffness, m_StretchingStiffness, m_Damping, m_Thickness, m_SelfThickness, m_Density;
    float m_Friction, m_Pressure, m_TearFactor, m_AttachmentTearFactor, m_AttachmentResponse, m_CollisionResponse;
    int m_Iterations;
    Vector3f m_ExternalAcceleration;
    Vector3f m_StepAcceleration; // gravity and external acceleration of the running sub-step
    uint16_t m_Group;
    float m_WakeUpDefault;
    float m_WakeCounter;
    float m_SleepVelocity;
    bool m_Sleeping = false;
    uint32_t m_Capacity;

    std::vector<Vector3f> m_Positions;
    std::vector<Vector3f> m_Predicted;
    std::vector<Vector3f> m_Velocities;
    std::vector<Vector3f> m_PendingVelocity;     // impulses and velocity changes for the next step
    std::vector<Vector3f> m_PendingAcceleration; // forces and accelerations for the next step
    std::vector<float> m_InverseMass;
    std::vector<uint32_t> m_Parents;
    std::vector<uint32_t> m_Triangles;
    std::vector<Edge> m_Stretch;
    std::vector<Edge> m_Bend;
    // The same edges in the order the solver projects them (ScheduleEdges); results match m_Stretch's order.
    std::vector<Edge> m_StretchSchedule;
    std::vector<Edge> m_BendSchedule;
    std::vector<std::vector<uint32_t>> m_Neighbours; // sorted, per particle
    std::vector<Attachment> m_Attachments;
    std::vector<Vector3f> m_Targets, m_TargetNormals;
    std::vector<ClothConstrainCoefficients> m_Coefficients;
    float m_ParticleMass;
    float m_RestVolume;
};
} // namespace PhysicsKit
