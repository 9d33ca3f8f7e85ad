// Parent and children: queries, re-parenting, sibling order and the change notifications.
#include <algorithm>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Transform/RectTransformHooks.h"
#include "Runtime/Objects/Transform/Transform.h"

using Norvo::GameObject;

namespace
{
// How many children ahead the change walk asks for a child's memory.
const size_t kPrefetchDistance = 4;

void SendToGameObject(Transform& transform, const MessageDescriptor& message)
{
    if (GameObject* gameObject = transform.GetGameObject())
    {
        MessagePayload payload;
        gameObject->SendMessage(message, payload);
    }
}

bool IsDestroying(Transform* transform)
{
    // A null transform counts as not being destroyed, so SetParent can pass a null parent or old
    // father to these two checks.
    GameObject* gameObject = transform ? transform->GetGameObject() : nullptr;
    return gameObject && gameObject->IsDestroying();
}

bool IsActivating(Transform* transform)
{
    GameObject* gameObject = transform ? transform->GetGameObject() : nullptr;
    return gameObject && gameObject->IsActivating();
}
} // namespace

Transform* Transform::GetRoot()
{
    Transform* root = this;
    while (Transform* father = root->GetParent())
        root = father;
    return root;
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t; t = t->GetParent())
        if (t == &other)
            return true;
    return false;
}

int Transform::GetDepth() const
{
    // A root has depth 0, its grandchild depth 2.
    int depth = 0;
    for (const Transform* t = GetParent(); t; t = t->GetParent())
        ++depth;
    return depth;
}

int Transform::GetSiblingIndex() const
{
    Transform* father = GetParent();
    if (!father)
        return 0;
    return static_cast<int>(father->FindChildSlot(this) - father->m_Children.begin());
}

Transform::TransformList::iterator Transform::FindChildSlot(const Transform* child)
{
    // A linear search that resolves each entry it compares; the result is end() when the child is
    // not listed, which callers must check before erasing.
    return std::find_if(m_Children.begin(), m_Children.end(),
                        [child](const TransformRef& entry) { return entry.Get() == child; });
}

void Transform::BroadcastMessage(const MessageDescriptor& message, MessagePayload& payload)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->SendMessage(message, payload);
    // Goes by index and reads the size on every round, because a receiver may change the child
    // list and that would invalidate iterators.
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get())
            child->BroadcastMessage(message, payload);
}

void Transform::SendTransformChanged(int mask)
{
    // Bits left by the deferred and unchecked setters join this notification. They are cleared
    // before any message goes out, so a bit that a receiver adds is kept for the next one.
    mask |= m_PendingChangeMask;
    m_PendingChangeMask = 0;
    m_CacheValid = false;
    MarkChanged();

    // A parent change gets in even when nobody wants change messages, since activation must be
    // rechecked under the new ancestors. The mask is handed down, so this happens for every
    // descendant too.
    if (m_WantsTransformChanged || (mask & kParentChanged))
    {
        if (GameObject* gameObject = GetGameObject())
        {
            if (m_WantsTransformChanged)
            {
                MessagePayload payload = MessagePayload::FromInt(mask);
                gameObject->SendMessage(Messages::kTransformChanged, payload);
            }
            if (mask & (kParentChanged | kSiblingOrderChanged))
            {
                gameObject->RecheckActivation();
                MessagePayload payload;
                gameObject->SendMessage(Messages::kTransformParentChanged, payload);
            }
        }
    }

    // Children lie apart in memory: the walk asks for a child's flags a few children ahead, so that
    // wide levels do not wait for each one in turn. A change message may re-parent children, so
    // the size is read again each time.
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        if (i + kPrefetchDistance < m_Children.size())
        {
            const uintptr_t ahead = m_Children[i + kPrefetchDistance].GetWord();
            // A word of 0 is a null reference and an odd one is not a pointer, so neither may be
            // dereferenced. The prefetch asks for write access because the walk clears the flag.
            // With 6 children, rounds 0 and 1 fetch children 4 and 5.
            if (ahead && (ahead & 1u) == 0)
                __builtin_prefetch(&reinterpret_cast<Transform*>(ahead)->m_CacheValid, 1);
        }
        // A father's rotation or scale also moves its children, so the position bit is always
        // added: a mask of 0x02 reaches them as 0x03.
        if (Transform* child = m_Children[i].Get())
            child->SendTransformChanged(mask | kPositionChanged);
    }
}

void Transform::SendBeforeParentChanged()
{
    // Goes out while the old father link and child lists are still in place, so receivers can
    // still see the hierarchy that is about to change.
    SendToGameObject(*this, Messages::kBeforeTransformParentChanged);
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get())
            child->SendBeforeParentChanged();
}

void Transform::InvalidateCachesRecursively()
{
    m_CacheValid = false;
    MarkChanged();
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get())
            child->InvalidateCachesRecursively();
}

bool Transform::SetParent(Transform* parent, int option)
{
    // All refusals come before the first message or write, so a false result leaves the hierarchy
    // untouched.
    if (IsDestroying(this) || IsDestroying(parent))
        return false;
    Transform* oldFather = GetParent();
    if (IsActivating(oldFather) || IsActivating(parent))
    {
        NORVO_ERROR_OBJECT("Cannot change GameObject hierarchy while activating or deactivating the parent.",
                           GetInstanceID());
        return false;
    }
    // The search up from the new parent starts at the parent itself, which also catches a
    // transform made its own father. Such a loop would keep GetRoot and the recursive walks from
    // ending. A null parent skips it.
    for (Transform* t = parent; t; t = t->GetParent())
        if (t == this)
            return false;

    SendBeforeParentChanged();
    CountHierarchyChange();

    Vector3f worldPosition;
    Quaternionf worldRotation;
    // World values are computed through the father chain, so they must be read before the link
    // changes.
    GetPositionAndRotation(worldPosition, worldRotation);
    const Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();
    const RectTransformHooks& rectHooks = GetRectTransformHooks();
    const bool isRect = GetClassID() == ClassID::kRectTransform;
    Vector3f rectWorldPosition;
    uint8_t rectState[RectTransformHooks::kSavedStateSize] = {};
    if (isRect && rectHooks.saveBeforeReparent)
        rectHooks.saveBeforeReparent(*this, rectWorldPosition, rectState);

    // Removing comes before adding, so the same father can be passed again: the child then moves
    // to the end, and A, B, C becomes B, C, A for A.
    if (oldFather)
    {
        TransformList::iterator slot = oldFather->FindChildSlot(this);
        if (slot != oldFather->m_Children.end())
            oldFather->m_Children.erase(slot);
    }
    if (parent)
        parent->m_Children.push_back(TransformRef(this));
    m_Father = parent;

    // Keeping the local values under another father can change the whole world pose, hence 0x2b.
    // When the world pose is restored below, only the parent bit 0x20 remains.
    int mask = kParentChanged | kPositionRotationScaleChanged;
    if (option == kWorldPositionStays)
    {
        // Runs after m_Father is set, because the new local values are worked out relative to the
        // new father. These setters are silent; the single notification follows below.
        SetPositionAndRotationSilently(worldPosition, worldRotation);
        RestoreWorldScale(worldRotationAndScale);
        if (isRect && rectHooks.restoreAfterReparent)
            rectHooks.restoreAfterReparent(*this, rectWorldPosition, rectState);
        mask = kParentChanged;
    }
    SendTransformChanged(mask);

    if (oldFather)
        SendToGameObject(*oldFather, Messages::kTransformChildrenChanged);
    if (parent)
        SendToGameObject(*parent, Messages::kTransformChildrenChanged);
    // Receivers of the messages above may have read matrices and filled caches again, so the
    // subtree is emptied once more, this time without messages.
    InvalidateCachesRecursively();
    return true;
}

void Transform::DetachChildren()
{
    while (!m_Children.empty())
    {
        // Each successful SetParent erases the child from this list, so the front is a different
        // child every round and the loop ends.
        Transform* child = m_Children.front().Get();
        // A refused or unloadable child would stay first in the list for ever.
        if (!child || !child->SetParent(nullptr, kWorldPositionStays))
            return;
    }
}

void Transform::RemoveFromParent(bool notify)
{
    Transform* father = GetParent();
    if (!father)
        return;
    const bool hasGameObject = GetGameObject() != nullptr;
    // Sent before the list changes, as in SetParent.
    if (notify && hasGameObject)
        SendBeforeParentChanged();
    CountHierarchyChange();
    TransformList& siblings = father->m_Children;
    // Trying the last entry first spares the search when children are removed from back to front.
    if (!siblings.empty() && siblings.back().Get() == this)
        siblings.pop_back();
    else
    {
        TransformList::iterator slot = father->FindChildSlot(this);
        if (slot != siblings.end())
            siblings.erase(slot);
        CountHierarchyChange();
    }
    if (notify && hasGameObject)
    {
        // m_Father is not cleared here, so receivers still get the old father from GetParent.
        SendTransformChanged(kParentChanged);
        SendToGameObject(*father, Messages::kTransformChildrenChanged);
    }
}

void Transform::RemoveChildFromList(Transform* child)
{
    // Touches only the list: the child's own father link is left to the caller. A child that is
    // not listed changes nothing except the hierarchy counter.
    TransformList::iterator slot = FindChildSlot(child);
    if (slot != m_Children.end())
        m_Children.erase(slot);
    CountHierarchyChange();
}

void Transform::SetAsLastSibling()
{
    Transform* father = GetParent();
    if (!father)
        return;
    TransformList& siblings = father->m_Children;
    // An only child, or one already in last place, returns without a notification.
    if (siblings.size() < 2 || siblings.back().Get() == this)
        return;
    TransformList::iterator slot = father->FindChildSlot(this);
    if (slot == siblings.end())
        return;
    siblings.erase(slot);
    CountHierarchyChange();
    siblings.push_back(TransformRef(this));
    // Only the moved transform and its descendants are told, not the siblings whose index shifted.
    SendTransformChanged(kSiblingOrderChanged);
}

void Transform::SetAsFirstSibling()
{
    Transform* father = GetParent();
    if (!father)
        return;
    TransformList& siblings = father->m_Children;
    if (siblings.size() < 2 || siblings.front().Get() == this)
        return;
    TransformList::iterator slot = father->FindChildSlot(this);
    if (slot == siblings.end())
        return;
    siblings.erase(slot);
    CountHierarchyChange();
    siblings.insert(siblings.begin(), TransformRef(this));
    SendTransformChanged(kSiblingOrderChanged);
}

void Transform::SetSiblingIndex(int index)
{
    Transform* father = GetParent();
    if (!father)
        return;
    TransformList& siblings = father->m_Children;
    const int count = static_cast<int>(siblings.size());
    // Indices out of range are clamped to the two ends, so -3 means first and 10 among 4 siblings
    // means last.
    if (index <= 0)
    {
        SetAsFirstSibling();
        return;
    }
    if (index >= count - 1)
    {
        SetAsLastSibling();
        return;
    }
    TransformList::iterator slot = father->FindChildSlot(this);
    if (count < 2 || slot == siblings.end())
        return;
    siblings.erase(slot);
    CountHierarchyChange();
    // The index is the final position, counted after the removal: moving A to 2 in A, B, C, D
    // leaves B, C, D and then gives B, C, A, D. Here index is at most count - 2, so it lies inside
    // the shortened list. An unchanged index still notifies.
    siblings.insert(siblings.begin() + index, TransformRef(this));
    SendTransformChanged(kSiblingOrderChanged);
}
