// A network view's remote procedure calls: the checks of the connection and the group, the stream's
// header, the arguments packed against the script method, and the hand-over to the network manager.
#include "Platform/NetKit/BitStream.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/LegacyNetworking/RPCMarshalling.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Objects/Scene/GameObject.h"

namespace
{
const int kTargetAll = 2;
const uint8_t kTargetOnePlayer = 3;

// Whether a call may go out now; logs why not.
bool CanSend(const NetworkManager* manager, const char* name, int group)
{
    if (!manager || manager->GetPeerType() == kNetworkDisconnected)
    {
        ReportLogMessage("Can't send RPC function since no connection was started.", 0, "", 0, kLogModeError);
        return false;
    }
    if (!manager->IsSendingGroupEnabled(group))
    {
        NetworkInfo(*manager, Format("RPC %s is ignored since the group of its network view is disabled.", name));
        return false;
    }
    return true;
}
} // namespace

void NetworkView::InitializeClass()
{
    SetRPCRegistrationHook(&RegisterRPCName);
}

void NetworkView::CleanupClass()
{
    SetRPCRegistrationHook(nullptr);
}

void NetworkView::RPC(const char* name, int mode, ScriptingArray* arguments)
{
    Norvo::GameObject* gameObject = GetGameObject();
    if (!CanSend(m_Manager, name, m_Group) || !gameObject)
        return;
    BitStream stream;
    m_ViewID.Write(stream);
    const uint8_t bits = static_cast<uint8_t>(mode & 7);
    stream.WriteBits(&bits, 3);
    const uint32_t firstArgument = stream.GetNumberOfBitsUsed();
    if (!MarshalRPC(*gameObject, name, stream, arguments))
        return;
    if ((mode & 3) == kTargetAll)
    {
        // "All" runs here first, as if this peer had sent it to itself: this peer's own address is no
        // player's, so the call reports sender -1.
        stream.SetReadOffset(firstArgument);
        InvokeRPC(*gameObject, name, stream, m_Manager->FindPlayerIndex(m_Manager->GetLocalAddress()), m_ViewID,
                  m_Manager->GetTimestamp());
    }
    m_Manager->SendRPC(name, mode, stream, m_ViewID, m_Group);
}

void NetworkView::RPCToPlayer(const char* name, int player, ScriptingArray* arguments)
{
    Norvo::GameObject* gameObject = GetGameObject();
    if (!CanSend(m_Manager, name, m_Group) || !gameObject)
        return;
    BitStream stream;
    m_ViewID.Write(stream);
    stream.WriteBits(&kTargetOnePlayer, 3);
    const NetworkPlayerRecord* record = m_Manager->FindPlayerByIndex(player);
    if (record)
        stream.Write0();
    else if (m_Manager->IsClient())
    {
        // The server passes it on to the player.
        stream.Write1();
        stream.WriteUInt32(static_cast<uint32_t>(player));
        record = m_Manager->FindPlayerByIndex(0);
    }
    if (!record)
    {
        ReportLogMessage("Can't send RPC function because the target is not connected to the server.", 0, "", 0,
                         kLogModeError);
        return;
    }
    const NetworkPlayerRecord target = *record;
    if (MarshalRPC(*gameObject, name, stream, arguments))
        m_Manager->SendRPCToPlayer(name, target, stream, m_Group);
}
