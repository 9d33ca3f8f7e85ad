#pragma once
// The state of one run of CollectUnusedAssets: an entry per live object, the lookup from instance id to
// entry, and the mark stack. It is the functor of the reference-remapping transfer, so every reference an
// object serialises comes back through GenerateInstanceID and is marked. Built on the stack of one run;
// all storage is temporary memory sized from the live-object count. Main thread only.
#include <cstdint>
#include <vector>

#include <sparsehash/dense_hash_map>

#include "Runtime/Objects/Core/InstanceIDMap.h"
#include "Runtime/Objects/Core/LabelledAllocator.h"
#include "Runtime/Objects/Serialize/GenerateIDFunctor.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"

class Object;
struct ManagedHeapWalk;

class GenericSlowGarbageCollector : public GenerateIDFunctor
{
  public:
    enum : uint32_t
    {
        kClassIDMask = 0xFFFu,
        kMarkedBit = 1u << 29,
        kPersistentBit = 1u << 30,
    };
    // Positive ids below this resolve through a flat array instead of the hash map.
    static constexpr int kDirectIndexLimit = 64000;

    struct Entry
    {
        Object* object;
        uint32_t bits;
    };

    explicit GenericSlowGarbageCollector(bool walkManagedHeap);
    ~GenericSlowGarbageCollector() override;

    // Marks the id; the reference is never changed.
    int GenerateInstanceID(int instanceID, TransferMetaFlags metaFlags) override;

    // The four phases, in this order.
    void FindLiveObjects();
    void CreateObjectMapping();
    void MarkObjects();
    // Answers the number of objects it deleted.
    int DeleteObjects();

    // Nothing for null, id 0, an id without an entry or an entry already marked.
    void MarkObject(Object* object);
    void MarkInstanceID(int instanceID);

    const std::vector<Entry, LabelledAllocator<Entry, kMemTempAlloc>>& GetEntries() const { return m_Entries; }

  private:
    void Mark(int index);
    void FollowReferences(int index);
    int FindEntry(int instanceID) const;
    static void MarkReported(const int* instanceIDs, int count, void* collector);

    google::dense_hash_map<int, int, InstanceIDHash, std::equal_to<int>,
                           LabelledAllocator<std::pair<const int, int>, kMemTempAlloc>>
        m_IDMap;
    std::vector<int, LabelledAllocator<int, kMemTempAlloc>> m_DirectIndex;
    bool m_UseDirectIndex = false;
    std::vector<Entry, LabelledAllocator<Entry, kMemTempAlloc>> m_Entries;
    std::vector<int, LabelledAllocator<int, kMemTempAlloc>> m_MarkStack;
    ManagedHeapWalk* m_ManagedWalk = nullptr;
    bool m_WalkManagedHeap;
    RemapPPtrTransfer m_RemapTransfer;
};
