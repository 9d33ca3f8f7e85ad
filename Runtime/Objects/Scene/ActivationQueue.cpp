/*
 * Wakes the objects gathered by an activation walk, bucket by bucket, with scripts put into
 * execution order. Add notes each object's pointer, instance id and bucket; AwakeAllInScriptOrder
 * then arranges the items and wakes them. Waking does not empty the list, so Clear has to run
 * before the queue is filled for another walk.
 */
#include "Runtime/Objects/Scene/ActivationQueue.h"

#include <algorithm>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/SceneHooks.h"

namespace Norvo
{
// AwakeAllInScriptOrder finds the scripts by scanning back from the end of the ordered items,
// which works only while theirs is the highest bucket.
static_assert(ActivationQueue::kScriptBucket == ActivationQueue::kBucketCount - 1, "the scripts wake last");
static_assert(ActivationQueue::kBucketCount <= 32, "one bit per bucket");

void ActivationQueue::Add(Object& object)
{
    Add(object, AwakeFromLoadQueue::DetermineQueueIndex(object.GetCachedClassID()));
}

void ActivationQueue::SortScripts(Item* first, Item* last)
{
    // Without the hook, or for an object that is already gone, the order is 0; a gone object is
    // skipped later, at the wake.
    auto order = GetComponentRuleHooks().getScriptExecutionOrder;
    m_Keyed.clear();
    for (Item* item = first; item != last; ++item)
    {
        Object* object = PPtr<Object>::FromInstanceID(item->instanceID).Get();
        const int executionOrder = order && object ? order(static_cast<Component*>(object)) : 0;
        m_Keyed.push_back(Keyed{executionOrder, *item});
    }
    std::stable_sort(m_Keyed.begin(), m_Keyed.end(),
                     [](const Keyed& a, const Keyed& b)
                     {
                         if (a.order != b.order)
                             return a.order < b.order;
                         // With (order 0, id 12), (order -5, id 30) and (order 0, id 40), the wake
                         // order is 30, 40, 12.
                         return a.item.instanceID > b.item.instanceID;
                     });
    for (const Keyed& keyed : m_Keyed)
        *first++ = keyed.item;
}

void ActivationQueue::AwakeAllInScriptOrder(AwakeFromLoadMode mode)
{
    if (m_Items.empty())
        return;
    // Buckets in order, each in the order added: a stable counting sort by bucket, skipped when only
    // one bucket is filled.
    std::vector<Item>* ordered = &m_Items;
    // Clearing the lowest set bit leaves something only when two or more buckets are filled:
    // 10010000 gives 10000000, while 10000000 gives 0.
    if (m_FilledBuckets & (m_FilledBuckets - 1))
    {
        // Counts go one slot up, so the running sum turns start[b] into the first index of bucket
        // b. For buckets 7, 4, 7, 4 it gives start[4] = 0 and start[7] = 2.
        size_t start[kBucketCount + 1] = {};
        for (const Item& item : m_Items)
            ++start[item.bucket + 1];
        for (int b = 0; b < kBucketCount; ++b)
            start[b + 1] += start[b];
        m_Ordered.resize(m_Items.size());
        for (const Item& item : m_Items)
            m_Ordered[start[item.bucket]++] = item;
        ordered = &m_Ordered;
    }
    if (m_FilledBuckets & (1u << kScriptBucket))
    {
        // The scripts are the last bucket.
        Item* end = ordered->data() + ordered->size();
        Item* first = end;
        while (first != ordered->data() && first[-1].bucket == kScriptBucket)
            --first;
        SortScripts(first, end);
    }
    // Read again before each wake: a woken object may destroy others.
    for (const Item& item : *ordered)
    {
        Object* object = item.object;
        // The count is compared first: once anything was destroyed the stored pointer may dangle,
        // and the short circuit keeps it from being dereferenced.
        if (Object::GetDestroyedObjectCount() != m_DestroyedCountAtFirstAdd ||
            object->GetInstanceID() != item.instanceID)
            object = PPtr<Object>::FromInstanceID(item.instanceID).Get();
        if (object)
            object->AwakeFromLoad(mode);
    }
}
} // namespace Norvo
