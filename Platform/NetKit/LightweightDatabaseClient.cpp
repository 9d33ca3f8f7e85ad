/*
 * Turns each call into a DatabaseRequest, which SendRequest serialises and sends reliably and in
 * order on channel 0. Nothing is remembered between calls, and the result tells only whether the
 * request was handed to the peer, not what the server made of it.
 */
#include "Platform/NetKit/LightweightDatabaseClient.h"

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPeer.h"

bool LightweightDatabaseClient::UpdateRow(const char* tableName, const char* updatePassword, uint8_t updateMode,
                                          const uint32_t* rowId, const DatabaseCellUpdate* cells, uint8_t cellCount,
                                          const NetAddress& server)
{
    DatabaseRequest request;
    request.kind = kNetDatabaseUpdateRow;
    request.tableName = tableName ? tableName : "";
    request.password = updatePassword ? updatePassword : "";
    request.updateMode = updateMode;
    // The flag keeps a missing id apart from a real id of 0; the 0 stored below is not sent
    // without it.
    request.hasRowId = rowId != nullptr;
    request.rowId = rowId ? *rowId : 0;
    if (cells)
        request.cells.assign(cells, cells + cellCount);
    return SendRequest(request, server);
}

bool LightweightDatabaseClient::QueryTable(const char* tableName, const char* queryPassword, const NetAddress& server)
{
    DatabaseRequest request;
    request.kind = kNetDatabaseQuery;
    request.tableName = tableName ? tableName : "";
    request.password = queryPassword ? queryPassword : "";
    return SendRequest(request, server);
}

bool LightweightDatabaseClient::RemoveRow(const char* tableName, const char* removePassword, uint32_t rowId,
                                          const NetAddress& server)
{
    DatabaseRequest request;
    request.kind = kNetDatabaseRemoveRow;
    request.tableName = tableName ? tableName : "";
    request.password = removePassword ? removePassword : "";
    // hasRowId stays false here: the format writes a removal's id without looking at the flag.
    request.rowId = rowId;
    return SendRequest(request, server);
}

// An unattached plug-in has no peer, so it answers false before any serialising.
bool LightweightDatabaseClient::SendRequest(const DatabaseRequest& request, const NetAddress& server)
{
    if (!m_Peer)
        return false;
    BitStream stream;
    WriteDatabaseRequest(stream, request);
    return m_Peer->Send(stream, kNetHighPriority, kNetReliableOrdered, 0, server);
}
