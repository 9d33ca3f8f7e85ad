#pragma once
// A batch of loaded objects woken in a fixed class order: game managers, other assets, rigid bodies,
// canvases, game objects and components, animators, terrain data, then script behaviours. Main thread.
#include <vector>

#include "Runtime/Foundation/Memory/MemoryLabels.h"
#include "Runtime/Objects/Core/Object.h"

class AwakeFromLoadQueue
{
  public:
    enum
    {
        kManagersQueue = 0,
        kAssetsQueue = 1,
        kRigidbodyQueue = 2,
        kCanvasQueue = 3,
        kGameObjectAndComponentQueue = 4,
        kAnimatorQueue = 5,
        kTerrainsQueue = 6,
        kMonoBehaviourQueue = 7,
        kMaxQueues = 8,
    };

    struct Item
    {
        Object* object = nullptr;
        int instanceID = 0;
        int classID = 0;
    };

    // The script execution order of a script component (0 for anything else).
    typedef int (*ExecutionOrderFunction)(Object* object);

    explicit AwakeFromLoadQueue(MemLabel label = kMemTempAlloc);

    static int DetermineQueueIndex(int classID);
    void Reserve(int count);
    void Add(Object& object);
    // Takes the object-map lock once and registers every queued object.
    void RegisterObjectInstanceIDs();
    // For objects read from a file: each bucket sorted by ascending instance id, each object woken and
    // then checked (AwakeLoadedObject).
    void AwakeAll(AwakeFromLoadMode mode);
    // Buckets in insertion order, except the script bucket: by execution order, then descending id.
    void AwakeAllInScriptOrder(AwakeFromLoadMode mode, ExecutionOrderFunction executionOrder = nullptr);
    void Clear();
    bool IsEmpty() const;
    // The queued objects of one list, in the order they were added (until an awake sorts them).
    const std::vector<Item>& GetItems(int queueIndex) const { return m_Buckets[queueIndex]; }
    // Empties the managers' list into `managers`, so the caller binds and wakes them first.
    void TakeManagers(std::vector<Object*>& managers);

  private:
    // `loaded`: the objects were read from a file and get their consistency check too.
    void AwakeBucket(const std::vector<Item>& bucket, AwakeFromLoadMode mode, bool loaded);

    [[maybe_unused]] MemLabel m_Label; // the buckets use the standard heap
    std::vector<Item> m_Buckets[kMaxQueues];
};
