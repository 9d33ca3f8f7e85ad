/*
 * Sends a single request, the message id followed by this peer's own internal address, and keeps
 * no state while the answer is awaited.
 */
#include "Platform/NetKit/NatTypeDetectionClient.h"

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPeer.h"

bool NatTypeDetectionClient::DetectNATType(const NetAddress& server)
{
    if (!m_Peer)
        return false;
    BitStream request;
    request.WriteUInt8(kNetNatTypeDetectionRequest);
    m_Peer->GetInternalID().Write(request);
    return m_Peer->Send(request, kNetHighPriority, kNetReliableOrdered, 0, server);
}
