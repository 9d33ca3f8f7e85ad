#pragma once
// Base of the cloth components (class id 183, abstract): the simulation parameters, the turning of a
// Mesh into the arrays the kit simulates and writes back, cooking and the kit description, the random
// and external acceleration of every step, suspension while disabled or unseen, and taking up what
// tearing adds. A subclass picks the mesh and the kit scene (CreateKitCloth) and shows the results.
// The kit cloth exists from the awake of an active game object until deactivation or destruction; the
// arrays it writes are sized when it is built and never reallocated while it lives. Main thread only,
// except that the kit writes the arrays and counts during its step.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/BehaviourManager.h"

namespace PhysicsKit
{
class Cloth;
class ClothMesh;
class Scene;
struct ClothDescription;
struct ClothMeshData;
} // namespace PhysicsKit
class Mesh;

// The kit's wake-up time of a cloth that is woken: 20 x 0.02 in single precision, just below 0.4.
float ClothWakeUpCounter();

namespace Norvo
{
class Cloth : public Behaviour
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(Cloth, ClassID::kCloth, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    enum
    {
        kExecutionOrder = -1
    };

    explicit Cloth(MemLabel label);
    ~Cloth() override;

    // Registers the shared random sequence's restart after level loads.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    void Deactivate(int mode) override;
    void FixedUpdate() override;
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    virtual void TakeUpSimulationResults();
    virtual void Suspend();
    virtual void Resume();
    virtual void CreateKitCloth() = 0;
    virtual void DestroyKitCloth();

    // Setters clamp (logging the message), mark the change and update a live kit cloth.
    float GetBendingStiffness() const { return m_BendingStiffness; }
    void SetBendingStiffness(float value);
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    void SetStretchingStiffness(float value);
    float GetDamping() const { return m_Damping; }
    void SetDamping(float value);
    float GetThickness() const { return m_Thickness; }
    void SetThickness(float value);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool value);
    bool GetSelfCollision() const { return m_SelfCollision; }
    void SetSelfCollision(bool value);
    const Vector3f& GetExternalAcceleration() const { return m_ExternalAcceleration; }
    void SetExternalAcceleration(const Vector3f& value);
    const Vector3f& GetRandomAcceleration() const { return m_RandomAcceleration; }
    void SetRandomAcceleration(const Vector3f& value);

    // A reason to suspend the simulation comes (true) or goes (false); the renderer's visibility uses it.
    void ChangeSuspendCount(bool add);
    int GetSuspendCount() const { return m_SuspendCount; }
    bool IsSleptByEngine() const { return m_SleptByEngine; }
    bool GetParametersChanged() const { return m_ParametersChanged; }

    // The live kit cloth, or null; a cloth whose scene the physics world released is forgotten here.
    PhysicsKit::Cloth* GetKitCloth() const;
    PhysicsKit::Scene* GetKitScene() const { return GetKitCloth() ? m_KitScene : nullptr; }
    PPtr<Mesh> GetMeshReference() const { return m_MeshReference; }

    // The arrays and counts the kit writes and a renderer reads.
    uint32_t GetSimulatedVertexCount() const { return m_SimulatedVertexCount; }
    uint32_t GetKitVertexCount() const { return m_KitVertexCount; }
    // The renderer consumed the results.
    void ClearKitVertexCount() { m_KitVertexCount = 0; }
    uint32_t GetDrawnVertexCount() const { return m_DrawnVertexCount; }
    uint32_t GetSimulatedIndexCount() const { return m_SimulatedIndexCount; }
    uint32_t GetKitIndexCount() const { return m_KitIndexCount; }
    uint32_t GetDrawnIndexCount() const { return m_DrawnIndexCount; }
    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    const std::vector<Vector3f>& GetNormals() const { return m_Normals; }
    const std::vector<uint16_t>& GetIndices() const { return m_Indices; }
    const std::vector<Vector3f>& GetDrawnPositions() const { return *m_DrawnPositionsView; }
    const std::vector<Vector3f>& GetDrawnNormals() const { return *m_DrawnNormalsView; }
    const std::vector<uint16_t>& GetDrawnIndices() const { return *m_DrawnIndicesView; }
    const std::vector<Vector4f>& GetTangents() const { return m_Tangents; }
    const std::vector<Vector2f>& GetUV0() const { return m_UV0; }
    const std::vector<Vector2f>& GetUV1() const { return m_UV1; }
    std::vector<ColorRGBA32>& GetColors() { return m_Colors; }
    const std::vector<uint16_t>& GetParentIndices() const { return m_ParentIndices; }
    const std::vector<uint16_t>& GetRemap() const { return m_Remap; }

  protected:
    // The subclass's mesh, welded into the simulated arrays; false when the mesh cannot be read.
    bool BuildSimulationMesh(bool transformToWorld, bool keepRemap, int capacityFactor);
    PhysicsKit::ClothMesh* CookClothMesh(bool tearable);
    void FillClothDescription(PhysicsKit::ClothDescription& description, bool tearable);
    void FillMeshDataBuffers(PhysicsKit::ClothMeshData& data);
    // Sets or clears kit flag bits by reading the flags and writing them back.
    void SetKitFlag(uint32_t flag, bool on);
    void SetMeshReference(PPtr<Mesh> mesh) { m_MeshReference = mesh; }
    void SetParametersChanged() { m_ParametersChanged = true; }
    void SetKitCloth(PhysicsKit::Cloth* cloth, PhysicsKit::Scene* scene);
    // Suspended while disabled or another reason holds.
    bool ShouldBeSuspended() const { return m_SuspendCount > 0; }
    std::vector<Vector3f>& Positions() { return m_Positions; }
    std::vector<Vector3f>& Normals() { return m_Normals; }
    uint32_t& KitVertexCount() { return m_KitVertexCount; }

    BehaviourListNode m_FixedUpdateNode;

  private:
    void CountDisabledState(bool disabled);

    float m_BendingStiffness;
    float m_StretchingStiffness;
    float m_Damping;
    float m_Thickness;
    bool m_UseGravity;
    bool m_SelfCollision;
    Vector3f m_ExternalAcceleration;
    Vector3f m_RandomAcceleration;

    PPtr<Mesh> m_MeshReference;
    mutable PhysicsKit::Cloth* m_KitCloth = nullptr;
    mutable PhysicsKit::Scene* m_KitScene = nullptr;
    mutable PhysicsKit::ClothMesh* m_KitClothMesh = nullptr;
    int m_SuspendCount = 0;
    bool m_DisabledCounted = false; // the disabled state is one of the suspend reasons
    bool m_SleptByEngine = false;
    bool m_ParametersChanged = false;
    uint32_t m_SimulatedVertexCount = 0;
    uint32_t m_KitVertexCount = 0;
    uint32_t m_DrawnVertexCount = 0;
    uint32_t m_SimulatedIndexCount = 0;
    uint32_t m_KitIndexCount = 0;
    uint32_t m_DrawnIndexCount = 0;
    std::vector<Vector3f> m_Positions;
    std::vector<Vector3f> m_DrawnPositions;
    const std::vector<Vector3f>* m_DrawnPositionsView;
    std::vector<Vector3f> m_Normals;
    std::vector<Vector3f> m_DrawnNormals;
    const std::vector<Vector3f>* m_DrawnNormalsView;
    std::vector<uint16_t> m_Indices;
    std::vector<uint16_t> m_DrawnIndices;
    const std::vector<uint16_t>* m_DrawnIndicesView;
    std::vector<Vector4f> m_Tangents;
    std::vector<Vector2f> m_UV0;
    std::vector<Vector2f> m_UV1;
    std::vector<ColorRGBA32> m_Colors;
    uint32_t m_KitParentCount = 0;
    std::vector<uint16_t> m_ParentIndices;
    std::vector<uint16_t> m_Remap;
};
} // namespace Norvo
