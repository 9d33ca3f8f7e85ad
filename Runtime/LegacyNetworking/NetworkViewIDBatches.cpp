// View ids for views made at run time: a peer takes them from its own batches and keeps its stock at the
// minimum; a client asks the server for batches ("__RPCRequestViewIDBatch") and the server grants them
// ("__RPCReceiveViewIDBatch").
#include <cstdint>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"

namespace
{
const char* const kRequestBatchRPC = "__RPCRequestViewIDBatch";
const char* const kReceiveBatchRPC = "__RPCReceiveViewIDBatch";
// The most batches one player is granted in all: a client that keeps asking would otherwise grow the
// server's owner table without end. With the default batch size of 50 this is 25,600 ids.
const int32_t kMaxBatchesPerPlayer = 512;

void ReceiveBatchRequest(const NetRpcCall& call)
{
    NetworkManager* manager = GetNetworkManagerOfPeer(call.recipient);
    if (!manager || !manager->IsServer())
        return;
    const int index = manager->FindPlayerIndex(call.sender);
    if (index == -1)
    {
        NetworkError(*manager, "Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    NetworkViewIDAllocator& ids = manager->GetViewIDAllocator();
    if (ids.CountBatchesOf(index) >= kMaxBatchesPerPlayer)
    {
        NetworkError(*manager, Format("Player %d asked for more view id batches than the %d allowed; none was sent",
                                      index, static_cast<int>(kMaxBatchesPerPlayer)));
        return;
    }
    const int32_t batch = ids.AllocateBatch(index);
    BitStream grant;
    grant.WriteUInt32(static_cast<uint32_t>(batch));
    if (manager->GetPeer().RPC(kReceiveBatchRPC, &grant, kNetHighPriority, kNetReliableOrdered, 0, call.sender,
                               nullptr))
        NetworkLog(*manager, Format("Sent batch %d of size %d to %d\n", static_cast<int>(batch),
                                    static_cast<int>(ids.GetBatchSize()), index));
    else
        NetworkError(*manager, "Failed to send RPC batch to client!");
}

void ReceiveBatch(const NetRpcCall& call)
{
    NetworkManager* manager = GetNetworkManagerOfPeer(call.recipient);
    if (!manager)
        return;
    BitStream parameters(call.input, (call.numberOfBitsOfData + 7) / 8);
    uint32_t batch = 0;
    NetworkViewIDAllocator& ids = manager->GetViewIDAllocator();
    // A batch's ids (batch x size ...) must be view ids: a number past that is damage.
    const bool read =
        parameters.ReadUInt32(batch) && uint64_t(batch) * uint64_t(ids.GetBatchSize()) <= uint64_t(INT32_MAX);
    if (!read || call.sender != manager->GetServerAddress())
    {
        NetworkError(*manager, "Failed receiving RPC batch index");
        return;
    }
    ids.AddOwnBatch(static_cast<int32_t>(batch));
    ids.SetRequestedBatches(ids.GetRequestedBatches() - 1);
}
} // namespace

void NetworkManager::RegisterViewIDBatchRPCs()
{
    RegisterRPC(kRequestBatchRPC, &ReceiveBatchRequest);
    RegisterRPC(kReceiveBatchRPC, &ReceiveBatch);
}

NetworkViewID NetworkManager::AllocateViewID()
{
    NetworkViewIDAllocator& ids = m_NetworkViewIDAllocator;
    const int32_t needed = ids.BatchesNeeded();
    for (int32_t i = 0; i < needed; ++i)
    {
        if (IsClient())
        {
            ids.SetRequestedBatches(ids.GetRequestedBatches() + 1);
            BitStream empty;
            if (!m_Peer->RPC(kRequestBatchRPC, &empty, kNetHighPriority, kNetReliableOrdered, 0, m_ServerAddress,
                             nullptr))
                ReportLogMessage("Failed to request view id batch", 0, "", 0, kLogModeError);
        }
        else if (IsServer())
            ids.FeedAvailableBatch(ids.AllocateBatch(m_PlayerID));
    }
    const NetworkViewID id = ids.AllocateViewID();
    if (id == NetworkViewID::GetUnassigned())
        ReportLogMessage("Failed to allocate view id because no NetworkView's were available to allocate from. You "
                         "should increase the minimum client NetworkViewID count.",
                         0, "", 0, kLogModeError);
    NetworkInfo(*this, Format("Allocating view ID %s.\n", id.ToString().c_str()));
    return id;
}
