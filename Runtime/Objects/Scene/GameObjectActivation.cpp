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

// Every SetActive walks with a queue: the queues keep their buckets' storage from walk to walk instead
// of allocating it each time. A woken component may activate other objects, so a nested walk borrows
// a queue of its own.
std::vector<std::unique_ptr<ActivationQueue>>& SpareQueues()
{
    thread_local std::vector<std::unique_ptr<ActivationQueue>> spare;
    return spare;
}
} // namespace

bool GameObject::IsActive() const
{
    if (m_IsActiveCached != 255)
        return m_IsActiveCached != 0;
    bool active = m_IsActive && !IsPersistent();
    const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
    if (active && hooks.getParentGameObject)
        if (Component* transform = GetTransform())
            if (GameObject* parent = hooks.getParentGameObject(transform))
                active = parent->IsActive();
    m_IsActiveCached = active ? 1 : 0;
    return active;
}

void GameObject::ActivateAwakeRecursively(int deactivateMode)
{
    std::vector<std::unique_ptr<ActivationQueue>>& spare = SpareQueues();
    std::unique_ptr<ActivationQueue> queue;
    if (spare.empty())
        queue.reset(new ActivationQueue());
    else
    {
        queue = std::move(spare.back());
        spare.pop_back();
    }
    ActivateAwakeRecursivelyInternal(deactivateMode, *queue);
    queue->AwakeAllInScriptOrder(kActivateAwakeFromLoad);
    queue->Clear();
    spare.push_back(std::move(queue));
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
    m_IsActiveCached = 255;
    const bool active = IsActive();
    const bool changed = old == 255 || (old != 0) != active;

    ForEachChild(GetTransform(),
                 [&](GameObject& child) { child.ActivateAwakeRecursivelyInternal(deactivateMode, queue); });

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
                queue.Add(*component);
            }
            else
                component->Deactivate(deactivateMode);
        }
        if (active)
            UpdateActiveGONode();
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

void GameObject::SetActive(bool state)
{
    if (state)
        Activate();
    else
        Deactivate(0);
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
