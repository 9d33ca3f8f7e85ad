/*
 * Keeps a stock of id ranges that allocation drains from the front, oldest batch first, and
 * answers who owns an id by dividing it by the batch size. Reset must come first, since it empties
 * the tables and sets the size that both steps rely on.
 */
#include "Runtime/LegacyNetworking/NetworkViewIDAllocator.h"

#include <algorithm>

void NetworkViewIDAllocator::Reset(int32_t batchSize, int32_t minimumAvailable, int32_t serverPlayer, int32_t ownPlayer)
{
    m_BatchOwners.clear();
    m_OwnBatches.clear();
    m_AvailableRanges.clear();
    m_RequestedBatches = 0;
    m_BatchSize = batchSize;
    m_MinimumAvailable = minimumAvailable;
    m_ServerPlayer = serverPlayer;
    m_OwnPlayer = ownPlayer;
}

int32_t NetworkViewIDAllocator::AllocateBatch(int32_t player)
{
    m_BatchOwners.push_back(player);
    return static_cast<int32_t>(m_BatchOwners.size()) - 1;
}

void NetworkViewIDAllocator::FeedAvailableBatch(int32_t batch)
{
    // At size 50, batch 0 gives 49 ids, 1 to 49, and batch 1 gives 50 to 99.
    if (batch == 0)
        m_AvailableRanges.push_back({1, m_BatchSize - 1});
    else
        m_AvailableRanges.push_back({batch * m_BatchSize, m_BatchSize});
}

void NetworkViewIDAllocator::AddOwnBatch(int32_t batch)
{
    m_OwnBatches.push_back(batch);
    m_AvailableRanges.push_back({batch * m_BatchSize, m_BatchSize});
}

NetworkViewID NetworkViewIDAllocator::AllocateViewID()
{
    if (m_AvailableRanges.empty())
        return NetworkViewID::GetUnassigned();
    Range& range = m_AvailableRanges.front();
    const NetworkViewID id = NetworkViewID::AllocatedID(static_cast<uint32_t>(range.first));
    ++range.first;
    // An empty range goes at once, so the front one has an id left; the erase invalidates the
    // reference, hence the id is built earlier.
    if (--range.count <= 0)
        m_AvailableRanges.erase(m_AvailableRanges.begin());
    return id;
}

int32_t NetworkViewIDAllocator::FindOwner(uint32_t id, uint32_t type) const
{
    if (type == NetworkViewID::kSceneID)
        return m_ServerPlayer;
    if (m_BatchSize <= 0)
        return -1;
    const uint32_t batch = id / static_cast<uint32_t>(m_BatchSize);
    // Without granted batches the table decides; with them, any id outside them counts as the
    // server's, even another client's.
    if (m_OwnBatches.empty())
        return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : -1;
    const bool own =
        std::find(m_OwnBatches.begin(), m_OwnBatches.end(), static_cast<int32_t>(batch)) != m_OwnBatches.end();
    return own ? m_OwnPlayer : m_ServerPlayer;
}

int32_t NetworkViewIDAllocator::BatchesNeeded() const
{
    // Batches still on their way count as stock, so repeated calls don't request them again.
    int32_t available = m_BatchSize * m_RequestedBatches;
    for (const Range& range : m_AvailableRanges)
        available += range.count;
    // Rounds up: minimum 100, 98 left, size 50 gives (100 - 98 - 1) / 50 + 1 = 1.
    if (m_MinimumAvailable > available && m_BatchSize > 0)
        return ((m_MinimumAvailable - available - 1) / m_BatchSize) + 1;
    return 0;
}

int32_t NetworkViewIDAllocator::CountBatchesOf(int32_t player) const
{
    int32_t count = 0;
    for (int32_t owner : m_BatchOwners)
        count += owner == player;
    return count;
}
