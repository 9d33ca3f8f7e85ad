#pragma once
// A free-standing cloth simulated from a Mesh in world space in the main scene (class id 160): it
// collides with the world's shapes, hangs from colliders it is attached to, can be inflated, tears
// and is pushed by forces. A ClothRenderer on its game object draws it. The kit cloth is rebuilt when
// the mesh or the density changes or tearing is switched on or off. Main thread only.
#include <vector>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"
#include "Runtime/Physics3D/Cloth/Cloth.h"

class Collider;

struct ClothAttachment
{
    PPtr<Collider> m_Collider;
    bool m_TwoWayInteraction = false;
    bool m_Tearable = false;

    NORVO_DECLARE_SERIALIZE(ClothAttachment)
};

namespace Norvo
{
class InteractiveCloth : public Cloth
{
    NORVO_DECLARE_OBJECT_CLASS(InteractiveCloth, ClassID::kInteractiveCloth, Cloth)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit InteractiveCloth(MemLabel label);
    ~InteractiveCloth() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    void FixedUpdate() override;
    void TakeUpSimulationResults() override;
    void Suspend() override;
    void Resume() override;
    void CreateKitCloth() override;

    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    // Rebuilds when it differs from the mesh the kit cloth was built from.
    void SetMesh(PPtr<Mesh> mesh);
    float GetFriction() const { return m_Friction; }
    void SetFriction(float value);
    float GetDensity() const { return m_Density; }
    void SetDensity(float value);
    float GetPressure() const { return m_Pressure; }
    void SetPressure(float value);
    float GetCollisionResponse() const { return m_CollisionResponse; }
    void SetCollisionResponse(float value);
    float GetTearFactor() const { return m_TearFactor; }
    void SetTearFactor(float value);
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    void SetAttachmentTearFactor(float value);
    float GetAttachmentResponse() const { return m_AttachmentResponse; }
    void SetAttachmentResponse(float value);
    bool IsTeared() const { return m_Torn; }

    std::vector<ClothAttachment>& GetAttachedColliders() { return m_AttachedColliders; }
    // False when the collider has (and can make) no kit shape, or there is no kit cloth.
    bool AttachToCollider(Collider& collider, bool tearable, bool twoWay);
    void DetachFromCollider(Collider& collider);
    // mode is a ForceMode.
    void AddForceAtPosition(const Vector3f& force, const Vector3f& position, float radius, int mode);

  private:
    void NoteTearing();

    PPtr<Mesh> m_Mesh;
    float m_Friction;
    float m_Density;
    float m_Pressure;
    float m_CollisionResponse;
    float m_AttachmentTearFactor;
    float m_AttachmentResponse;
    float m_TearFactor;
    std::vector<ClothAttachment> m_AttachedColliders;
    bool m_Torn = false;
    PPtr<Mesh> m_BuiltFromMesh;
};
} // namespace Norvo
