/*
 * Computes a group's reference point and size from its renderers' bounds and writes them through
 * to the group's entry in the LODGroupManager. Renderers are looked up by reference on each
 * recalculation, and their bounds and transforms come through the installed hooks. The forced
 * level is not kept in the group: ForceLOD writes it straight into the manager's entry, so it
 * needs a registered group.
 */
#include "Runtime/Objects/LOD/LODGroup.h"

#include <cmath>
#include <limits>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/LOD/LODGroupManager.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

using Norvo::Component;
using Norvo::GameObject;

namespace
{
LODGroupHooks s_LODGroupHooks;

// At or below this scale the size is left undivided, which keeps a group scaled to zero from
// dividing by zero.
const float kMinimumWorldScale = 0.0001f;

Transform* TransformOf(GameObject* gameObject)
{
    return gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}
} // namespace

void SetLODGroupHooks(const LODGroupHooks& hooks)
{
    s_LODGroupHooks = hooks;
}

// The class check has to precede the cast: an instance id can resolve to an object of another
// class, and static_cast would not notice.
Component* DereferenceRendererPPtr(const PPtr<Component>& reference)
{
    if (reference.IsNull())
        return nullptr;
    Object* object = PPtrDereference(reference.GetInstanceID());
    if (!object || !Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kRenderer))
        return nullptr;
    return static_cast<Component*>(object);
}

LODGroup::LODGroup(GameObject* gameObject) : m_GameObject(gameObject) {}

void LODGroup::SetGameObject(GameObject* gameObject)
{
    m_GameObject = gameObject;
}

GameObject* LODGroup::GetGameObject() const
{
    return m_GameObject.Get();
}

Transform* LODGroup::GetTransform() const
{
    return TransformOf(m_GameObject.Get());
}

float LODGroup::GetWorldSpaceScale() const
{
    Transform* transform = GetTransform();
    if (!transform)
        return 1.0f;
    const Vector3f scale = Abs(transform->GetLossyScale());
    // Absolute values make mirrored axes count by magnitude: a scale of (-2, 1, 0.5) gives 2.
    return std::fmax(scale.x, std::fmax(scale.y, scale.z));
}

void LODGroup::SetLocalReferencePoint(const Vector3f& point)
{
    m_LocalReferencePoint = point;
    GetLODGroupManager().UpdateLODGroupParameters(*this);
}

void LODGroup::SetSize(float size)
{
    m_Size = size;
    GetLODGroupManager().UpdateLODGroupParameters(*this);
}

void LODGroup::RecalculateBounds()
{
    Transform* groupTransform = GetTransform();
    if (!groupTransform)
        return;
    const Matrix4x4f worldToLocal = groupTransform->GetWorldToLocalMatrix();

    // An inside-out box: the first real box replaces both corners through Min and Max, and corners
    // still at these values afterwards mean that no renderer contributed.
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3f start(inf, inf, inf);
    Vector3f minimum = start;
    Vector3f maximum = -start;
    for (const LOD& lod : m_LODs)
    {
        for (const PPtr<Component>& reference : lod.renderers)
        {
            Component* renderer = DereferenceRendererPPtr(reference);
            GameObject* gameObject = renderer ? renderer->GetGameObject() : nullptr;
            if (!gameObject)
                continue;
            AABB local;
            // Without the bounds hook no renderer contributes, so the group falls back to the
            // default point and size below.
            if (!s_LODGroupHooks.calculateLocalAABB || !s_LODGroupHooks.calculateLocalAABB(*gameObject, local))
                continue;
            Transform* effective = s_LODGroupHooks.getEffectiveTransform
                                       ? s_LODGroupHooks.getEffectiveTransform(*renderer)
                                       : TransformOf(gameObject);
            if (!effective)
                continue;
            const Matrix4x4f localToWorld = effective->GetLocalToWorldMatrix();
            Matrix4x4f toGroup;
            // Goes from the renderer's local space through world space into the group's, so that
            // boxes of differently placed renderers can be merged.
            MultiplyMatrices4x4(&worldToLocal, &localToWorld, &toGroup);
            AABB box;
            TransformAABBByCorners(local, toGroup, box);
            minimum = Min(minimum, box.GetMin());
            maximum = Max(maximum, box.GetMax());
        }
    }

    Vector3f referencePoint(0.0f, 0.0f, 0.0f);
    float size = 1.0f;
    if (minimum != start || maximum != -start)
    {
        // Corners (0, 0, 0) and (4, 2, 1) give the centre (2, 1, 0.5) and, from the longest edge,
        // a size of 4 before the division by scale.
        referencePoint = (minimum + maximum) * 0.5f;
        const Vector3f edges = maximum - minimum;
        size = std::fmax(edges.x, std::fmax(edges.y, edges.z));
    }
    const float scale = GetWorldSpaceScale();
    if (scale > kMinimumWorldScale)
        size /= scale;
    SetLocalReferencePoint(referencePoint);
    SetSize(size);
}

void LODGroup::ForceLOD(int index)
{
    // A negative index passes the first test on purpose, since it clears the forcing. The
    // registration tests apply to clearing as well, because the mask lives in the manager's entry.
    if (index >= GetLODCount() || m_LODGroupIndex < 0 || m_LODGroupIndex >= GetLODGroupManager().GetEntryCount())
    {
        NORVO_WARNING("SetLODs: Attempting to force a LOD outside the number available LODs");
        return;
    }
    // Index 2 gives the mask 4 and index -1 gives 0. The upper limit keeps the shift within the 32
    // bits of the mask; a larger shift would be undefined.
    GetLODGroupManager().GetEntry(m_LODGroupIndex).forceLODMask = index >= 0 && index <= 31 ? 1u << index : 0u;
}
