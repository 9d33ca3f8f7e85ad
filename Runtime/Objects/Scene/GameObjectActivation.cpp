// Active-in-hierarchy state and the activation walk: children first, then the object's own components.
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Scene/ActivationQueue.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/SceneHooks.h"

#include <memory>
#include <vector>

namespace Norvo
{
namespace
{
template <class Fn> void ForEachChild(Component* transform, Fn fn)
{
    const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
    if (!transform || !hooks.getChildCount || !hooks.getChildGameObject)
        return;
    // The count is read again each time: a woken component may change the hierarchy.
    for (int i = 0; i < hooks.getChildCount(transform); ++i)
        if (GameObject* child = hooks.getChildGameObject(transform, i))
            fn(*child);
}

// Every SetActive walks with a queue: the queues keep their storage from walk to walk instead of
// allocating it each time. A woken component may activate other objects, so a nested walk takes the
// queue of the next depth.
struct QueueStack
{
    std::vector<std::unique_ptr<ActivationQueue>> queues;
    size_t depth = 0;
};

QueueStack& Queues()
{
    thread_local QueueStack stack;
    return stack;
}

// The queue of one walk, handed back empty when the walk ends.
class BorrowedQueue
{
  public:
    BorrowedQueue() : m_Stack(Queues())
    {
        if (m_Stack.depth == m_Stack.queues.size())
            m_Stack.queues.emplace_back(new ActivationQueue());
        m_Queue = m_Stack.queues[m_Stack.depth++].get();
    }
    ~BorrowedQueue()
    {
        m_Queue->Clear();
        --m_Stack.depth;
    }
    BorrowedQueue(const BorrowedQueue&) = delete;
    BorrowedQueue& operator=(const BorrowedQueue&) = delete;
    ActivationQueue& Get() { return *m_Queue; }

  private:
    QueueStack& m_Stack;
    ActivationQueue* m_Queue;
};
} // namespace

bool GameObject::ComputeActive(Component* transform) const
{
    bool active = m_IsActive && !IsPersistent();
    const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
    if (active && transform && hooks.getParentGameObject)
        if (GameObject* parent = hooks.getParentGameObject(transform))
            active = parent->IsActive();
    m_IsActiveCached = active ? 1 : 0;
    return active;
}

void GameObject::ActivateAwakeRecursively(int deactivateMode)
{
    BorrowedQueue queue;
    ActivateAwakeRecursivelyInternal(deactivateMode, queue.Get());
    // A deactivation queues nothing.
    if (!queue.Get().IsEmpty())
        queue.Get().AwakeAllInScriptOrder(kActivateAwakeFromLoad);
}

void GameObject::ActivateAwakeRecursivelyInternal(int deactivateMode, ActivationQueue& queue)
{
    if (m_IsActivating)
    {
        NORVO_ERROR_OBJECT("GameObject is already being activated or deactivated.", GetInstanceID());
        return;
    }
    m_IsActivating = true;

    const uint8_t old = m_IsActiveCached;
    Component* transform = GetTransform();
    const bool active = ComputeActive(transform);
    const bool changed = old == 255 || (old != 0) != active;

    ForEachChild(transform, [&](GameObject& child) { child.ActivateAwakeRecursivelyInternal(deactivateMode, queue); });

    if (changed)
    {
        for (size_t i = 0; i < m_Component.size(); ++i)
        {
            Component* component = m_Component[i].second;
            if (!component)
                continue;
            if (active)
            {
                component->SetGameObjectInternal(this);
                queue.AddComponent(*component);
            }
            else
                component->Deactivate(deactivateMode);
        }
        // Active is known here: the node moves to the end of its list without asking again.
        if (active)
            LinkActiveGONode();
        else
            m_ActiveGONode.Unlink();
    }
    m_IsActivating = false;
}

void GameObject::Activate()
{
    if (IsActive())
        return;
    m_IsActive = true;
    ActivateAwakeRecursively(0);
}

void GameObject::Deactivate(int mode)
{
    if (IsActive())
    {
        m_IsActive = false;
        ActivateAwakeRecursively(mode);
    }
    else
        m_IsActive = false;
}

void GameObject::MarkActiveRecursively(bool state)
{
    ForEachChild(GetTransform(), [&](GameObject& child) { child.MarkActiveRecursively(state); });
    m_IsActive = state;
}

void GameObject::SetActiveRecursively(bool state)
{
    MarkActiveRecursively(state);
    ActivateAwakeRecursively(0);
}

void GameObject::RecheckActivation()
{
    if (m_IsActiveCached != 255)
        ActivateAwakeRecursively(0);
}

void GameObject::WillDestroyGameObject()
{
    m_IsDestroying = true;
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* component = m_Component[i].second)
            component->PrepareForGameObjectDestroy();
}
} // namespace Norvo
