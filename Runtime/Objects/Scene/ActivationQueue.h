#pragma once
// The queue an activation walk fills and then wakes: eight buckets by class (managers, other objects,
// rigid bodies, canvases, game objects and components, animators, terrain data, scripts), woken in that
// order. Private to this folder; the buckets are the loader's own (AwakeFromLoadQueue::DetermineQueueIndex).
#include <vector>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Persistent/AwakeFromLoadQueue.h"

namespace Norvo
{
class ActivationQueue
{
  public:
    enum
    {
        kBucketCount = AwakeFromLoadQueue::kMaxQueues,
        kScriptBucket = AwakeFromLoadQueue::kMonoBehaviourQueue
    };

    void Add(Object& object);
    // Every bucket in order, in the order added, except the scripts: by ascending execution order, equal
    // orders by descending instance id. Objects gone since they were added are skipped.
    void AwakeAllInScriptOrder(AwakeFromLoadMode mode);
    // Empties every bucket and keeps its storage.
    void Clear();

  private:
    struct Item
    {
        Object* object;
        int instanceID;
        int classID;
    };
    std::vector<Item> m_Buckets[kBucketCount];
};
} // namespace Norvo
