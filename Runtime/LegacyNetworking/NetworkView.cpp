/*
 * Keeps one observed component in step between peers by packing its state into messages and
 * applying the states that arrive. Observe is the shared core: the same sequence of pack calls
 * writes or reads, depending on the packer. SendState sorts the players into those still owed an
 * initial state and those due an update, builds each message with Serialize and hands it to
 * SendTo; ReceiveState runs an incoming state through Observe. With reliable deltas each end keeps
 * the last state as the base of the next, so the initial state must come first and no update may
 * be lost or reordered. Scope and initial-state flags are kept by player slot, not by player
 * index.
 */
#include "Runtime/LegacyNetworking/NetworkView.h"

#include <algorithm>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Runtime/LegacyNetworking/ScriptStateObserver.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/Serialization/Networking/BitstreamPacker.h"
#include "Runtime/Objects/Managers/IAnimationStateNetworkProvider.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(NetworkView)

namespace
{
// The transform observer's maximum deltas.
const float kPositionDelta = 0.00001f;
const float kRotationDelta = 0.0001f;
const float kScaleDelta = 0.00001f;
// The animation observer's, for each state's weight and time.
const float kAnimationDelta = 0.01f;

// Only ever lengthens: existing entries keep their values and new ones get the given value. A list
// of 2 grown to 5 with true gains three true entries.
void GrowTo(std::vector<bool>& bits, size_t size, bool value)
{
    if (bits.size() < size)
        bits.resize(size, value);
}
} // namespace

NetworkView::NetworkView(MemLabel label) : Behaviour(label) {}

// The manager holds plain pointers to its views, so the view must leave both of its lists before
// the memory goes.
NetworkView::~NetworkView()
{
    if (m_Manager)
    {
        m_Manager->RemoveView(this);
        m_Manager->RemoveFromAllViews(this);
    }
}

// These three fields are what a saved view keeps. Group, scope, owner address and the sent and
// received states exist only at run time.
template <class TransferFunction> void NetworkView::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
    transfer.Transfer(m_Observed, "m_Observed");
    transfer.Transfer(m_ViewID, "m_ViewID");
}

NORVO_IMPLEMENT_TRANSFER(NetworkView)

void NetworkView::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Runs only until a manager is found, so a view that awakes again is not entered twice among
    // all views. AddToManager does nothing while m_Manager is null.
    if (!m_Manager)
    {
        m_Manager = GetNetworkManager();
        if (m_Manager)
            m_Manager->AddToAllViews(this);
    }
    Super::AwakeFromLoad(mode);
    // Outside play a view placed in a scene gets a scene id of its own (in play, ids come with the level).
    Norvo::GameObject* gameObject = GetGameObject();
    if (m_Manager && gameObject && gameObject->IsActive() && !IsPlayModeActive())
    {
        // A view without an id takes the next free scene id. One that has an id lets the manager
        // check it, and the manager's answer replaces it.
        if (m_ViewID == NetworkViewID::GetUnassigned())
        {
            NetworkInfo(*m_Manager, "Allocating scene view ID to new object");
            m_ViewID = m_Manager->NextSceneViewID();
        }
        else
            m_ViewID = m_Manager->ValidateSceneViewID(m_ViewID, this);
    }
    // A view loaded with its scene carries the level prefix in force.
    if ((mode & 1) && m_ViewID.m_Type == NetworkViewID::kSceneID && m_Manager)
        m_ViewID.levelPrefix = static_cast<uint32_t>(m_Manager->GetLevelPrefix());
}

// Falls back to the transform of the view's own object when nothing is observed. An existing
// choice is kept, and without a game object the field stays empty.
void NetworkView::ResetToDefaults()
{
    if (m_Observed.Get() == nullptr)
        if (Norvo::GameObject* gameObject = GetGameObject())
            m_Observed = PPtr<Norvo::Component>(gameObject->GetTransform());
}

// A view whose synchronization is off is added too, but with the flag false. The flag is worked
// out at this moment from the mode, and m_InSyncList remembers what the manager was told.
void NetworkView::AddToManager()
{
    if (!m_Manager)
        return;
    m_InSyncList = m_StateSynchronization != kSyncOff;
    m_Manager->AddView(this, m_InSyncList);
    m_Listed = true;
}

// Undoes AddToManager only: the entry among all views, made in AwakeFromLoad, lasts until the
// destructor.
void NetworkView::RemoveFromManager()
{
    if (m_Manager)
        m_Manager->RemoveView(this);
    m_Listed = false;
}

Norvo::Component* NetworkView::GetObserved() const
{
    return m_Observed.Get();
}

void NetworkView::SetObserved(Norvo::Component* observed)
{
    m_Observed = PPtr<Norvo::Component>(observed);
}

// Changes the id together with what depends on it, the owner's address and the length of the scope
// list. Without a manager neither can be worked out, so only the id is stored.
void NetworkView::SetViewID(const NetworkViewID& viewID)
{
    if (!m_Manager)
    {
        m_ViewID = viewID;
        return;
    }
    NetworkLog(*m_Manager, Format("Assigning a view ID: old view ID '%s', new view ID '%s'\n",
                                  m_ViewID.ToString().c_str(), viewID.ToString().c_str()));
    // The owner is derived from the new id, as m_ViewID still holds the old one until the end. A
    // client knows no address for a view that is not its own and stores zeros; the server looks up
    // the owning player's.
    if (m_Manager->IsViewMine(viewID))
        m_OwnerAddress = m_Manager->GetLocalAddress();
    else if (m_Manager->IsServer())
        m_OwnerAddress = m_Manager->GetPlayerAddress(m_Manager->GetViewOwner(viewID));
    else
        m_OwnerAddress = NetAddress{0, 0};
    // Gives the scope list one entry for each player slot. Existing entries keep their value and
    // new ones are in scope: with 3 slots, a list of one false becomes false, true, true. With no
    // slots the swap also releases the storage, which clear() need not do.
    const size_t slots = m_Manager->GetPlayerSlotCount();
    if (slots == 0)
        std::vector<bool>().swap(m_Scope);
    else
        m_Scope.resize(slots, true);
    m_ViewID = viewID;
}

void NetworkView::SetGroup(int group)
{
    // The cast lets one comparison reject both ends, since -1 becomes 4294967295. SendState shifts
    // a 32-bit mask by the group, so a value outside 0 to 31 must not be stored.
    if (static_cast<unsigned>(group) >= 32u)
    {
        ReportLogMessage("Groups must be between 0 and 31.", 0, "", 0, kLogModeError, GetInstanceID());
        return;
    }
    m_Group = group;
}

// Sets whether one player gets this view's state. The player index is turned into the slot that
// the scope list is kept by; an unknown player, or one without a slot, is reported and changes
// nothing.
bool NetworkView::SetScope(int playerIndex, bool relevant)
{
    const NetworkPlayerRecord* record = m_Manager ? m_Manager->FindPlayerByIndex(playerIndex) : nullptr;
    if (!record || record->slot < 0)
    {
        ReportLogMessage(Format("Player index %d not found when setting scope in network view %s", playerIndex,
                                m_ViewID.ToString().c_str()),
                         0, "", 0, kLogModeError, GetInstanceID());
        return false;
    }
    const size_t slot = static_cast<size_t>(record->slot);
    // Taken before the list grows, as it only chooses the log text. Slots passed over by the
    // growth are in scope: taking slot 3 out of an empty list leaves 0 to 2 in.
    const bool grew = slot >= m_Scope.size();
    GrowTo(m_Scope, slot + 1, true);
    m_Scope[slot] = relevant;
    NetworkInfo(*m_Manager,
                Format(grew ? "New scope index %d is now %s scope for %s" : "Scope index %d is now %s scope for %s",
                       record->slot, relevant ? "in" : "out of", m_ViewID.ToString().c_str()));
    return true;
}

// A player is in scope until SetScope says otherwise. A negative slot, a record that has none, is
// in scope too, and a slot beyond the list extends it, which is why this query is not const.
bool NetworkView::IsInScope(int slot)
{
    if (slot < 0)
        return true;
    if (static_cast<size_t>(slot) < m_Scope.size())
        return m_Scope[static_cast<size_t>(slot)];
    GrowTo(m_Scope, static_cast<size_t>(slot) + 1, true);
    return true;
}

// Slots skipped when the list grows are marked as not sent, so their players are still owed an
// initial state. A negative slot has no flag to set and is ignored.
void NetworkView::SetInitialStateSent(int slot, bool sent)
{
    if (slot < 0)
        return;
    const size_t index = static_cast<size_t>(slot);
    if (index < m_InitialStateSent.size())
    {
        if (m_Manager)
            NetworkInfo(*m_Manager, Format("Initial state being sent to index %d", slot));
    }
    else
        GrowTo(m_InitialStateSent, index + 1, false);
    m_InitialStateSent[index] = sent;
}

// Gives the slot's new holder a fresh start: an initial state is owed and the view is in scope.
// Both flags are written outright because GrowTo leaves an existing entry alone, and with it the
// values of an earlier holder.
void NetworkView::OnPlayerSlotAllocated(int slot)
{
    SetInitialStateSent(slot, false);
    GrowTo(m_Scope, static_cast<size_t>(slot) + 1, true);
    m_Scope[static_cast<size_t>(slot)] = true;
}

// Forgets which players have had an initial state, so that each is sent one again. The owner's
// port is kept while the rest of its address is zeroed; the scope list is not touched.
void NetworkView::ResetNetworkState()
{
    std::vector<bool>().swap(m_InitialStateSent);
    m_OwnerAddress = NetAddress{0, m_OwnerAddress.port};
}

// Packs or unpacks the observed component, as the packer's direction decides. The order and kind
// of the pack calls are the message format, so a change to them must reach both ends together. The
// result tells whether the state changed, which SendState uses to skip needless updates; supported
// turns false only when no branch takes the component.
bool NetworkView::Observe(BitstreamPacker& packer, bool& supported, const NetworkMessageInfo& info)
{
    supported = true;
    Norvo::Component* observed = m_Observed.Get();
    const int classID = observed ? observed->GetClassID() : 0;
    if (observed && Object::IsDerivedFromClassID(classID, ClassID::kRigidbody))
    {
        IPhysics* physics = GetIPhysics();
        RigidbodyNetworkState state;
        // Without physics, or when the body's state cannot be had, nothing is packed. supported
        // stays true, so callers do not report the class as one that cannot be synchronized.
        if (!physics || !physics->GetRigidbodyNetworkState(*observed, state))
            return false;
        // Both velocities share the position's delta; only the rotation has its own.
        packer.PackVector3(state.position, kPositionDelta);
        packer.PackQuaternion(state.rotation, kRotationDelta);
        packer.PackVector3(state.velocity, kPositionDelta);
        packer.PackVector3(state.angularVelocity, kPositionDelta);
        if (packer.IsReading())
            physics->SetRigidbodyNetworkState(*observed, state);
        return packer.HasChanged();
    }
    if (observed && Object::IsDerivedFromClassID(classID, ClassID::kTransform))
    {
        // Local values are packed, so the object lands in the same place on both ends only if its
        // parents agree there.
        Transform* transform = static_cast<Transform*>(observed);
        Vector3f position = transform->GetLocalPosition();
        Quaternionf rotation = transform->GetLocalRotation();
        Vector3f scale = transform->GetLocalScale();
        packer.PackVector3(position, kPositionDelta);
        packer.PackQuaternion(rotation, kRotationDelta);
        packer.PackVector3(scale, kScaleDelta);
        if (packer.IsReading())
            transform->SetLocalTRS(rotation, position, scale);
        return packer.HasChanged();
    }
    if (observed && Object::IsDerivedFromClassID(classID, ClassID::kAnimation))
    {
        // Without the animation module nothing is packed and nothing changed.
        IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
        if (!provider)
            return false;
        static std::vector<NetworkStateRecord> states;
        // Kept between calls to reuse its storage, the list is reset to default records each time.
        // max keeps a negative count from turning into an enormous size_t.
        states.assign(static_cast<size_t>(std::max(0, provider->CountStates(*observed))), NetworkStateRecord());
        provider->ReadStates(*observed, states.data(), static_cast<int>(states.size()));
        // The number of states is not packed: each end walks its own list, so both need the same
        // states in the same order or the reader falls out of step with the stream.
        for (NetworkStateRecord& state : states)
        {
            // PackBool works on a bool, so the record's flag is converted before and written back
            // as 1 or 0 after, in either direction.
            bool enabled = state.enabled != 0;
            packer.PackBool(enabled);
            state.enabled = enabled ? 1 : 0;
            packer.PackFloat(state.weight, kAnimationDelta);
            packer.PackFloat(state.time, kAnimationDelta);
        }
        if (packer.IsReading())
            provider->WriteStates(*observed, states.data(), static_cast<int>(states.size()));
        return packer.HasChanged();
    }
    if (observed && Object::IsDerivedFromClassID(classID, ClassID::kMonoBehaviour))
        return SerializeScriptState(*static_cast<MonoBehaviour*>(observed), packer, m_ViewID, info.timestamp,
                                    info.sender);
    // Reached when nothing is observed or the component is of no class handled above. The caller
    // does the reporting, as sender and receiver word it differently.
    supported = false;
    return false;
}

// Builds a complete state message in stream and, with delta, leaves the packed state in next as
// the base for a later call. Returns whether the state differs from previous; the caller decides
// whether an unchanged one is sent.
bool NetworkView::Serialize(BitStream& stream, int messageId, const std::vector<uint8_t>& previous,
                            std::vector<uint8_t>& next, bool delta)
{
    stream.Reset();
    // A client's wrapper is this one byte, as its messages all go to its server. The server's
    // wrapper names a target as well, so SendTo adds it for each target.
    if (m_Manager->IsClient() && m_Manager->GetUseProxy())
        stream.WriteUInt8(kNetworkProxyClientWrapper);
    // One byte of marker and eight of time put the message id 9 bytes further on.
    // ReceiveRelayedMessage relies on this: it finds the inner message at 7 and the id at 7 + 9 =
    // 16.
    stream.WriteUInt8(kNetTimestamp);
    stream.WriteUInt64(NetPeer::GetTime());
    stream.WriteUInt8(static_cast<uint8_t>(messageId));
    m_ViewID.Write(stream);
    next.clear();
    next.reserve(previous.size());
    // Only the delta packer is given the previous state and next; otherwise the state is packed on
    // its own and next stays empty.
    BitstreamPacker packer = delta ? BitstreamPacker(&stream, &next, previous.data(), previous.size(), false)
                                   : BitstreamPacker(&stream, false);
    bool supported = true;
    // A sending script sees no time stamp and no sender.
    NetworkMessageInfo sending;
    sending.viewID = m_ViewID;
    const bool changed = Observe(packer, supported, sending);
    if (!supported)
    {
        Norvo::Component* observed = m_Observed.Get();
        ReportLogMessage(Format("Network View synchronization of  %s is not supported. Pack the state manually from a "
                                "script.",
                                observed ? observed->GetClassName().c_str() : "nothing"),
                         0, "", 0, kLogModeError, GetInstanceID());
    }
    return changed;
}

// Sends one finished message to a list of targets, where proxied[i] belongs to targets[i], so both
// lists must have the same length. initial affects only the wording of the log.
void NetworkView::SendTo(const std::vector<NetAddress>& targets, const std::vector<bool>& proxied,
                         const BitStream& message, int reliability, bool initial)
{
    NetPeer& peer = m_Manager->GetPeer();
    // Targets reached directly go to the peer together, a run of them at a time between those reached
    // through the proxy, so that the message's bytes are queued once for all of them.
    size_t i = 0;
    while (i < targets.size())
    {
        if (proxied[i])
        {
            // The proxy's wrapper: 134, the target's inverted address and port, then the state message.
            BitStream wrapper;
            wrapper.WriteUInt8(kNetworkProxyServerWrapper);
            targets[i].Write(wrapper);
            wrapper.WriteBytes(message.GetData(), message.GetNumberOfBytesUsed());
            NetworkLog(*m_Manager,
                       Format(initial ? "Sending initial state relay message through proxy, destination is %s"
                                      : "Sending state update relay message through proxy, destination is %s",
                              targets[i].ToString().c_str()));
            if (!peer.Send(wrapper, kNetHighPriority, reliability, 0, m_Manager->GetProxyAddress()))
                NetworkError(*m_Manager,
                             initial ? "Failed to send relayed initial update" : "Failed to send relayed state update");
            ++i;
            continue;
        }
        // Extends the run up to the next proxied target. With proxied as no, no, yes, no, targets
        // 0 and 1 go in one send, 2 goes wrapped, and 3 goes in a send of its own.
        size_t end = i + 1;
        while (end < targets.size() && !proxied[end])
            ++end;
        const size_t sent = peer.Send(message, kNetHighPriority, reliability, 0, &targets[i], end - i);
        // Send answers how many targets it took; an error is logged for each of the others.
        for (size_t failed = sent; failed < end - i; ++failed)
            NetworkError(*m_Manager, initial ? "Failed to send initial update" : "Failed to send state update");
        i = end;
    }
}

// Sends the view's state to the players it concerns. On the server, broadcast means everyone
// except address, and without it address is the only target; the player's mask must also hold the
// view's group. A client ignores both arguments and the mask and sends to its listed players,
// subject to scope.
void NetworkView::SendState(const NetAddress& address, bool broadcast)
{
    if (!m_Manager || m_StateSynchronization == kSyncOff)
        return;
    // Kept from call to call (main thread only): the state tick sends every view, so nothing here may
    // allocate once the buffers have grown.
    static std::vector<NetAddress> updates, initials;
    static std::vector<bool> updatesProxied, initialsProxied;
    static BitStream message;
    updates.clear();
    initials.clear();
    updatesProxied.clear();
    initialsProxied.clear();
    // Nothing in the walk changes the players: no script runs and no message is handled.
    const bool client = m_Manager->IsClient();
    for (const NetworkPlayerRecord& record : m_Manager->GetPlayers())
    {
        const bool candidate = client || ((broadcast ? record.address != address : record.address == address) &&
                                          (record.sendingMask >> m_Group & 1u) != 0);
        if (!candidate || !IsInScope(record.slot))
            continue;
        const size_t slot = static_cast<size_t>(record.slot < 0 ? 0 : record.slot);
        // A player whose flag is set already has a base state and gets an update. Anyone else gets
        // an initial state first.
        if (slot < m_InitialStateSent.size() && m_InitialStateSent[slot])
        {
            updates.push_back(record.address);
            updatesProxied.push_back(record.proxied);
        }
        else
        {
            initials.push_back(record.address);
            initialsProxied.push_back(record.proxied);
            // Marked at once, as the initial message below is sent whatever Serialize returns.
            SetInitialStateSent(record.slot, true);
        }
    }
    const bool reliableDelta = m_StateSynchronization == kSyncReliableDelta;
    // Asked before the texts are built, so that a normal tick does not pay for formatting them.
    const bool logged = m_Manager->GetDebugLevel() > 1;
    // With no one to update, the component is not packed and its script does not run. When nothing
    // changed, m_LastSentState is left alone, so the next comparison is still made against what
    // the receivers were last sent.
    if (!updates.empty() && Serialize(message, kNetworkStateUpdate, m_LastSentState, m_NextState, reliableDelta))
    {
        // A delta makes sense only on top of the one before it, so it must arrive reliably and in
        // order. Without deltas each message carries the whole state, so a lost one is made good
        // by the next.
        SendTo(updates, updatesProxied, message, reliableDelta ? kNetReliableOrdered : kNetUnreliableSequenced, false);
        if (logged)
            NetworkLog(*m_Manager, Format("Sending generic state update, broadcast %s, view ID '%s'\n",
                                          broadcast ? "on" : "off", m_ViewID.ToString().c_str()));
        m_LastSentState.swap(m_NextState);
    }
    if (!initials.empty())
    {
        // Against an empty previous state: values equal to zero cost one bit each.
        static const std::vector<uint8_t> empty;
        // The result is ignored on purpose: even a state with nothing but zeros must go out,
        // because with reliable deltas ReceiveState drops updates until an initial state has come.
        Serialize(message, kNetworkInitialState, empty, m_NextState, reliableDelta);
        SendTo(initials, initialsProxied, message, kNetReliableOrdered, true);
        if (logged)
            NetworkLog(*m_Manager, Format("Sending generic initial state update, broadcast %s, view ID '%s'\n",
                                          broadcast ? "on" : "off", m_ViewID.ToString().c_str()));
        // The initial state becomes the base of the next update, matching what its receivers now
        // hold.
        m_LastSentState.swap(m_NextState);
    }
}

// Applies one state message to the observed component. The stream must already stand at the packed
// state, past the message id and view ID, as nothing of the header is read here.
void NetworkView::ReceiveState(BitStream& stream, const NetworkMessageInfo& info, int messageId)
{
    const bool reliableDelta = m_StateSynchronization == kSyncReliableDelta;
    // An initial state was packed against an empty base, so the last received state is cleared to
    // match. A delta update that comes before it has no base to build on and is dropped; without
    // deltas an update stands on its own and is accepted.
    if (messageId == kNetworkInitialState)
    {
        m_InitialStateReceived = true;
        m_LastReceivedState.clear();
    }
    else if (reliableDelta && !m_InitialStateReceived)
    {
        ReportPeerLogMessage(
            Format("Received state update for view ID %s but no initial state has ever been sent. Ignoring "
                   "message.\n",
                   m_ViewID.ToString().c_str()),
            kLogModeError, GetInstanceID());
        return;
    }
    std::vector<uint8_t> next;
    if (reliableDelta)
        next.assign(m_LastReceivedState.size(), 0);
    // The message does not say how it was packed: the packer is chosen by this view's own mode, so
    // both ends must use the same synchronization setting.
    BitstreamPacker packer =
        reliableDelta ? BitstreamPacker(&stream, &next, m_LastReceivedState.data(), m_LastReceivedState.size(), true)
                      : BitstreamPacker(&stream, true);
    // Tested before Observe, which would answer that a missing component is unsupported; that is
    // reported as an error, while a vanished object is merely logged.
    if (!m_Observed.Get())
        ReportPeerLogMessage(
            "Receiving state for an object whose network view exists but the observed object no longer "
            "exists",
            kLogModeLog, GetInstanceID());
    else
    {
        bool supported = true;
        Observe(packer, supported, info);
        if (!supported)
            ReportPeerLogMessage("Network View synchronization error. Received packet but the observed class is not "
                                 "supported as a synchronization type",
                                 kLogModeError, GetInstanceID());
    }
    if (m_Manager && m_Manager->GetDebugLevel() > 1)
        NetworkLog(*m_Manager, Format("Received state update for view ID %s\n", m_ViewID.ToString().c_str()));
    // What was just read becomes the base for the next delta. Without deltas next is empty, and so
    // is the stored state afterwards.
    m_LastReceivedState.swap(next);
}
