// The master server's tables as hosts fill them: every game type has the columns a host registers,
// whoever came first, and no one peer fills the server with rows or tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/LightweightDatabaseFormat.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "tools/NetServices/MasterServer.h"

namespace
{
NetAddress At(const char* text)
{
    NetAddress address;
    address.FromString(text);
    return address;
}

DatabaseCellUpdate Cell(const char* name, uint8_t type, const std::string& text, double number)
{
    DatabaseCellUpdate cell;
    cell.columnName = name;
    cell.columnType = type;
    if (type == kNetNumericColumn)
        cell.cell.SetNumber(number);
    else
        cell.cell.SetString(text);
    return cell;
}

class MasterServerTableTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(master.Start(0)); }

    // A peer's message as the master server's peer hands it out.
    void From(const NetAddress& sender, const BitStream& message)
    {
        NetGuid guid;
        guid.g = sender.port;
        NetPacket* packet = NetPeer::AllocatePacket(message.GetData(), message.GetNumberOfBytesUsed(), sender, guid);
        master.Handle(*packet);
        delete packet;
    }
    void Update(const NetAddress& sender, const std::string& table, const std::vector<DatabaseCellUpdate>& cells)
    {
        DatabaseRequest request;
        request.kind = kNetDatabaseUpdateRow;
        request.tableName = table;
        request.updateMode = 1;
        request.cells = cells;
        BitStream stream;
        WriteDatabaseRequest(stream, request);
        From(sender, stream);
    }
    size_t RowsOf(const NetAddress& owner) const
    {
        size_t rows = 0;
        for (const auto& table : master.GetTables())
            for (const NetTableRow& row : table.second.rows)
                rows += row.cells[0].i == owner.binaryAddress && row.cells[1].i == owner.port ? 1 : 0;
        return rows;
    }

    MasterServer master;
};

TEST_F(MasterServerTableTest, TheFirstHostOfAGameTypeDoesNotChooseItsColumns)
{
    const NetAddress first = At("10.0.0.1:2000"), second = At("10.0.0.2:2000");
    // The first registrant names the game with a number, the NAT flag with a text, and a column of its own.
    Update(first, "cubes",
           {Cell("Game name", kNetNumericColumn, "", 7), Cell("NAT", kNetStringColumn, "yes", 0),
            Cell("Evil", kNetStringColumn, "x", 0)});
    Update(second, "cubes", {Cell("NAT", kNetNumericColumn, "", 1), Cell("Game name", kNetStringColumn, "Arena", 0)});
    const NetTable& table = master.GetTables().at("cubes");
    const char* const names[] = {
        "NAT", "Game name", "Connected players", "Player limit", "Password protected", "IP address", "Port", "Comment"};
    ASSERT_EQ(table.columns.size(), 4u + 8u + 1u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(table.columns[4 + i].name, names[i]);
    EXPECT_EQ(table.columns[4 + 1].type, kNetStringColumn);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_TRUE(table.rows[0].cells[4 + 1].isEmpty) << "a cell of the wrong type is ignored";
    NetTableCell arena;
    arena.SetString("Arena");
    EXPECT_EQ(table.rows[1].cells[4 + 1], arena);
    EXPECT_EQ(table.rows[1].cells[4 + 0].i, 1);
}

TEST_F(MasterServerTableTest, OnePeerOwnsAFewRowsAndTheyGoWithIt)
{
    const NetAddress flooder = At("10.0.0.3:2000"), host = At("10.0.0.4:2000");
    for (int i = 0; i < 200; ++i)
        Update(flooder, "type" + std::to_string(i % 50), {Cell("Game name", kNetStringColumn, "flood", 0)});
    EXPECT_EQ(RowsOf(flooder), MasterServer::kRowsPerPeer);
    EXPECT_LE(master.GetTables().size(), MasterServer::kRowsPerPeer);
    // Another host still registers.
    Update(host, "type0", {Cell("Game name", kNetStringColumn, "Arena", 0)});
    EXPECT_EQ(RowsOf(host), 1u);
    // A peer that leaves takes its rows along, and the tables left empty go.
    BitStream goodbye;
    goodbye.WriteUInt8(kNetDisconnectionNotification);
    From(flooder, goodbye);
    EXPECT_EQ(RowsOf(flooder), 0u);
    ASSERT_EQ(master.GetTables().size(), 1u);
    EXPECT_EQ(master.GetTables().begin()->first, "type0");
}
} // namespace
