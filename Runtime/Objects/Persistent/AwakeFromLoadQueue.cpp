#include "Runtime/Objects/Persistent/AwakeFromLoadQueue.h"

#include <algorithm>

#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PPtr.h"

AwakeFromLoadQueue::AwakeFromLoadQueue(MemLabel label) : m_Label(label) {}

int AwakeFromLoadQueue::DetermineQueueIndex(int classID)
{
    if (classID == ClassID::kAnimator)
        return kAnimatorQueue;
    if (classID == ClassID::kMonoBehaviour)
        return kMonoBehaviourQueue;
    if (classID == ClassID::kTerrainData)
        return kTerrainsQueue;
    if (classID == ClassID::kRigidbody2D || classID == ClassID::kRigidbody)
        return kRigidbodyQueue;
    if (classID == ClassID::kGameObject)
        return kGameObjectAndComponentQueue;
    if (classID == ClassID::kCanvas)
        return kCanvasQueue;
    if (Object::IsDerivedFromClassID(classID, ClassID::kComponent))
        return kGameObjectAndComponentQueue;
    if (Object::IsDerivedFromClassID(classID, ClassID::kGameManager))
        return kManagersQueue;
    return kAssetsQueue;
}

void AwakeFromLoadQueue::Reserve(int count)
{
    for (int i = 1; i < kMaxQueues; ++i)
        m_Buckets[i].reserve(m_Buckets[i].size() + static_cast<size_t>(count));
}

void AwakeFromLoadQueue::Add(Object& object)
{
    Item item;
    item.object = &object;
    item.instanceID = object.GetInstanceID();
    item.classID = object.GetClassID();
    m_Buckets[DetermineQueueIndex(item.classID)].push_back(item);
}

void AwakeFromLoadQueue::RegisterObjectInstanceIDs()
{
    ObjectMapAutoLock lock;
    for (std::vector<Item>& bucket : m_Buckets)
        for (Item& item : bucket)
            if (RegisterLoadedObjectOrDropCopy(item.object) != item.object)
            {
                // A second copy, deleted: the registered one was awoken when it was loaded.
                item.object = nullptr;
                item.instanceID = 0;
            }
}

void AwakeFromLoadQueue::AwakeBucket(const std::vector<Item>& bucket, AwakeFromLoadMode mode, bool loaded)
{
    for (const Item& item : bucket)
    {
        // Looked up again: an earlier awake may have destroyed it.
        Object* object = PPtrDereference(item.instanceID);
        if (object && loaded)
            AwakeLoadedObject(*object, mode);
        else if (object)
            object->AwakeFromLoad(mode);
    }
}

void AwakeFromLoadQueue::AwakeAll(AwakeFromLoadMode mode)
{
    for (std::vector<Item>& bucket : m_Buckets)
    {
        std::sort(bucket.begin(), bucket.end(),
                  [](const Item& a, const Item& b) { return a.instanceID < b.instanceID; });
        AwakeBucket(bucket, mode, true);
    }
}

void AwakeFromLoadQueue::AwakeAllInScriptOrder(AwakeFromLoadMode mode, ExecutionOrderFunction executionOrder)
{
    for (int i = 0; i < kMaxQueues; ++i)
    {
        std::vector<Item>& bucket = m_Buckets[i];
        if (i == kMonoBehaviourQueue)
        {
            std::vector<std::pair<int, Item>> ordered;
            ordered.reserve(bucket.size());
            for (const Item& item : bucket)
                ordered.emplace_back(executionOrder && item.object ? executionOrder(item.object) : 0, item);
            std::stable_sort(ordered.begin(), ordered.end(),
                             [](const auto& a, const auto& b)
                             {
                                 if (a.first != b.first)
                                     return a.first < b.first;
                                 return a.second.instanceID > b.second.instanceID;
                             });
            for (size_t k = 0; k < ordered.size(); ++k)
                bucket[k] = ordered[k].second;
        }
        AwakeBucket(bucket, mode, false);
    }
}

void AwakeFromLoadQueue::Clear()
{
    for (std::vector<Item>& bucket : m_Buckets)
        std::vector<Item>().swap(bucket);
}

bool AwakeFromLoadQueue::IsEmpty() const
{
    for (const std::vector<Item>& bucket : m_Buckets)
        if (!bucket.empty())
            return false;
    return true;
}

void AwakeFromLoadQueue::TakeManagers(std::vector<Object*>& managers)
{
    for (const Item& item : m_Buckets[kManagersQueue])
        managers.push_back(item.object);
    m_Buckets[kManagersQueue].clear();
}
