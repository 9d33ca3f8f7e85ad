// Network destruction: a view's game object goes on every peer ("__RPCNetworkDestroy"), and a player's
// objects go together.
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/Mono/ScriptClasses/ScriptDestruction.h"
#include "Runtime/Objects/Scene/GameObject.h"

namespace
{
const char* const kDestroyRPC = "__RPCNetworkDestroy";

// Takes the whole game object, not just the view, so the view must not be used after this call. A
// view without a game object is left as it is.
void DestroyGameObjectOf(NetworkView& view)
{
    if (Norvo::GameObject* gameObject = view.GetGameObject())
        Scripting::DestroyObjectFromScripting(gameObject->GetInstanceID(), -1.0f);
}

// Handles the destroy call on servers and clients alike: find the view, check who sent the call,
// destroy locally, and on a server pass the call on to the other peers.
void ReceiveDestroy(const NetRpcCall& call)
{
    NetworkManager* manager = GetNetworkManagerOfPeer(call.recipient);
    if (!manager)
        return;
    // The length arrives in bits and is rounded up to whole bytes: 33 bits give (33 + 7) / 8 = 5
    // bytes, where plain division would cut off the last bit.
    BitStream parameters(call.input, (call.numberOfBitsOfData + 7) / 8);
    NetworkViewID viewID;
    viewID.Read(parameters);
    NetworkLog(*manager, Format("Network destroying view ID '%s'", viewID.ToString().c_str()));
    NetworkView* view = manager->FindView(viewID);
    int group = 0;
    if (view)
    {
        // Only the owner of a view destroys it: a server hears it from the owner's address, a client from its
        // server (which checked the owner before passing it on).
        const bool fromOwner =
            manager->IsServer() ? view->GetOwnerAddress() == call.sender : call.sender == manager->GetServerAddress();
        if (!fromOwner)
        {
            NetworkError(*manager, Format("Network.Destroy of view ID %s from %s, which does not own it, was ignored",
                                          viewID.ToString().c_str(), call.sender.ToString().c_str()));
            return;
        }
        // Read before the destruction, because the view goes with its game object and the relay
        // below still needs the group.
        group = view->GetGroup();
        DestroyGameObjectOf(*view);
    }
    else
        NetworkError(*manager, Format("Couldn't perform remote Network.Destroy because the network view '%s' could not "
                                      "be located.",
                                      viewID.ToString().c_str()));
    // Built anew from the call's input, since `parameters` has already been read from and the
    // other peers need the message from its beginning.
    if (manager->IsServer())
        manager->BroadcastRPC(kDestroyRPC, BitStream(call.input, (call.numberOfBitsOfData + 7) / 8), 1, call.sender,
                              nullptr, group);
}
} // namespace

void NetworkManager::RegisterDestroyRPC()
{
    RegisterRPC(kDestroyRPC, &ReceiveDestroy);
}

// Destroys the local object first and tells the others afterwards. If the view is not found here,
// nothing is sent either.
void NetworkManager::DestroyView(const NetworkViewID& viewID)
{
    if (m_DebugLevel > 0)
        ReportPeerLogMessage(Format("Destroying object with view ID '%s'", viewID.ToString().c_str()), kLogModeLog);
    NetworkView* view = FindView(viewID);
    if (!view)
    {
        ReportPeerLogMessage("Couldn't destroy object because the associate network view was not found", kLogModeError);
        return;
    }
    // The group is saved now because the view is gone after the next line.
    const int group = view->GetGroup();
    DestroyGameObjectOf(*view);
    BitStream parameters;
    viewID.Write(parameters);
    // A client tells only the server, whose ReceiveDestroy checks the owner and relays the call. A
    // server broadcasts directly. A peer that is neither destroys its own copy and sends nothing.
    if (IsClient())
    {
        // The server's record exists once its init arrived; before that there is no one to tell.
        if (const NetworkPlayerRecord* server = FindPlayerByIndex(0))
            SendRPCToPlayer(kDestroyRPC, *server, parameters, group);
    }
    else if (IsServer())
        BroadcastRPC(kDestroyRPC, parameters, 1, kUnassignedNetAddress, nullptr, group);
}

// Ownership is decided by the player to whom the allocator gave the view's id, not by the owner
// address that ReceiveDestroy compares. A server may name any player, a client only itself.
void NetworkManager::DestroyPlayerObjects(int playerIndex)
{
    if (IsClient() && playerIndex != m_PlayerID)
    {
        NetworkError(*this,
                     Format("A client can only destroy his own player objects, %d is a remote player", playerIndex));
        return;
    }
    NetworkInfo(*this, Format("Destroying objects belonging to player %d", playerIndex));
    // Snapshots: each destruction unlinks its view while the walk goes on.
    int destroyed = 0;
    for (const std::vector<NetworkView*>* list : {&m_SyncViews, &m_NonSyncViews})
    {
        const std::vector<NetworkView*> views = *list;
        for (NetworkView* view : views)
            if (m_NetworkViewIDAllocator.FindOwner(view->GetViewID().m_ID, view->GetViewID().m_Type) == playerIndex)
            {
                DestroyView(view->GetViewID());
                ++destroyed;
            }
    }
    // Finding nothing is no error: a player may own no views, so this is an ordinary log line.
    if (destroyed == 0)
        ReportLogMessage(Format("No objects for the given player ID were deleted %d", playerIndex), 0, "", 0,
                         kLogModeLog);
}
