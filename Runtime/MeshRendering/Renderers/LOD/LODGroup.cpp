/*
 * Keeps a component's detail levels in step with its entry in the LOD group manager and with the
 * scene nodes of the renderers it lists. Register obtains the entry, whose index arrives through
 * SetLODGroupIndex, and then links the renderers; Unregister undoes both, and Refresh runs the
 * pair after a change of levels, size or reference point. A moved or scaled transform updates the
 * entry in place without relinking. A renderer belongs to one group at a time, the first to claim
 * it.
 */
#include "Runtime/MeshRendering/Renderers/LOD/LODGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/MeshRendering/Renderers/ComponentTransform.h"
#include "Runtime/MeshRendering/Renderers/LOD/LODGroupManager.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/MathSerializeTraits.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(LODGroup)

namespace
{
const float kMinimumWorldScale = 0.0001f;
// Tested against the change mask of the transform message; when set, the switching distances have
// to be recomputed and not just the position.
const int kScaleChangedBit = 8;
const float kResetHeights[] = {0.6f, 0.3f, 0.1f};

void SetNodeLOD(Renderer& renderer, int groupIndex, uint32_t mask)
{
    if (renderer.IsInScene())
        GetRendererScene().SetLOD(renderer.m_SceneHandle, groupIndex, mask);
}

const char* NameOf(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject ? gameObject->GetName() : "";
}

void OnLODGroupTransformChanged(Object* receiver, int, MessagePayload& payload)
{
    static_cast<LODGroup*>(receiver)->OnTransformChanged(payload.GetInt());
}
} // namespace

template <class TransferFunction> void LODRenderer::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(renderer, "renderer");
}

template <class TransferFunction> void LOD::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
    transfer.Transfer(renderers, "renderers");
}

LODGroup::LODGroup(MemLabel label) : Norvo::Component(label) {}

LODGroup::~LODGroup()
{
    // The linked renderers and the manager entry hold raw pointers to this group, so both have to
    // let go before the memory does.
    Unregister();
}

void LODGroup::InitializeClass()
{
    RegisterMessageHandler(ClassID::kLODGroup, Messages::kTransformChanged, &OnLODGroupTransformChanged, 0);
}

template <class TransferFunction> void LODGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalReferencePoint, "m_LocalReferencePoint", kTransferUsingFlowMappingStyle);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
    transfer.Transfer(m_LODs, "m_LODs");
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask);
}

NORVO_IMPLEMENT_TRANSFER(LODGroup)

void LODGroup::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Norvo::GameObject* gameObject = GetGameObject();
    // Works from the cached renderers and not from m_LODs, so links made for earlier levels are
    // undone even if the list has been replaced since.
    Unregister();
    if (gameObject && gameObject->IsActive())
        Register();
    Refresh();
}

void LODGroup::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_LODs.size() > size_t(kMaximumLODLevels))
        m_LODs.resize(size_t(kMaximumLODLevels));
}

void LODGroup::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_ScreenRelativeTransitionHeight = 0.0f;
    m_LocalReferencePoint = Vector3f(0.0f, 0.0f, 0.0f);
    m_Size = 1.0f;
    m_LODs.clear();
}

void LODGroup::Reset()
{
    Super::Reset();
    m_LODs.assign(3, LOD());
    for (size_t i = 0; i < 3; ++i)
        m_LODs[i].screenRelativeHeight = kResetHeights[i];
}

void LODGroup::Deactivate(int mode)
{
    Super::Deactivate(mode);
    Unregister();
}

void LODGroup::SetLocalReferencePoint(const Vector3f& point)
{
    m_LocalReferencePoint = point;
    Refresh();
}

void LODGroup::SetSize(float size)
{
    m_Size = size;
    Refresh();
}

void LODGroup::SetLODs(const std::vector<LOD>& levels)
{
    m_LODs = levels;
    Refresh();
}

void LODGroup::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    Norvo::GameObject* gameObject = GetGameObject();
    // Unregister goes by the index of the old state, not by the flag. Register then reads the new
    // flag; a disabled group on an active object still links its renderers, with index 0.
    Unregister();
    if (gameObject && gameObject->IsActive())
        Register();
}

void LODGroup::ForceLOD(int index)
{
    // Index 0 or -1 means there is no entry to write to, so a disabled or inactive group gets the
    // warning too. Level 2 writes the mask 4; a negative index passes the test and writes 0.
    if (index < GetLODCount() && m_LODGroupIndex >= 1 && IsLODGroupManager())
        GetLODGroupManager().GetEntry(m_LODGroupIndex).forceLODMask = index >= 0 && index < 32 ? 1u << index : 0u;
    else
        NORVO_WARNING("SetLODs: Attempting to force a LOD outside the number available LODs");
}

Vector3f LODGroup::GetWorldReferencePoint() const
{
    Transform* transform = GetComponentTransform(*this);
    return transform ? transform->TransformPoint(m_LocalReferencePoint) : m_LocalReferencePoint;
}

float LODGroup::GetWorldSpaceScale() const
{
    Transform* transform = GetComponentTransform(*this);
    if (!transform)
        return 1.0f;
    const Vector3f scale = Abs(transform->GetLossyScale());
    return std::fmax(scale.x, std::fmax(scale.y, scale.z));
}

// Compares instance ids and gathers every level: a renderer listed in levels 0 and 2 gets 1 | 4 =
// 5, one listed nowhere gets 0.
void LODGroup::GetLODInfoForRenderer(const Renderer& renderer, int& groupIndex, uint32_t& mask) const
{
    mask = 0;
    for (size_t i = 0; i < m_LODs.size() && i < 32; ++i)
        for (const LODRenderer& listed : m_LODs[i].renderers)
            if (listed.renderer.GetInstanceID() == renderer.GetInstanceID())
                mask |= 1u << i;
    groupIndex = m_LODGroupIndex;
}

// Fills the gap with the last pointer, so the cache order is not kept. Unregister and
// SetLODGroupIndex dereference these raw pointers, so a renderer must be taken out before it is
// destroyed.
void LODGroup::RemoveRendererFromCache(Renderer& renderer)
{
    std::vector<Renderer*>::iterator found = std::find(m_CachedRenderers.begin(), m_CachedRenderers.end(), &renderer);
    if (found == m_CachedRenderers.end())
        return;
    *found = m_CachedRenderers.back();
    m_CachedRenderers.pop_back();
}

void LODGroup::OnTransformChanged(int changeMask)
{
    if (m_LODGroupIndex < 1 || !IsLODGroupManager())
        return;
    if (changeMask & kScaleChangedBit)
        GetLODGroupManager().UpdateLODGroup(m_LODGroupIndex, *this, GetWorldReferencePoint(),
                                            GetWorldSpaceScale() * m_Size);
    else
        GetLODGroupManager().UpdateLODGroupPosition(m_LODGroupIndex, GetWorldReferencePoint());
}

void LODGroup::SetLODGroupIndex(int index)
{
    m_LODGroupIndex = index;
    // The cache is empty while Register adds the entry, so this loop does its work when the
    // manager moves the group to another slot and the nodes would otherwise keep the old index.
    for (Renderer* renderer : m_CachedRenderers)
    {
        int group = 0;
        uint32_t mask = 0;
        GetLODInfoForRenderer(*renderer, group, mask);
        SetNodeLOD(*renderer, index, mask);
    }
}

void LODGroup::Register()
{
    if (m_Enabled)
        GetLODGroupManager().AddLODGroup(*this, GetWorldReferencePoint(), GetWorldSpaceScale() * m_Size);
    else
        m_LODGroupIndex = 0;
    CollectRenderers();
}

void LODGroup::CollectRenderers()
{
    for (size_t i = 0; i < m_LODs.size() && i < 32; ++i)
    {
        for (const LODRenderer& listed : m_LODs[i].renderers)
        {
            Renderer* renderer = listed.renderer;
            if (!renderer)
                continue;
            LODGroup* owner = renderer->GetLODGroup();
            // Already linked by an earlier level, or listed twice in this one. The whole mask is
            // written instead of one bit: levels 0 and 2 first give 1, then 5. It is not cached a
            // second time.
            if (owner == this)
            {
                int group = 0;
                uint32_t mask = 0;
                GetLODInfoForRenderer(*renderer, group, mask);
                SetNodeLOD(*renderer, m_LODGroupIndex, mask);
            }
            else if (owner)
            {
                // The first group keeps the renderer; this one neither caches it nor touches its
                // node.
                NORVO_WARNING_OBJECT(Format("Renderer '%s' is registered with more than one LODGroup ('%s' and '%s').",
                                            NameOf(*renderer), NameOf(*this), NameOf(*owner))
                                         .c_str(),
                                     renderer->GetInstanceID());
            }
            else
            {
                renderer->SetLODGroup(this);
                SetNodeLOD(*renderer, m_LODGroupIndex, 1u << i);
                m_CachedRenderers.push_back(renderer);
            }
        }
    }
}

void LODGroup::Unregister()
{
    if (m_LODGroupIndex == -1)
        return;
    for (Renderer* renderer : m_CachedRenderers)
    {
        renderer->SetLODGroup(nullptr);
        SetNodeLOD(*renderer, 0, 0);
    }
    // Emptied before the entry is removed, since RemoveLODGroup calls SetLODGroupIndex(-1), which
    // would write -1 over the zeros just stored in the nodes.
    m_CachedRenderers.clear();
    // The manager is tested first because GetLODGroupManager would create a new one if the group
    // outlives it.
    if (m_LODGroupIndex != 0 && IsLODGroupManager())
        GetLODGroupManager().RemoveLODGroup(*this);
    // Needed for index 0 and for a destroyed manager, where RemoveLODGroup does not run.
    m_LODGroupIndex = -1;
}

// Rebuilds the entry and all links from the current fields. The new entry starts with no forced
// level, so an earlier ForceLOD no longer applies. An unregistered group is left as it is.
void LODGroup::Refresh()
{
    if (m_LODGroupIndex == -1)
        return;
    Unregister();
    Register();
}

void LODGroup::RecalculateBounds()
{
    Transform* groupTransform = GetComponentTransform(*this);
    const Matrix4x4f worldToLocal = groupTransform ? groupTransform->GetWorldToLocalMatrix() : Matrix4x4f();
    const float inf = std::numeric_limits<float>::infinity();
    // Reversed infinities let the first box replace both values and, if no box is found, leave
    // minimum above maximum, which is tested below.
    Vector3f minimum(inf, inf, inf);
    Vector3f maximum(-inf, -inf, -inf);
    for (const LOD& lod : m_LODs)
    {
        for (const LODRenderer& listed : lod.renderers)
        {
            Renderer* renderer = listed.renderer;
            Norvo::GameObject* gameObject = renderer ? renderer->GetGameObject() : nullptr;
            AABB local;
            if (!gameObject || !CalculateLocalAABB(*gameObject, local))
                continue;
            Transform* effective = renderer->GetEffectiveTransform();
            if (!effective)
                continue;
            const Matrix4x4f localToWorld = effective->GetLocalToWorldMatrix();
            Matrix4x4f toGroup;
            // Goes from the renderer's local space through world space into the group's, where
            // m_LocalReferencePoint is expressed.
            MultiplyMatrices4x4(&worldToLocal, &localToWorld, &toGroup);
            AABB box;
            TransformAABBByCorners(local, toGroup, box);
            minimum = Min(minimum, box.GetMin());
            maximum = Max(maximum, box.GetMax());
        }
    }
    float size = 1.0f;
    if (minimum.x <= maximum.x)
    {
        const Vector3f edges = maximum - minimum;
        size = std::fmax(edges.x, std::fmax(edges.y, edges.z));
        SetLocalReferencePoint((minimum + maximum) * 0.5f);
    }
    else
    {
        SetLocalReferencePoint(Vector3f(0.0f, 0.0f, 0.0f));
    }
    const float scale = GetWorldSpaceScale();
    if (scale > kMinimumWorldScale)
        size /= scale;
    SetSize(size);
}
