/*
 * Keeps tables of host rows in memory and answers database requests on them. Handle sends a new
 * peer the greeting and redirect, passes requests to Answer, and clears a peer's rows when it
 * goes. m_Tables holds the rows and m_RowOwners holds which address owns each row id; the two must
 * change together, which is why rows are added in UpdateRow and taken out through RemoveRow.
 * Ownership is by the sender's address, so a host must update and remove its rows over the
 * connection that made them.
 */
#include "tools/NetServices/MasterServer.h"

#include <ctime>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/LightweightDatabaseFormat.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"

namespace
{
const uint8_t kIdentifier = 200;
const uint8_t kRedirect = 201;
const uint8_t kText = 202;
// The order is fixed: UpdateRow fills these cells by index, 0 to 3.
const char* const kSystemColumns[] = {"__SEC_ADDR", "__SEC_PORT", "__ROW_ID", "__LAST_UPDATE"};
// Must equal the number of names above. It is also the first column index a host may write to.
const size_t kSystemColumnCount = 4;
const char* const kGuidColumn = "guid";

void Send(NetPeer& peer, const BitStream& stream, const NetAddress& to)
{
    peer.Send(stream, kNetHighPriority, kNetReliableOrdered, 0, to);
}

// The cells a host registers, in the order it sends them.
const NetTableColumn kHostColumns[] = {
    {"NAT", kNetNumericColumn},
    {"Game name", kNetStringColumn},
    {"Connected players", kNetNumericColumn},
    {"Player limit", kNetNumericColumn},
    {"Password protected", kNetNumericColumn},
    {"IP address", kNetBinaryColumn},
    {"Port", kNetNumericColumn},
    {"Comment", kNetStringColumn},
};

// Lays out 4 system columns, 8 host columns and the GUID, 13 in all, with the GUID at index 12.
// UpdateRow relies on the system columns coming first and the GUID last.
NetTable MakeTable()
{
    NetTable table;
    for (size_t i = 0; i < kSystemColumnCount; ++i)
        table.columns.push_back({kSystemColumns[i], kNetNumericColumn});
    for (const NetTableColumn& column : kHostColumns)
        table.columns.push_back(column);
    table.columns.push_back({kGuidColumn, kNetStringColumn});
    return table;
}
} // namespace

MasterServer::MasterServer() : m_Peer(NetPeer::Create()) {}

MasterServer::~MasterServer()
{
    NetPeer::Destroy(m_Peer);
}

bool MasterServer::Start(uint16_t port, uint16_t maximumPeers)
{
    if (!m_Peer->Startup(maximumPeers, 0, port, 2))
        return false;
    m_Peer->SetMaximumIncomingConnections(maximumPeers);
    return true;
}

uint16_t MasterServer::GetPort() const
{
    return m_Peer->GetInternalID().port;
}

// Takes effect for peers that connect from now on; those already connected are not told.
void MasterServer::SetRedirect(const NetAddress& masterServer, const NetAddress& facilitator)
{
    m_Redirect = true;
    m_RedirectMaster = masterServer;
    m_RedirectFacilitator = facilitator;
}

void MasterServer::Serve()
{
    while (NetPacket* packet = m_Peer->Receive())
    {
        Handle(*packet);
        m_Peer->DeallocatePacket(packet);
    }
}

void MasterServer::Handle(const NetPacket& packet)
{
    if (packet.length == 0)
        return;
    switch (packet.data[0])
    {
    case kNetNewIncomingConnection:
        Greet(packet.systemAddress);
        break;
    case kNetDisconnectionNotification:
    case kNetConnectionLost:
        Forget(packet.systemAddress);
        break;
    case kNetDatabaseUpdateRow:
    case kNetDatabaseQuery:
    case kNetDatabaseRemoveRow:
        Answer(packet);
        break;
    default:
        break;
    }
}

// Row ids come from one counter shared by all tables, so the id alone is enough to find the row.
// An id that is in no table changes no rows.
void MasterServer::RemoveRow(uint32_t rowId)
{
    m_RowOwners.erase(rowId);
    for (auto table = m_Tables.begin(); table != m_Tables.end(); ++table)
    {
        auto& rows = table->second.rows;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].rowId == rowId)
            {
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
                // Erasing the table ends the life of both rows and the iterator of the outer loop,
                // so the function must return straight after.
                if (rows.empty())
                    m_Tables.erase(table);
                return;
            }
    }
}

void MasterServer::Forget(const NetAddress& peer)
{
    // The ids are collected first because RemoveRow erases from m_RowOwners, which would
    // invalidate the iterator of a loop still running over it.
    std::vector<uint32_t> owned;
    for (const auto& owner : m_RowOwners)
        if (owner.second == peer)
            owned.push_back(owner.first);
    for (uint32_t rowId : owned)
        RemoveRow(rowId);
}

void MasterServer::Greet(const NetAddress& peer)
{
    if (!m_Greeting.empty())
    {
        BitStream text;
        text.WriteUInt8(kText);
        // The length goes ahead of the text, which is written without a terminating zero.
        text.WriteUInt32(static_cast<uint32_t>(m_Greeting.size()));
        text.WriteBytes(m_Greeting.data(), m_Greeting.size());
        Send(*m_Peer, text, peer);
    }
    if (m_Redirect)
    {
        BitStream redirect;
        redirect.WriteUInt8(kRedirect);
        m_RedirectMaster.Write(redirect);
        m_RedirectFacilitator.Write(redirect);
        Send(*m_Peer, redirect, peer);
    }
}

void MasterServer::Answer(const NetPacket& packet)
{
    BitStream stream(packet.data, packet.length);
    DatabaseRequest request;
    // A request that cannot be parsed gets no reply.
    if (!ReadDatabaseRequest(stream, request))
        return;
    if (request.kind == kNetDatabaseUpdateRow)
    {
        UpdateRow(request, packet);
        return;
    }
    auto table = m_Tables.find(request.tableName);
    if (request.kind == kNetDatabaseRemoveRow)
    {
        auto owner = m_RowOwners.find(request.rowId);
        // A removal is ignored without a reply unless the named table exists and the sender owns
        // the row.
        if (table == m_Tables.end() || owner == m_RowOwners.end() || owner->second != packet.systemAddress)
            return;
        RemoveRow(request.rowId);
        return;
    }
    BitStream answer;
    if (table == m_Tables.end())
        answer.WriteUInt8(kNetDatabaseUnknownTable);
    else
    {
        answer.WriteUInt8(kNetDatabaseQueryReply);
        table->second.Serialize(answer);
    }
    Send(*m_Peer, answer, packet.systemAddress);
}

void MasterServer::UpdateRow(const DatabaseRequest& request, const NetPacket& packet)
{
    auto found = m_Tables.find(request.tableName);
    NetTableRow* row = nullptr;
    // An existing row is reused only when the request gives an id, the sender owns that id and the
    // row is in the named table. In every other case row stays null and the request counts as a
    // new registration, so giving another peer's id leaves that peer's row untouched.
    auto owner = request.hasRowId ? m_RowOwners.find(request.rowId) : m_RowOwners.end();
    if (found != m_Tables.end() && owner != m_RowOwners.end() && owner->second == packet.systemAddress)
        for (NetTableRow& candidate : found->second.rows)
            if (candidate.rowId == request.rowId)
                row = &candidate;
    if (!row)
    {
        size_t owned = 0;
        for (const auto& rowOwner : m_RowOwners)
            owned += rowOwner.second == packet.systemAddress ? 1 : 0;
        // Checked before the table is made, so a refused request leaves no empty table behind. A
        // peer with 4 rows can still update those, but its request for a fifth stops here.
        if (owned >= kRowsPerPeer)
            return;
    }
    if (found == m_Tables.end())
        found = m_Tables.emplace(request.tableName, MakeTable()).first;
    NetTable& table = found->second;
    if (!row)
    {
        table.rows.emplace_back();
        row = &table.rows.back();
        row->rowId = m_NextRowId++;
        // One cell for each column, so the column indexes used below are valid for the row too.
        row->cells.resize(table.columns.size());
        m_RowOwners[row->rowId] = packet.systemAddress;
        // The id is sent once, when the row is made. A host that leaves it out of its next update
        // gets a second row instead of a change to the first.
        BitStream identifier;
        identifier.WriteUInt8(kIdentifier);
        identifier.WriteUInt32(row->rowId);
        Send(*m_Peer, identifier, packet.systemAddress);
    }
    // Rewritten on each update, so these four cells hold what the server sees and not what the
    // host claims, and the time shows when the host last reported.
    row->cells[0].SetNumber(packet.systemAddress.binaryAddress);
    row->cells[1].SetNumber(packet.systemAddress.port);
    row->cells[2].SetNumber(row->rowId);
    row->cells[3].SetNumber(static_cast<double>(std::time(nullptr)));
    for (const DatabaseCellUpdate& update : request.cells)
    {
        const int column = table.ColumnIndex(update.columnName);
        // An index below 4 is refused, which keeps hosts out of the system columns and also stops
        // a negative index before it reaches the vector. The type must match as well, so a column
        // holds one kind of cell.
        if (column >= static_cast<int>(kSystemColumnCount) && table.columns[column].type == update.columnType)
            row->cells[column] = update.cell;
    }
    // Written after the host's cells, because the GUID column passes the test above and a host
    // could otherwise put its own text there.
    row->cells.back().SetString(packet.guid.ToString());
}
