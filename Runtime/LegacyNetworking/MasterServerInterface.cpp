#include "Runtime/LegacyNetworking/MasterServerInterface.h"

#include <cstring>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Platform/NetKit/NetTable.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/LocalAddresses.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(MasterServerInterface)

namespace
{
const uint8_t kIdentifierMessage = 200;
const uint8_t kRedirectMessage = 201;
const uint8_t kTextMessage = 202;
const uint8_t kUpdateMode = 1;
const long kRegistrationIntervalSeconds = 2;
const long kQueryPeerIdleSeconds = 20;
const size_t kServerColumns = 4; // the master server's own columns come first
const size_t kHostColumns = 13;  // its own, the eight cells, the GUID
const char* const kResolveError = "Cannot resolve master server address, you must be connected to the internet "
                                  "before using it or set the address to something accessible to you.";

// Events of "OnMasterServerEvent".
enum MasterServerEvent
{
    kRegistrationFailedGameType = 0,
    kRegistrationFailedGameName = 1,
    kRegistrationFailedNoServer = 2,
    kRegistrationSucceeded = 3,
    kHostListReceived = 4,
};

NetworkManager* Manager()
{
    return GetNetworkManager();
}

void Error(const std::string& text)
{
    if (NetworkManager* manager = Manager())
        NetworkError(*manager, text);
    else
        ReportLogMessage(text, 0, "", 0, kLogModeError);
}

void Info(const std::string& text)
{
    if (NetworkManager* manager = Manager())
        NetworkInfo(*manager, text);
}

void Full(const std::string& text)
{
    if (NetworkManager* manager = Manager())
        NetworkLog(*manager, text);
}

DatabaseCellUpdate NumberCell(const char* name, double value)
{
    DatabaseCellUpdate cell;
    cell.columnName = name;
    cell.columnType = kNetNumericColumn;
    cell.cell.SetNumber(value);
    return cell;
}

DatabaseCellUpdate StringCell(const char* name, const std::string& value)
{
    DatabaseCellUpdate cell;
    cell.columnName = name;
    cell.columnType = kNetStringColumn;
    cell.cell.SetString(value);
    return cell;
}

std::string CellText(const NetTableCell& cell)
{
    return std::string(cell.c.begin(), cell.c.end());
}
} // namespace

MasterServerInterface::MasterServerInterface(MemLabel label) : GlobalGameManager(label), m_Peer(NetPeer::Create())
{
    m_MasterServerAddress = NetAddress{0, kDefaultMasterServerPort};
    m_ShutdownTimer = NetworkWallClockSeconds();
}

MasterServerInterface::~MasterServerInterface()
{
    if (m_RegistrationAttached)
        if (NetworkManager* manager = Manager())
            manager->GetPeer().DetachPlugin(&m_RegistrationClient);
    if (m_QueryAttached)
        m_Peer->DetachPlugin(&m_QueryClient);
    NetPeer::Destroy(m_Peer);
}

template <class TransferFunction> void MasterServerInterface::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

NORVO_IMPLEMENT_TRANSFER(MasterServerInterface)

void MasterServerInterface::ResolveAddress()
{
    ResolveDefaultAddress(m_MasterServerAddress, kDefaultServiceHost, nullptr, kResolveError);
}

bool MasterServerInterface::ConnectedForRegistration(NetPeer& peer) const
{
    return peer.IsActive() && peer.IsConnected(m_MasterServerAddress);
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName,
                                         const std::string& comment)
{
    const long now = NetworkWallClockSeconds();
    if (m_PendingRegister || m_LastHostUpdateTime > now - kRegistrationIntervalSeconds)
        return;
    NetworkManager* manager = Manager();
    if (gameType.empty())
    {
        Error("Empty game type given during host registration, aborting");
        NotifyNetworkScripts(*this, Messages::kMasterServerEvent, kRegistrationFailedGameType);
        return;
    }
    if (gameName.empty())
    {
        Error("Empty game name given during host registration, aborting");
        NotifyNetworkScripts(*this, Messages::kMasterServerEvent, kRegistrationFailedGameName);
        return;
    }
    if (!manager || manager->GetLocalPort() == 0)
    {
        Error("It's not possible to register a host until it is running.");
        NotifyNetworkScripts(*this, Messages::kMasterServerEvent, kRegistrationFailedNoServer);
        return;
    }
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    if (!m_RegistrationAttached)
    {
        manager->GetPeer().AttachPlugin(&m_RegistrationClient);
        m_RegistrationAttached = true;
    }
    ResolveAddress();
    NetPeer& peer = manager->GetPeer();
    if (!ConnectedForRegistration(peer))
    {
        if (!peer.Connect(m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port, "", 0))
        {
            Error("Internal error while attempting to connect to master server\n");
            NotifyNetworkScripts(*this, Messages::kFailedToConnectToMasterServer, -5);
            return;
        }
        Info(Format("Attempting to connect to master server at %s:%d", m_MasterServerAddress.ToString(false).c_str(),
                    m_MasterServerAddress.port));
        m_PendingRegister = true;
        return;
    }
    RefreshCells();
    m_LastHostUpdateTime = now;
    UpdateRow(nullptr);
    Full(Format("Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", %d, %d, %s, "
                "\"%s\"",
                manager->GetUseNat() ? "" : "non-", m_GameName.c_str(), static_cast<int>(m_Cells[2].cell.i),
                static_cast<int>(m_Cells[3].cell.i),
                m_Cells[4].cell.i != 0 ? "password protected" : "not password protected", m_Comment.c_str()));
    m_Registered = true;
}

bool MasterServerInterface::RefreshCells()
{
    NetworkManager* manager = Manager();
    if (!manager)
        return false;
    char addresses[kInterfaceAddressBufferSize];
    const int count = GetInterfaceAddresses(addresses, m_Interfaces ? *m_Interfaces : SystemInterfaceList());
    if (count == 0)
        Error("Could not retrieve internal IP address. Host registration failed.");
    const int own = m_IsDedicatedServer ? 0 : 1;
    std::vector<DatabaseCellUpdate> cells;
    cells.push_back(NumberCell("NAT", manager->GetUseNat() ? 1 : 0));
    cells.push_back(StringCell("Game name", m_GameName));
    cells.push_back(NumberCell("Connected players", static_cast<double>(manager->GetPlayers().size()) + own));
    cells.push_back(NumberCell("Player limit", manager->GetMaxConnections() + own));
    cells.push_back(NumberCell("Password protected", manager->HasIncomingPassword() ? 1 : 0));
    DatabaseCellUpdate ip;
    ip.columnName = "IP address";
    ip.columnType = kNetBinaryColumn;
    ip.cell.SetBinary(reinterpret_cast<const uint8_t*>(addresses), static_cast<size_t>(count) * kInterfaceAddressSlot);
    cells.push_back(ip);
    cells.push_back(NumberCell("Port", manager->GetLocalPort()));
    cells.push_back(StringCell("Comment", m_Comment));
    bool same = count > 0 && cells.size() == m_Cells.size();
    for (size_t i = 0; same && i < cells.size(); ++i)
        same = cells[i].cell == m_Cells[i].cell;
    if (same)
        return false;
    m_Cells = cells;
    return true;
}

void MasterServerInterface::UpdateRow(const uint32_t* rowId)
{
    m_RegistrationClient.UpdateRow(m_GameType.c_str(), "", kUpdateMode, rowId, m_Cells.data(),
                                   static_cast<uint8_t>(m_Cells.size()), m_MasterServerAddress);
}

void MasterServerInterface::SendHostUpdate()
{
    NetworkManager* manager = Manager();
    if (!manager)
        return;
    NetPeer& peer = manager->GetPeer();
    if (!ConnectedForRegistration(peer))
    {
        ResolveAddress();
        if (peer.IsActive() &&
            peer.Connect(m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port, "", 0))
            m_PendingRegister = true;
        return;
    }
    if (!RefreshCells())
        return;
    m_LastHostUpdateTime = NetworkWallClockSeconds();
    if (m_HostDatabaseID != -1)
    {
        const uint32_t id = static_cast<uint32_t>(m_HostDatabaseID);
        UpdateRow(&id);
        Info(Format("Sent host update to master server with identifier %d", m_HostDatabaseID));
    }
    else
    {
        UpdateRow(nullptr);
        Info("Sent new host update to master server");
    }
    m_Registered = true;
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    m_ShutdownTimer = NetworkWallClockSeconds();
    if (m_PendingQuery)
        return;
    if (gameType.empty())
    {
        Error("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_GameType = gameType;
    ResolveAddress();
    if (m_Peer->IsActive() && m_Peer->IsConnected(m_MasterServerAddress))
    {
        m_QueryClient.QueryTable(m_GameType.c_str(), "", m_MasterServerAddress);
        return;
    }
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 30, 0, 0))
        NotifyNetworkScripts(*this, Messages::kFailedToConnectToMasterServer, -2);
    if (!m_QueryAttached)
    {
        m_Peer->AttachPlugin(&m_QueryClient);
        m_QueryAttached = true;
    }
    if (!m_Peer->Connect(m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port, "", 0))
    {
        if (m_Peer->NumberOfConnections() < m_Peer->GetMaximumNumberOfPeers())
        {
            Error("Internal error while attempting to connect to master server.");
            NotifyNetworkScripts(*this, Messages::kFailedToConnectToMasterServer, -3);
        }
        else
            Error("Internal error while connecting to master server. Too many connected peers.");
    }
    m_PendingQuery = true;
}

void MasterServerInterface::UnregisterHost()
{
    if (NetworkManager* manager = Manager())
    {
        NetPeer& peer = manager->GetPeer();
        if (ConnectedForRegistration(peer) && m_HostDatabaseID != -1)
            m_RegistrationClient.RemoveRow(m_GameType.c_str(), "", static_cast<uint32_t>(m_HostDatabaseID),
                                           m_MasterServerAddress);
        if (manager->IsServer() && m_RegistrationAttached)
        {
            peer.DetachPlugin(&m_RegistrationClient);
            m_RegistrationAttached = false;
        }
    }
    m_HostDatabaseID = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

void MasterServerInterface::ShutdownQueryPeer()
{
    m_Peer->Shutdown(200);
    if (m_QueryAttached)
    {
        m_Peer->DetachPlugin(&m_QueryClient);
        m_QueryAttached = false;
    }
}

void MasterServerInterface::NetworkUpdate()
{
    const long now = NetworkWallClockSeconds();
    if (m_UpdateRate > 0 && m_Registered && now - m_LastHostUpdateTime > m_UpdateRate && m_GameName.size() >= 2 &&
        !m_PendingRegister)
        SendHostUpdate();
    if (!m_Peer->IsActive())
        return;
    if (!m_Registered && !m_PendingRegister && now > m_ShutdownTimer + kQueryPeerIdleSeconds)
    {
        m_Peer->Shutdown(50);
        return;
    }
    while (NetPacket* packet = m_Peer->ReceiveRaw())
    {
        if (packet->length > 0)
            ProcessPacket(*packet, true);
        m_Peer->DeallocatePacket(packet);
    }
}

void MasterServerInterface::NetworkOnApplicationQuit()
{
    m_Peer->Shutdown(100);
    m_HostList.clear();
    m_MasterServerAddress = NetAddress{0, kDefaultMasterServerPort};
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_PendingRegister = false;
    m_PendingQuery = false;
    m_HostDatabaseID = -1;
    m_Registered = false;
    m_UpdateRate = 10;
    m_IsDedicatedServer = false;
}

void MasterServerInterface::ProcessPacket(NetPacket& packet, bool fromQueryPeer)
{
    NetworkManager* manager = Manager();
    const bool server = manager && manager->IsServer();
    // A redirect that reaches the query peer moves the queries, also in a process that serves: only the
    // registration's connection moves the host updates.
    const bool hostConnection = server && !fromQueryPeer;
    const std::string sender = packet.systemAddress.ToString();
    BitStream stream(packet.data, packet.length);
    stream.IgnoreBits(8);
    switch (packet.data[0])
    {
    case kNetConnectionRequestAccepted:
        Info(Format("Connected to master server at %s", sender.c_str()));
        if (m_PendingRegister)
        {
            m_PendingRegister = false;
            const std::string type = m_GameType, name = m_GameName, comment = m_Comment;
            RegisterHost(type, name, comment);
        }
        if (m_PendingQuery)
        {
            m_PendingQuery = false;
            const std::string type = m_GameType;
            QueryHostList(type);
        }
        break;
    case kNetConnectionAttemptFailed:
        Error(Format("Failed to connect to master server at %s", sender.c_str()));
        NotifyNetworkScripts(*this, Messages::kFailedToConnectToMasterServer, kNetConnectionAttemptFailed);
        m_PendingRegister = false;
        m_Registered = false;
        break;
    case kNetAlreadyConnected:
        Error("Already connected to the master server, the server probably hasn't cleaned up because of an abrupt "
              "disconnection.");
        NotifyNetworkScripts(*this, Messages::kFailedToConnectToMasterServer, kNetAlreadyConnected);
        m_PendingQuery = false;
        break;
    case kNetDisconnectionNotification:
        Info("Disconnected from master server");
        NotifyNetworkScripts(*this, Messages::kDisconnectedFromMasterServer, kNetDisconnectionNotification);
        m_PendingQuery = false;
        break;
    case kNetConnectionLost:
        if (server)
        {
            Info("Lost connection to master server, reconnecting and resending host info");
            m_PendingRegister = false;
            m_Registered = false;
            SendHostUpdate();
            break;
        }
        Error("Connection with master server lost");
        NotifyNetworkScripts(*this, Messages::kDisconnectedFromMasterServer, kNetConnectionLost);
        m_PendingQuery = false;
        break;
    case kNetConnectionBanned:
        Error("Temporarily banned from the master server");
        NotifyNetworkScripts(*this, Messages::kFailedToConnectToMasterServer, kNetConnectionBanned);
        break;
    case kNetDatabaseQueryReply:
        ReadHostList(packet);
        NotifyNetworkScripts(*this, Messages::kMasterServerEvent, kHostListReceived);
        break;
    case kNetDatabaseUnknownTable:
        Error("Unkown game type");
        break;
    case kNetDatabaseIncorrectPassword:
        Error("Incorrect master server password");
        break;
    case kIdentifierMessage:
    {
        uint32_t id = 0;
        if (!stream.ReadUInt32(id))
        {
            Error(Format("Unknown message from master server (%s) %d", sender.c_str(), packet.data[0]));
            break;
        }
        Info(Format("Received identifier %u from master server", id));
        NotifyNetworkScripts(*this, Messages::kMasterServerEvent, kRegistrationSucceeded);
        m_HostDatabaseID = static_cast<int>(id);
        break;
    }
    case kRedirectMessage:
    {
        NetAddress master, facilitator;
        if (!master.Read(stream) || !facilitator.Read(stream))
        {
            Error(Format("Unknown message from master server (%s) %d", sender.c_str(), packet.data[0]));
            break;
        }
        const NetAddress former = m_MasterServerAddress;
        if (manager)
        {
            manager->ChangeFacilitatorAddress(facilitator);
            manager->SetMasterPeerAddress(former);
        }
        m_MasterServerAddress = master;
        m_PendingRegister = false;
        m_Registered = false;
        if (hostConnection)
        {
            manager->GetPeer().CloseConnection(former, true);
            Info(Format("Redirecting master server host updates to %s", master.ToString().c_str()));
            Info(Format("Changing facilitator location to %s", facilitator.ToString().c_str()));
            SendHostUpdate();
            break;
        }
        Info(Format("Redirecting master server host list queries to %s", master.ToString().c_str()));
        Info(Format("Changing facilitator location to %s", facilitator.ToString().c_str()));
        ShutdownQueryPeer();
        m_PendingQuery = false;
        const std::string type = m_GameType;
        QueryHostList(type);
        break;
    }
    case kTextMessage:
    {
        uint32_t length = 0;
        // The length comes off the wire: the text stops at the packet's end.
        if (stream.ReadUInt32(length) && length > 0)
        {
            const uint32_t available = stream.GetNumberOfUnreadBits() / 8;
            std::string text(length < available ? length : available, '\0');
            stream.ReadBytes(&text[0], text.size());
            ReportLogMessage(Format("Message from master server: %s", text.c_str()), 0, "", 0, kLogModeLog);
        }
        break;
    }
    default:
        Error(Format("Unknown message from master server (%s) %d", sender.c_str(), packet.data[0]));
        break;
    }
}

void MasterServerInterface::ReadHostList(NetPacket& packet)
{
    Info("Incoming host list query response from master server.");
    m_HostList.clear();
    BitStream stream(packet.data, packet.length);
    stream.IgnoreBits(8);
    NetTable table;
    if (!table.Deserialize(stream))
        return;
    for (const NetTableRow& row : table.rows)
    {
        const std::vector<NetTableCell>& cells = row.cells;
        if (table.columns.size() < kHostColumns || cells.size() < kHostColumns || cells[kServerColumns + 1].isEmpty ||
            cells[kServerColumns + 1].c.empty() || cells[kServerColumns + 5].isEmpty ||
            cells[kServerColumns + 5].c.empty() || cells[kServerColumns + 6].i == 0 || cells[12].isEmpty)
        {
            Error("Received malformed data in the host list from the master server\n");
            continue;
        }
        HostRecord record;
        record.useNat = static_cast<int>(cells[kServerColumns].i);
        record.gameType = m_GameType;
        record.gameName = CellText(cells[kServerColumns + 1]);
        record.connectedPlayers = static_cast<int>(cells[kServerColumns + 2].i);
        record.playerLimit = static_cast<int>(cells[kServerColumns + 3].i);
        record.passwordProtected = cells[kServerColumns + 4].i != 0;
        const std::vector<uint8_t>& ip = cells[kServerColumns + 5].c;
        if (ip.size() % kInterfaceAddressSlot != 0)
            Error(Format("Malformed data inside IP information packet. Size was %f", static_cast<double>(ip.size())));
        else
            for (size_t at = 0; at < ip.size(); at += kInterfaceAddressSlot)
            {
                // Each slot is read to its NUL or its end, never past it.
                const char* slot = reinterpret_cast<const char*>(ip.data() + at);
                const std::string text(slot, strnlen(slot, kInterfaceAddressSlot));
                if (text.empty())
                    break;
                record.IP.push_back(text);
            }
        record.port = static_cast<int>(cells[kServerColumns + 6].i);
        record.comment = cells[kServerColumns + 7].isEmpty ? std::string() : CellText(cells[kServerColumns + 7]);
        record.guid = CellText(cells[12]);
        m_HostList.push_back(record);
    }
}

MasterServerInterface* GetMasterServerInterface()
{
    return static_cast<MasterServerInterface*>(GetManagerPtrFromContext(ManagerContext::kMasterServerInterface));
}
