#pragma once
// The global network manager (class id 149, "NetworkManager", manager slot 13): owns the game's one
// networking peer, starts it as a server or connects it as a client, drains its packets once a frame
// and dispatches them by message id, keeps the players and tells scripts about connection events.
//
//     NetworkManager& network = *GetNetworkManager();
//     network.InitializeServer(8, 25000, false);   // 0, then "OnServerInitialized" with 0
//     ...                                           // the player loop calls NetworkUpdate each frame
//     network.Disconnect(200, true);
//
// A message is taken only from whom may send it: a server's init only from the server this peer
// connected to, a client's init once per connection and only on a server, calls only from players (or a
// client's server); what the server keeps and handles for its peers is bounded (NetworkLimits.h).
//
// Main thread only; the peer runs its own service thread (NetPeer.h).
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NatPunchthroughClient.h"
#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetRpcFormat.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/LegacyNetworking/BufferedRPC.h"
#include "Runtime/LegacyNetworking/NetworkLimits.h"
#include "Runtime/LegacyNetworking/NetworkPlayerRecord.h"
#include "Runtime/LegacyNetworking/NetworkPrefabTable.h"
#include "Runtime/LegacyNetworking/NetworkViewIDAllocator.h"
#include "Runtime/Objects/Managers/GameManager.h"

// The outside services' default endpoints: each address whose IP is unset is resolved from the host
// when first needed; the port stays.
const char* const kDefaultServiceHost = "localhost";
const uint16_t kDefaultFacilitatorPort = 50005;
const uint16_t kDefaultConnTesterPort = 10737;
const uint16_t kDefaultProxyPort = 10746;

class ConnectivityTester;
class NetPeer;
class NetworkView;
class PingTime;
struct InterfaceListSource;
struct Quaternionf;
struct Vector3f;
struct NetPacket;

class NetworkManager : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(NetworkManager, ClassID::kNetworkManager, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit NetworkManager(MemLabel label);
    ~NetworkManager() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void NetworkUpdate() override;
    // Only while the application's quit request is set: disconnects and restores the defaults.
    void NetworkOnApplicationQuit() override;

    // timeoutMs: how long the goodbyes may take.
    void Disconnect(int timeoutMs, bool resetSecurity);

    // Start and connect; each answers a connection-error code (NetworkConnectionError).
    int InitializeServer(int connections, int listenPort, bool useNat);
    int ConnectToSingleIP(const std::string& address, int remotePort, int localPort, const std::string& password);
    int ConnectToIPs(const std::vector<std::string>& addresses, int remotePort, int localPort,
                     const std::string& password);
    // The peer is started already.
    int ConnectToAddress(const std::string& address, int remotePort, const std::string& password);
    void InitializeSecurity();

    // NAT punch-through through the facilitator, and the connection tester.
    void SetUseNat(bool on);
    bool GetUseNat() const { return m_UseNat; }
    int ConnectToGuid(const NetGuid& guid, int localPort, const std::string& password);
    // Resolved to the default host first when its IP is unset.
    NetAddress GetFacilitatorAddress();
    void SetFacilitatorAddress(const NetAddress& address) { m_FacilitatorAddress = address; }
    const NetAddress& GetConnTesterAddress() const { return m_ConnTesterAddress; }
    void SetConnTesterAddress(const NetAddress& address);
    // A redirect of the master server: the connection to the old facilitator closes and its address is
    // kept, so that its goodbye is not taken for a player's.
    void ChangeFacilitatorAddress(const NetAddress& address);
    // The master server that redirected us; a server ignores its disconnects.
    void SetMasterPeerAddress(const NetAddress& address) { m_FormerMasterServerAddress = address; }

    // The proxy server: a server or client that uses it is reached through its relay.
    bool GetUseProxy() const { return m_UseProxy; }
    void SetUseProxy(bool on) { m_UseProxy = on; }
    // Not resolved: an unset IP stays 0 until the proxy is needed.
    const NetAddress& GetProxyAddress() const { return m_ProxyAddress; }
    void SetProxyAddress(const NetAddress& address) { m_ProxyAddress = address; }
    const std::string& GetProxyPassword() const { return m_ProxyPassword; }
    void SetProxyPassword(const std::string& password) { m_ProxyPassword = password; }
    // The port the proxy relays for this server; 0 until it answered.
    uint16_t GetRelayPort() const { return m_RelayPort; }

    // The last status when known and not forced; otherwise starts a test (ConnectivityTester.h).
    int TestConnection(bool natTest, bool forceTest);
    // The interface list the public-address check reads; for tests (null restores the system's).
    void SetInterfaceListSource(const InterfaceListSource* source);

    // NetworkUpdate's send step: every synchronised view's state when the send interval has passed.
    void StateTick();
    // The dispatch of one packet (the current packet) by its message id.
    void ProcessPacket(int messageId);

    // Players (server side of the handshake, client side of the server's init, departures).
    void RegisterNewPlayer(const NetAddress& proxiedAddress);
    void ReceiveServerInit();
    void PlayerDisconnected(const NetAddress& address);
    int AllocatePlayerSlot();
    // Routes a state message held in the scratch stream that came from the address.
    void ReceiveStateUpdate(const NetAddress& address);

    // Remote procedure calls: sending by mode (bits 0-1 the target: 0 server, 1 others, 2 all, 3 one player;
    // bit 2 buffered), the server's relay of arriving calls, and its buffer for players who join later.
    // False when the call was refused (a buffered call over the buffer's bounds).
    bool SendRPC(const char* name, int mode, const BitStream& parameters, const NetworkViewID& viewID, int group);
    void SendRPCToPlayer(const char* name, const NetworkPlayerRecord& record, const BitStream& parameters, int group);
    // timestamp null: none. origin: the player a relayed call comes from, told to the receivers; null when
    // the call is this peer's own.
    void BroadcastRPC(const char* name, const BitStream& parameters, int priority, const NetAddress& excluded,
                      const uint64_t* timestamp, int group, const int32_t* origin = nullptr);
    // False when a buffered call was refused for the buffer's bounds (then it was not relayed either).
    bool RelayRPC(const char* name, int mode, const NetworkViewID& viewID, int group, uint64_t timestamp,
                  const NetAddress& sender, const BitStream& parameters);
    void RelayRPCToPlayer(const char* name, const BitStream& parameters, int index, int origin = -1);
    // False, with an error, when the buffer is at one of its bounds for the player.
    bool CanBufferRPC(int playerIndex) const;
    void AddBufferedRPC(const char* name, int playerIndex, const NetworkViewID& viewID, int group,
                        const BitStream& parameters);
    // The player a call comes from: on a client, the origin the server's relay names; otherwise the
    // player of the sender's address (-1 none).
    int SenderIndexOf(const NetRpcCall& call) const;
    void SendBufferedRPCs(const NetworkPlayerRecord& record);
    // index -1: any player; an unassigned view id: any view; bit g of the mask: calls of group g.
    void RemoveRPCs(int index, const NetworkViewID& viewID, uint32_t groupMask);
    void RegisterRPC(const char* name, NetRpcHandler handler);
    const std::vector<BufferedRPC>& GetBufferedRPCs() const { return m_RPCBuffer; }

    // Network views: each enabled view is in the synchronised or the unsynchronised list; every awake view
    // is in the list of all views. The views add and remove themselves.
    void AddView(NetworkView* view, bool synchronised);
    void RemoveView(NetworkView* view);
    void AddToAllViews(NetworkView* view);
    void RemoveFromAllViews(NetworkView* view);
    // The first view with the id, synchronised ones first; none logs an error.
    NetworkView* FindView(const NetworkViewID& viewID) const;
    bool IsViewMine(const NetworkViewID& viewID) const;
    // Scene ids for views made outside play: one above the largest scene id of every view (level prefix
    // 0), and the repair of an id that is no scene id with a number or that another view carries.
    NetworkViewID NextSceneViewID() const;
    NetworkViewID ValidateSceneViewID(const NetworkViewID& viewID, const NetworkView* view) const;
    int GetViewOwner(const NetworkViewID& viewID) const;
    // The next id of this peer's batches (unassigned, with an error, when none is left); asks the server for
    // more batches (a server takes them itself) when the stock falls below the minimum.
    NetworkViewID AllocateViewID();
    // Instantiates a listed prefab (a game object or one of its components) here and on every peer, its views
    // given ids of this peer's batches; the server buffers the call for later players. The clone, or null.
    Object* Instantiate(Object& prefab, const Vector3f& position, const Quaternionf& rotation, int group);
    // The receiving side: the stream holds the instantiation's parameters from its start.
    // senderIndex: the player the instantiation comes from (-1: this peer or nobody known).
    Object* InstantiateFromStream(BitStream& stream, int senderIndex, uint64_t timestamp);
    // Destroys the view's game object here and on every peer. A client may destroy only its own players'
    // objects; scene views belong to the server.
    void DestroyView(const NetworkViewID& viewID);
    void DestroyPlayerObjects(int playerIndex);
    size_t GetPlayerSlotCount() const { return m_UsedPlayerSlots.size(); }
    const std::vector<NetworkView*>& GetSynchronisedViews() const { return m_SyncViews; }

    int FindPlayerIndex(const NetAddress& address) const;
    NetworkPlayerRecord* FindPlayerByAddress(const NetAddress& address);
    NetworkPlayerRecord* FindPlayerByIndex(int index);
    NetAddress GetPlayerAddress(int index) const;
    const std::vector<NetworkPlayerRecord>& GetPlayers() const { return m_Players; }
    void CopyPlayerIndices(std::vector<int>& out) const;

    bool IsReceivingEnabled(const NetAddress& address, int group) const;
    bool IsSendingEnabled(const NetAddress& address, int group) const;
    void SetReceivingEnabled(int player, int group, bool enabled);
    void SetSendingSpecific(int player, int group, bool enabled);
    void SetSendingGlobal(int group, bool enabled);
    bool IsSendingGroupEnabled(int group) const;

    std::string GetPlayerIPAddress(int player) const;
    int GetPlayerPort(int player) const;
    std::string GetPlayerGUID(int player) const;
    std::string GetExternalIP() const;
    int GetExternalPort() const;
    int GetLocalPort() const;
    std::string GetLocalGUID() const;
    int GetLastPing(int player) const;
    int GetAveragePing(int player) const { return GetLastPing(player); }
    // A script's ping: retained, then pinged on the ping worker, one at a time in the order queued.
    void QueuePing(PingTime* ping);
    // NetworkUpdate's ping step: the next queued ping starts once the worker is idle.
    void StartNextPing();
    // Joins a running ping and releases every queued one (quit and destruction).
    void StopPingWorker();
    void CloseConnection(int player, bool sendNotification);

    // Settings and state.
    NetPeer& GetPeer() { return *m_Peer; }
    int GetPeerType() const { return m_PeerType; }
    bool IsServer() const { return m_PeerType == kNetworkServer; }
    bool IsClient() const { return m_PeerType == kNetworkClient; }
    int GetPlayerIndex() const { return m_PlayerID; }
    int GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int level) { m_DebugLevel = level; }
    float GetSendRate() const { return m_Sendrate; }
    void SetSendRate(float rate) { m_Sendrate = rate; }
    bool IsMessageQueueRunning() const { return m_MessageQueueRunning; }
    void SetMessageQueueRunning(bool running) { m_MessageQueueRunning = running; }
    int GetMinimumAllocatableViewIDs() const { return m_MinimumAllocatableViewIDs; }
    void SetMinimumAllocatableViewIDs(int minimum);
    int GetMaxConnections() const { return m_MaxConnections; }
    // -1: the current number of players.
    void SetMaxConnections(int connections);
    std::string GetIncomingPassword() const;
    void SetIncomingPassword(const std::string& password);
    bool HasIncomingPassword() const { return !GetIncomingPassword().empty(); }
    void SetLevelPrefix(int prefix) { m_LevelPrefix = prefix; }
    int GetLevelPrefix() const { return m_LevelPrefix; }
    uint64_t GetTimestamp() const;
    NetAddress GetLocalAddress() const;
    const NetAddress& GetServerAddress() const { return m_ServerAddress; }
    NetworkViewIDAllocator& GetViewIDAllocator() { return m_NetworkViewIDAllocator; }
    const NetPacket* GetCurrentPacket() const { return m_Packet; }
    BitStream& GetScratchStream() { return m_ScratchStream; }
    float GetLastStateSendTime() const { return m_LastSendTime; }
    uint32_t GetGlobalSendingMask() const { return m_SendingEnabled; }
    NetworkPrefabTable& GetPrefabTable() { return m_Prefabs; }
    const NetworkLimits& GetLimits() const { return m_Limits; }
    void SetLimits(const NetworkLimits& limits);
    // Whether a line caused by the current packet may still be logged this second (always true outside
    // the dispatch of a packet).
    bool AllowPeerLogLine() const;
    // The same for a line about the peer at the address.
    bool AllowLogLineOf(const NetAddress& peer) const;

  private:
    bool HandleServicePacket(int messageId);
    // The proxy's messages (connected, its answer to the server init, relayed messages, its goodbye).
    bool HandleProxyPacket(int messageId);
    void SendProxiedClientInit();
    void ReceiveProxyServerInit();
    void ReceiveRelayedMessage();
    void RefuseProxiedClient(const NetAddress& client);
    bool IsIgnoredDisconnect(const NetAddress& sender) const;
    // Index -2 names this server as reached through the proxy, only on a server that uses it.
    bool IsProxiedServerIndex(int player) const;
    void ResolveFacilitator();
    void ResolveProxy();
    void SendClientInit();
    void ReceiveRemoveRPCs();
    void RegisterViewIDBatchRPCs();
    void RegisterDestroyRPC();
    void RegisterInstantiateRPC();
    // The kit's call at `target`, through the proxy (wrapper id proxyMessageId) when proxied.
    bool SendRPCTo(const char* name, const BitStream& parameters, const NetAddress& target, const uint64_t* timestamp,
                   bool proxied, uint8_t proxyMessageId, const int32_t* origin = nullptr);
    void HandleDisconnect(int messageId);
    // Drops the current packet as one its sender may not send; said once per sender.
    void RefuseForged(const char* what);
    bool MayTakeServerInit() const;
    bool MayTakeCall() const;
    void FailToConnect(int code);
    std::string SenderText() const;
    // The bounds on what one peer may cost the server (NetworkLimits): charges a client what handling one
    // of its messages cost, closes the connections that stayed without a client init, and lets a peer go
    // with a line in its log budget (a player leaves as by a goodbye).
    void ChargePeer(const NetAddress& sender, int64_t microseconds, int64_t now);
    void CloseSilentConnections();
    void LetPeerGo(const NetAddress& peer, const std::string& why);

    bool m_MessageQueueRunning = true;
    float m_Sendrate = 15.0f;
    float m_LastSendTime = -1.0f;
    int m_PeerType = kNetworkDisconnected;
    int m_PlayerID = -1;
    int m_HighestPlayerID = 0;
    int m_MinimumAllocatableViewIDs = 100;
    NetPeer* m_Peer = nullptr; // owned, made by the kit's factory
    NetPacket* m_Packet = nullptr;
    int m_LevelPrefix = 0;
    BitStream m_ScratchStream;
    NetAddress m_ServerAddress;
    std::string m_ServerPassword;
    std::vector<NetworkPlayerRecord> m_Players;
    int m_DebugLevel = 0;
    NetworkViewIDAllocator m_NetworkViewIDAllocator;
    uint32_t m_SendingEnabled = 0;
    bool m_PingThreadPending = false; // waiting for the first pong of ConnectToIPs
    long m_PingConnectTimestamp = 0;  // wall-clock seconds
    std::vector<bool> m_UsedPlayerSlots;
    int m_MaxConnections = 0;
    NetworkPrefabTable m_Prefabs; // "m_AssetToPrefab" and its lookup
    bool m_UseNat = false;
    NatPunchthroughClient m_NatPunchthrough;
    NetAddress m_FacilitatorAddress;
    NetGuid m_ConnectGuid;                      // the server ConnectToGuid punches through to
    ConnectivityTester* m_ConnTester = nullptr; // owned, made on first use
    int m_ConnStatus = -1;
    NetAddress m_ConnTesterAddress;
    const InterfaceListSource* m_Interfaces = nullptr;
    NetAddress m_FormerMasterServerAddress;
    NetAddress m_PreviousFacilitatorAddress;
    NetAddress m_ProxyAddress;
    bool m_UseProxy = false;
    std::string m_ProxyPassword;
    uint16_t m_RelayPort = 0;
    std::vector<BufferedRPC> m_RPCBuffer;   // server only
    std::map<int, int> m_BufferedPerPlayer; // buffered calls by the player index that made them
    NetworkLimits m_Limits;
    std::set<NetAddress> m_ForgedReported; // senders whose forged messages were logged
    struct PeerLogBudget
    {
        uint64_t second = 0;
        int lines = 0;
    };
    mutable std::map<NetAddress, PeerLogBudget> m_PeerLogBudgets;
    struct PeerCost
    {
        int64_t since = 0; // µs of NetworkMicroseconds: the second being charged began
        int64_t spent = 0; // µs of handling in it
    };
    std::map<NetAddress, PeerCost> m_PeerCosts;   // server: by client
    std::map<NetAddress, int64_t> m_AwaitingInit; // server: accepted connections without a client init, since (µs)
    std::vector<NetworkView*> m_SyncViews;
    std::vector<NetworkView*> m_NonSyncViews;
    std::vector<NetworkView*> m_AllViews;
    Thread m_PingWorker;
    std::deque<PingTime*> m_PendingPings; // each holds the worker's reference
};

// The manager whose peer received a remote call (several managers live side by side in tests); null when
// none owns the peer.
NetworkManager* GetNetworkManagerOfPeer(const NetPeer* peer);
// Every network manager alive, in the order they were made.
const std::vector<NetworkManager*>& GetLiveNetworkManagers();

// The manager of slot 13, or null before one is loaded.
NetworkManager* GetNetworkManager();
