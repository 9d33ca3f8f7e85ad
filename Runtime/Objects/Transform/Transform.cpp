// The transform's data, serialized form and lifecycle: construction, reset, awake and the repair of
// loaded hierarchies.
#include "Runtime/Objects/Transform/Transform.h"

#include <cmath>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/RectTransformHooks.h"
#include "Runtime/Objects/Transform/TransformChangeWatch.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Transform)

namespace
{
RectTransformHooks s_RectTransformHooks;

float ZeroIfNotFinite(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}
} // namespace

void SetRectTransformHooks(const RectTransformHooks& hooks)
{
    s_RectTransformHooks = hooks;
}

const RectTransformHooks& GetRectTransformHooks()
{
    return s_RectTransformHooks;
}

std::atomic<uint32_t> Transform::s_HierarchyChangeCount{0};

// The rotation is left for the reset or the read to fill.
Transform::Transform(MemLabel label)
    : Norvo::Component(label), m_ChangeWatchId(-1), m_CachedTransformType(0), m_CacheValid(false), m_HasChanged(false),
      m_PendingChangeMask(kPositionRotationScaleChanged), m_LocalTransformType(0), m_WantsTransformChanged(false),
      m_LocalPosition(0.0f, 0.0f, 0.0f), m_LocalScale(0.0f, 0.0f, 0.0f)
{
}

Transform::~Transform()
{
    CountHierarchyChange();
    if (m_ChangeWatchId >= 0)
        ForgetWatchedTransform(m_ChangeWatchId);
}

void Transform::NoteWatcher() const
{
    NoteTransformChange(m_ChangeWatchId);
}

template <class TransferFunction> void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", kSimpleEditorMask);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", kSimpleEditorMask);
    transfer.Transfer(m_LocalScale, "m_LocalScale", kSimpleEditorMask);
    if (transfer.IsReading())
        RecalculateTransformType();
    // Copies between live objects keep the hierarchy they already have.
    if (!(transfer.GetFlags() & kIgnoreGameObjectLink))
    {
        transfer.Transfer(m_Children, "m_Children", 0x10041);
        transfer.Transfer(m_Father, "m_Father", 0x10001);
    }
}

NORVO_IMPLEMENT_TRANSFER(Transform)

void Transform::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_LocalRotation = Quaternionf::identity();
    m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    RecalculateTransformType();
    m_CacheValid = false;
    MarkChanged();
    if (GetGameObject())
        SendTransformChanged(kPositionRotationScaleChanged);
}

void Transform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Switched on again (or added to an active object): the hierarchy is the one it had, and the
    // notification invalidates the caches of the whole subtree on its way down.
    if (mode == kActivateAwakeFromLoad)
    {
        RecalculateTransformType();
        SendTransformChanged(kAwakenedAfterLoad | kPositionRotationScaleChanged);
        return;
    }
    CountHierarchyChange();
    InvalidateCachesRecursively();
    // Loads (modes 1 and 3) announce nothing: the pending bits from construction join the next change.
    if (!(mode & kDidLoadFromDisk))
    {
        RecalculateTransformType();
        SendTransformChanged(kAwakenedAfterLoad | kPositionRotationScaleChanged);
    }
}

uint32_t Transform::GetMessageMask()
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject && gameObject->WillHandleMessage(Messages::kTransformChanged) ? 8u : 0u;
}

void Transform::OnMessageMaskChanged(uint32_t mask)
{
    const bool wants = (mask & 8u) != 0;
    if (wants != m_WantsTransformChanged)
        CountHierarchyChange();
    m_WantsTransformChanged = wants;
}

void Transform::SetLocalStateInternal(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    m_LocalPosition = position;
    m_LocalRotation = rotation;
    m_LocalScale = scale;
    RecalculateTransformType();
}

void Transform::CheckConsistency()
{
    Super::CheckConsistency();

    for (int i = 0; i < 4; ++i)
        m_LocalRotation[i] = ZeroIfNotFinite(m_LocalRotation[i]);
    for (int i = 0; i < 3; ++i)
    {
        m_LocalPosition[i] = ZeroIfNotFinite(m_LocalPosition[i]);
        m_LocalScale[i] = ZeroIfNotFinite(m_LocalScale[i]);
    }
    m_LocalRotation = NormalizeSafe(m_LocalRotation);

    CountHierarchyChange();
    CutLoadedParentCycle();
    if (Transform* father = GetParent())
        if (father->FindChildSlot(this) == father->m_Children.end())
            father->m_Children.push_back(TransformRef(this));
    RepairChildList();
}

// A file may link fathers into a ring; every walk up or down the hierarchy would then never end. The
// transforms of the ring are cut one at a time as each is checked.
void Transform::CutLoadedParentCycle()
{
    // Tortoise and hare: hare reaching the root means no ring above this transform.
    Transform* slow = GetParent();
    Transform* fast = slow ? slow->GetParent() : nullptr;
    while (fast && fast != slow)
    {
        slow = slow->GetParent();
        fast = fast->GetParent();
        if (fast)
            fast = fast->GetParent();
    }
    if (!fast)
        return;
    // A ring exists; cut here only when this transform is on it (others are cut by their own check).
    Transform* member = slow;
    do
    {
        if (member == this)
            break;
        member = member->GetParent();
    } while (member != slow);
    if (member != this)
        return;

    NORVO_ERROR_OBJECT("CheckConsistency: Transform parent chain loops back to itself; detached it from its parent",
                       GetInstanceID());
    Transform* father = GetParent();
    TransformList::iterator slot = father->FindChildSlot(this);
    if (slot != father->m_Children.end())
        father->m_Children.erase(slot);
    m_Father = static_cast<Transform*>(nullptr);
}

void Transform::RepairChildList()
{
    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i].Get();
        if (!child)
        {
            NORVO_ERROR_OBJECT("CheckConsistency: Transform child can't be loaded", GetInstanceID());
            m_Children.erase(m_Children.begin() + static_cast<long>(i));
            continue;
        }
        // A child whose father is not this one (another transform, or none) would make the child lists
        // disagree with the father links; walks down could then revisit a transform for ever.
        if (child->GetParent() != this)
        {
            NORVO_ERROR_OBJECT("CheckConsistency: Transform child has another parent", child->GetInstanceID());
            m_Children.erase(m_Children.begin() + static_cast<long>(i));
            continue;
        }
        bool removedDuplicate = false;
        for (size_t j = i + 1; j < m_Children.size();)
        {
            if (m_Children[j].Get() == child)
            {
                m_Children.erase(m_Children.begin() + static_cast<long>(j));
                removedDuplicate = true;
            }
            else
                ++j;
        }
        if (removedDuplicate)
            NORVO_ERROR_OBJECT("CheckConsistency: Transform child is linked multiple times to parent; removed "
                               "extraneous links from parent",
                               child->GetInstanceID());
        ++i;
    }
}
