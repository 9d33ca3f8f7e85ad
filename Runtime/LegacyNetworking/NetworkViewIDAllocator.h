#pragma once
// Hands out allocated view ids in batches. The server owns the batch table (who got which batch)
// and feeds its own batches; a client adds the batches the server grants it. Batch b covers ids
// b x size ... b x size + size - 1; the server's first batch starts at 1, so id 0 (the unassigned
// id) is never handed out by it. One instance, owned by the network manager; main thread.
//
//     allocator.Reset(50, 100, 0, 0);                       // server player 0 is this peer
//     allocator.FeedAvailableBatch(allocator.AllocateBatch(0));
//     NetworkViewID id = allocator.AllocateViewID();        // AllocatedID: 1
#include <cstdint>
#include <vector>

#include "Runtime/Mono/Serialization/Networking/NetworkViewID.h"

class NetworkViewIDAllocator
{
  public:
    NetworkViewIDAllocator() = default;

    void Reset(int32_t batchSize, int32_t minimumAvailable, int32_t serverPlayer, int32_t ownPlayer);
    // Server: records the player as the owner of a new batch and returns its number.
    int32_t AllocateBatch(int32_t player);
    // Server, for its own use.
    void FeedAvailableBatch(int32_t batch);
    // Client: a batch the server granted.
    void AddOwnBatch(int32_t batch);
    // The unassigned id when no id is left.
    NetworkViewID AllocateViewID();
    // The player index that owns an id; -1 when the server has not handed out its batch.
    int32_t FindOwner(uint32_t id, uint32_t type) const;
    // How many batches to ask for to keep the minimum in reserve.
    int32_t BatchesNeeded() const;

    int32_t GetRequestedBatches() const { return m_RequestedBatches; }
    void SetRequestedBatches(int32_t count) { m_RequestedBatches = count; }
    int32_t GetBatchSize() const { return m_BatchSize; }
    // Server: how many batches the player was given.
    int32_t CountBatchesOf(int32_t player) const;
    void SetMinimumAvailable(int32_t minimum) { m_MinimumAvailable = minimum; }

  private:
    struct Range
    {
        int32_t first;
        int32_t count;
    };

    std::vector<int32_t> m_BatchOwners;
    std::vector<int32_t> m_OwnBatches;
    std::vector<Range> m_AvailableRanges;
    int32_t m_BatchSize = 50;
    int32_t m_MinimumAvailable = 100;
    int32_t m_RequestedBatches = 0;
    int32_t m_OwnPlayer = -1;
    int32_t m_ServerPlayer = 0;
};
