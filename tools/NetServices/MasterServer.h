#pragma once
// The master server: a lightweight database of hosts, one table per game type. A host registers and
// updates its row over its own connection (the kit's database update); a new row's id goes back to it
// as 200 and a 32-bit id; any peer queries a table (78 with the table, 79 for an unknown one).
// Columns 0 to 3 are the server's own (the host's address, port, row id, last update in seconds),
// then the eight cells every host registers (NAT, game name, connected players, player limit, password
// protected, IP address, port, comment: the same for every game type, whatever a host sends), then its
// GUID text. A cell of another name or type is ignored. One peer owns a few rows at most, in all tables
// together (kRowsPerPeer): an update past them is ignored; its rows go when it disconnects or removes
// them, and a table goes with its last row.
// A greeting text (202) or a redirect to another master server and facilitator (201) can be sent to
// every peer that connects.
//
//     MasterServer master;
//     master.Start(23466);
//     for (;;) { master.Serve(); NetPeer::Sleep(1); }
//
// One thread.
#include <cstdint>
#include <map>
#include <string>

#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetTable.h"

class NetPeer;
struct DatabaseRequest;
struct NetPacket;

class MasterServer
{
  public:
    MasterServer();
    ~MasterServer();
    MasterServer(const MasterServer&) = delete;
    MasterServer& operator=(const MasterServer&) = delete;

    // Rows one peer may own.
    static constexpr size_t kRowsPerPeer = 4;

    bool Start(uint16_t port, uint16_t maximumPeers = 64);
    uint16_t GetPort() const;
    // Handles every packet waiting.
    void Serve();
    // What Serve does with one packet (a fuzz target feeds them here).
    void Handle(const NetPacket& packet);

    void SetGreeting(const std::string& text) { m_Greeting = text; }
    void SetRedirect(const NetAddress& masterServer, const NetAddress& facilitator);
    // The tables as they stand, for tests and the program's log.
    const std::map<std::string, NetTable>& GetTables() const { return m_Tables; }

  private:
    void Answer(const NetPacket& packet);
    void UpdateRow(const DatabaseRequest& request, const NetPacket& packet);
    void RemoveRow(uint32_t rowId);
    void Forget(const NetAddress& peer);
    void Greet(const NetAddress& peer);

    NetPeer* m_Peer;
    std::map<std::string, NetTable> m_Tables;
    std::map<uint32_t, NetAddress> m_RowOwners;
    uint32_t m_NextRowId = 1;
    std::string m_Greeting;
    bool m_Redirect = false;
    NetAddress m_RedirectMaster;
    NetAddress m_RedirectFacilitator;
};
