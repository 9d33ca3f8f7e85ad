#pragma once
// NetworkView (class id 148, "NetworkView"): gives a game object an identity on every peer. It keeps the
// state of one observed component in step (a transform here: local position, rotation and scale) at the
// network manager's send rate, and it is the addressee of remote procedure calls.
//
// The first state a player gets is an initial state (128, reliable, against an empty previous state);
// later ones are updates (127), sent only when something changed. Mode ("m_StateSynchronization") 0 sends
// nothing, 1 is reliable with delta compression, anything else unreliable without. Per player slot the view
// keeps whether the initial state went out and whether the player is in scope.
//
// The view belongs to the network manager of slot 13 at the time it woke; the manager drives it and the
// view never outlives its lists (it unlinks itself as it goes). Main thread only.
#include <cstdint>
#include <vector>

#include "Platform/NetKit/NetAddress.h"
#include "Runtime/Mono/Serialization/Networking/NetworkViewID.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Behaviour.h"

class BitStream;
class BitstreamPacker;
class NetworkManager;
struct ScriptingArray;

// What an arriving state or call says about itself.
struct NetworkMessageInfo
{
    double timestamp = -1.0; // seconds
    int sender = -1;         // player index; -1 when not in the player table
    NetworkViewID viewID;
};

class NetworkView : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(NetworkView, ClassID::kNetworkView, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    enum StateSynchronization
    {
        kSyncOff = 0,
        kSyncReliableDelta = 1,
        kSyncUnreliable = 2,
    };

    explicit NetworkView(MemLabel label);
    ~NetworkView() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Observes the game object's transform when nothing is observed.
    void ResetToDefaults() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    // Takes the owner's address from the allocation's owner and sizes the scope to the player slots.
    void SetViewID(const NetworkViewID& viewID);
    const NetAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    int GetGroup() const { return m_Group; }
    // 0 to 31; anything else is refused with an error.
    void SetGroup(int group);
    int GetStateSynchronization() const { return m_StateSynchronization; }
    // Stored only: the list the view is in follows on its next AddToManager.
    void SetStateSynchronization(int mode) { m_StateSynchronization = mode; }
    Norvo::Component* GetObserved() const;
    void SetObserved(Norvo::Component* observed);

    // The player's slot in or out of scope; false with an error for a player without a slot.
    bool SetScope(int playerIndex, bool relevant);
    // Out of the array: put in scope.
    bool IsInScope(int slot);
    // A new player slot: no initial state sent yet, in scope.
    void OnPlayerSlotAllocated(int slot);
    // At disconnect: the initial-state flags go and the owner is forgotten; scope stays.
    void ResetNetworkState();

    // Remote procedure calls of a script method by name: mode bits 0-1 the target (0 server, 1 others,
    // 2 all, which runs the method here first), bit 2 buffered; or to one player.
    void RPC(const char* name, int mode, ScriptingArray* arguments);
    void RPCToPlayer(const char* name, int player, ScriptingArray* arguments);
    // Class start-up: scripts' RPC method names reach the network managers.
    static void InitializeClass();
    static void CleanupClass();

    // The state tick's sends: to the player at `address` (broadcast off) or to everyone else.
    void SendState(const NetAddress& address, bool broadcast);
    void SendStateToAllButOwner() { SendState(m_OwnerAddress, true); }
    // The stream stands after the view id of a state message whose id is messageId.
    void ReceiveState(BitStream& stream, const NetworkMessageInfo& info, int messageId);

    NetworkManager* GetManager() const { return m_Manager; }
    // The manager goes before its views: they no longer reach it.
    void ForgetManager() { m_Manager = nullptr; }
    bool HasReceivedInitialState() const { return m_InitialStateReceived; }
    const std::vector<uint8_t>& GetLastSentState() const { return m_LastSentState; }
    const std::vector<uint8_t>& GetLastReceivedState() const { return m_LastReceivedState; }

  private:
    // Writes the whole state message; answers whether the observer saw a change.
    bool Serialize(BitStream& stream, int messageId, const std::vector<uint8_t>& previous, std::vector<uint8_t>& next,
                   bool delta);
    // The observer: packs the observed component's values (both directions). Answers the changed flag.
    bool Observe(BitstreamPacker& packer, bool& supported, const NetworkMessageInfo& info);
    void SendTo(const std::vector<NetAddress>& targets, const std::vector<bool>& proxied, const BitStream& message,
                int reliability, bool initial);
    void SetInitialStateSent(int slot, bool sent);

    NetworkManager* m_Manager = nullptr;
    NetworkViewID m_ViewID;
    PPtr<Norvo::Component> m_Observed;
    NetAddress m_OwnerAddress{0, 0}; // IP 0: no owner known
    int m_Group = 0;
    int m_StateSynchronization = kSyncReliableDelta;
    std::vector<uint8_t> m_LastSentState;
    std::vector<uint8_t> m_LastReceivedState;
    std::vector<uint8_t> m_NextState;     // the state being packed; swapped with the last sent one
    std::vector<bool> m_InitialStateSent; // by player slot
    std::vector<bool> m_Scope;            // by player slot
    bool m_InitialStateReceived = false;
    bool m_InSyncList = false;
    bool m_Listed = false;
};
