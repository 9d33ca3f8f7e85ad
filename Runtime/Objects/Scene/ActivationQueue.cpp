#include "Runtime/Objects/Scene/ActivationQueue.h"

#include <algorithm>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/SceneHooks.h"

namespace Norvo
{
void ActivationQueue::Add(Object& object)
{
    int classID = object.GetCachedClassID();
    m_Buckets[AwakeFromLoadQueue::DetermineQueueIndex(classID)].push_back(
        Item{&object, object.GetInstanceID(), classID});
}

void ActivationQueue::Clear()
{
    for (std::vector<Item>& bucket : m_Buckets)
        bucket.clear();
}

void ActivationQueue::AwakeAllInScriptOrder(AwakeFromLoadMode mode)
{
    std::vector<Item>& scripts = m_Buckets[kScriptBucket];
    if (!scripts.empty())
    {
        auto order = GetComponentRuleHooks().getScriptExecutionOrder;
        struct Keyed
        {
            int order;
            Item item;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(scripts.size());
        for (const Item& item : scripts)
        {
            Object* object = PPtr<Object>::FromInstanceID(item.instanceID).Get();
            int executionOrder = order && object ? order(static_cast<Component*>(object)) : 0;
            keyed.push_back(Keyed{executionOrder, item});
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const Keyed& a, const Keyed& b)
                         {
                             if (a.order != b.order)
                                 return a.order < b.order;
                             return a.item.instanceID > b.item.instanceID;
                         });
        for (size_t i = 0; i < keyed.size(); ++i)
            scripts[i] = keyed[i].item;
    }

    for (std::vector<Item>& bucket : m_Buckets)
    {
        for (const Item& item : bucket)
        {
            Object* object = PPtr<Object>::FromInstanceID(item.instanceID).Get();
            if (object)
                object->AwakeFromLoad(mode);
        }
    }
}
} // namespace Norvo
