#pragma once
// The part of a level-of-detail group that recalculates its reference sphere from the renderers of its
// levels and forces one level. The group refers to its game object and renderers by instance id.
// Main thread only.
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/PPtr.h"

class AABB;
class Transform;

namespace Norvo
{
class Component;
class GameObject;
} // namespace Norvo

// Filled in by the renderer subsystem; every entry may be null.
struct LODGroupHooks
{
    // The object's local bounds (its enabled renderer's, else its mesh filter's mesh); false when none.
    bool (*calculateLocalAABB)(Norvo::GameObject& gameObject, AABB& bounds) = nullptr;
    // The static-batch root's transform for a statically batched renderer. Null falls back to the
    // renderer's own game object's transform.
    Transform* (*getEffectiveTransform)(Norvo::Component& renderer) = nullptr;
};
void SetLODGroupHooks(const LODGroupHooks& hooks);

struct LOD
{
    // References to renderers (class 25 and derived).
    std::vector<PPtr<Norvo::Component>> renderers;
};

class LODGroup
{
  public:
    // Not registered with the manager; the owner registers it (LODGroupManager::AddLODGroup) and must
    // unregister it before it goes away.
    explicit LODGroup(Norvo::GameObject* gameObject = nullptr);

    void SetGameObject(Norvo::GameObject* gameObject);
    Norvo::GameObject* GetGameObject() const;
    Transform* GetTransform() const;
    std::vector<LOD>& GetLODs() { return m_LODs; }
    int GetLODCount() const { return static_cast<int>(m_LODs.size()); }

    // The reference point (local space) and size from the bounds of every renderer of every level.
    void RecalculateBounds();
    // Levels 0 to 31 are forced; any other index below the level count (a negative one) clears the forcing.
    void ForceLOD(int index);

    // The largest absolute component of the transform's world scale; 1 without a transform.
    float GetWorldSpaceScale() const;
    const Vector3f& GetLocalReferencePoint() const { return m_LocalReferencePoint; }
    float GetSize() const { return m_Size; }
    // Both refresh the manager's entry.
    void SetLocalReferencePoint(const Vector3f& point);
    void SetSize(float size);

    // Negative while not registered.
    int GetLODGroupIndex() const { return m_LODGroupIndex; }
    void SetLODGroupIndex(int index) { m_LODGroupIndex = index; }

  private:
    PPtr<Norvo::GameObject> m_GameObject;
    std::vector<LOD> m_LODs;
    Vector3f m_LocalReferencePoint;
    float m_Size = 1.0f;
    int m_LODGroupIndex = -1;
};

// The renderer of a reference (loaded when needed); null for 0, a missing object or one that is no renderer.
Norvo::Component* DereferenceRendererPPtr(const PPtr<Norvo::Component>& reference);
