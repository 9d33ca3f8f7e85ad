#pragma once
// The master-server interface (class id 155, "MasterServerInterface", manager slot 14): a running
// server announces itself to the master server, a lightweight database with one table per game type
// and a row per host, and any peer fetches the hosts of a game type. Registration travels over the
// network manager's peer, so that the master server sees the host's real address; queries use a peer
// of this manager's own. Results reach scripts as "OnMasterServerEvent" and the two connection
// messages. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/NetKit/LightweightDatabaseClient.h"
#include "Platform/NetKit/NetAddress.h"
#include "Runtime/Objects/Managers/GameManager.h"

class NetPeer;
struct InterfaceListSource;
struct NetPacket;

// One announced host, as a query lists it.
struct HostRecord
{
    int useNat = 0;
    std::string gameType;
    std::string gameName;
    int connectedPlayers = 0;
    int playerLimit = 0;
    std::vector<std::string> IP;
    int port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid;
};

const uint16_t kDefaultMasterServerPort = 23466;

class MasterServerInterface : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(MasterServerInterface, ClassID::kMasterServerInterface, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit MasterServerInterface(MemLabel label);
    ~MasterServerInterface() override;

    void NetworkUpdate() override;
    void NetworkOnApplicationQuit() override;

    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void UnregisterHost();
    void QueryHostList(const std::string& gameType);
    void ClearHostList() { m_HostList.clear(); }
    const std::vector<HostRecord>& PollHostList() const { return m_HostList; }
    // A packet of the network manager's peer from the master server, or (fromQueryPeer) one of the
    // query peer.
    void ProcessPacket(NetPacket& packet, bool fromQueryPeer = false);
    void ShutdownQueryPeer();

    const NetAddress& GetMasterServerAddress() const { return m_MasterServerAddress; }
    void SetMasterServerAddress(const NetAddress& address) { m_MasterServerAddress = address; }
    int GetUpdateRate() const { return m_UpdateRate; }
    void SetUpdateRate(int seconds) { m_UpdateRate = seconds; }
    bool GetDedicatedServer() const { return m_IsDedicatedServer; }
    void SetDedicatedServer(bool dedicated) { m_IsDedicatedServer = dedicated; }
    int GetHostIdentifier() const { return m_HostDatabaseID; }
    bool IsRegistered() const { return m_Registered; }
    NetPeer& GetQueryPeer() { return *m_Peer; }
    // The interface list the host's address cell is made from; for tests (null: the system's).
    void SetInterfaceListSource(const InterfaceListSource* source) { m_Interfaces = source; }

  private:
    bool ConnectedForRegistration(NetPeer& peer) const;
    bool RefreshCells();
    void SendHostUpdate();
    void UpdateRow(const uint32_t* rowId);
    void ReadHostList(NetPacket& packet);
    void ResolveAddress();

    NetPeer* m_Peer; // the query peer, owned
    LightweightDatabaseClient m_QueryClient;
    LightweightDatabaseClient m_RegistrationClient;
    bool m_PendingRegister = false;
    bool m_PendingQuery = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostRecord> m_HostList;
    int m_HostDatabaseID = -1;
    bool m_Registered = false;
    long m_LastHostUpdateTime = 0; // wall-clock seconds
    NetAddress m_MasterServerAddress;
    int m_UpdateRate = 10;
    std::vector<DatabaseCellUpdate> m_Cells;
    bool m_IsDedicatedServer = false;
    long m_ShutdownTimer = 0; // the last query, wall-clock seconds
    bool m_RegistrationAttached = false;
    bool m_QueryAttached = false;
    const InterfaceListSource* m_Interfaces = nullptr;
};

// The interface of slot 14, or null before one is loaded.
MasterServerInterface* GetMasterServerInterface();
