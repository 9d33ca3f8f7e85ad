// The master server's reader over what four peers send it: row updates, queries and removals of the
// kit's database requests, and the connection events. After every input: each game type has the
// columns a host registers, each row a cell per column, no table is empty and no peer owns more rows
// than its share.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/LightweightDatabaseFormat.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "ServicePackets.h"
#include "tools/NetServices/MasterServer.h"

namespace
{
// Seeds and inputs take the same path: WriteSeeds encodes DatabaseRequest values through Request
// and frames them as records, and the fuzz entry point replays such records into one MasterServer.
// Check then walks the tables left behind and stops the run on a broken rule. The server lives for
// one input only, so rows pile up within an input but not across inputs.
std::vector<uint8_t> Request(const DatabaseRequest& request)
{
    BitStream stream;
    WriteDatabaseRequest(stream, request);
    return ServicePackets::Bytes(stream.GetData(), stream.GetNumberOfBytesUsed());
}

void WriteSeeds(const std::string& directory)
{
    DatabaseRequest update;
    update.kind = kNetDatabaseUpdateRow;
    update.tableName = "cubes";
    update.updateMode = 1;
    const char* const names[] = {"NAT", "Game name", "Player limit", "Comment"};
    const uint8_t types[] = {kNetNumericColumn, kNetStringColumn, kNetNumericColumn, kNetStringColumn};
    // Numeric cells carry their index, so "NAT" is 0 and "Player limit" is 2, and both text cells
    // say "Arena".
    for (size_t i = 0; i < 4; ++i)
    {
        DatabaseCellUpdate cell;
        cell.columnName = names[i];
        cell.columnType = types[i];
        if (types[i] == kNetNumericColumn)
            cell.cell.SetNumber(static_cast<double>(i));
        else
            cell.cell.SetString("Arena");
        update.cells.push_back(cell);
    }
    DatabaseRequest again = update;
    again.hasRowId = true;
    again.rowId = 1;
    DatabaseRequest query;
    query.kind = kNetDatabaseQuery;
    query.tableName = "cubes";
    DatabaseRequest remove;
    remove.kind = kNetDatabaseRemoveRow;
    remove.tableName = "cubes";
    remove.rowId = 1;
    std::vector<uint8_t> input;
    ServicePackets::Add(input, 0, {kNetNewIncomingConnection});
    ServicePackets::Add(input, 0, Request(update));
    ServicePackets::Add(input, 1, Request(update));
    ServicePackets::Add(input, 0, Request(again));
    ServicePackets::Add(input, 2, Request(query));
    // Peers 0 and 1 each added a row before this. Both removals name row 1, peer 1's first, so the
    // seed covers two peers asking for the same row.
    ServicePackets::Add(input, 1, Request(remove));
    ServicePackets::Add(input, 0, Request(remove));
    ServicePackets::Add(input, 1, {kNetConnectionLost});
    FuzzSupport::WriteSeed(directory, "hosts", input);
}

void Check(const MasterServer& master)
{
    // Declared outside the table loop, so a peer's share is counted over all game types together.
    std::map<uint64_t, size_t> owned;
    for (const auto& table : master.GetTables())
    {
        FuzzSupport::Require(table.second.columns.size() == 13 && !table.second.rows.empty());
        for (const NetTableRow& row : table.second.rows)
        {
            FuzzSupport::Require(row.cells.size() == 13);
            // The first two cells identify the owner and are packed into one key: 5 and 7 give 5 *
            // 65536 + 7 = 327687.
            const uint64_t owner = static_cast<uint64_t>(row.cells[0].i) << 16 | static_cast<uint64_t>(row.cells[1].i);
            FuzzSupport::Require(++owned[owner] <= MasterServer::kRowsPerPeer);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A record that yields a packet takes at least 3 bytes, so 16384 bytes hold at most 5461
    // messages.
    if (size > (1u << 14))
        return 0;
    MasterServer master;
    ServicePackets::ForEach(data, size, [&](const NetPacket& packet) { master.Handle(packet); });
    Check(master);
    return 0;
}
