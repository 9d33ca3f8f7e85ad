// The kit's parsers over arbitrary packets. The first byte picks the parser: handshake request,
// handshake answer, remote call, offline ping or pong, database request, database table. Whatever a
// parser accepts must write back to the same bytes (where the form is canonical) or at least parse
// again the same way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/LightweightDatabaseFormat.h"
#include "Platform/NetKit/NetHandshake.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetOfflineMessages.h"
#include "Platform/NetKit/NetRpcFormat.h"
#include "Platform/NetKit/NetTable.h"

namespace
{
// One input drives one parser: its first byte, modulo 6, selects the case and the remainder is the
// packet. The handshake and ping cases write the accepted value out again and compare bytes, while
// the database cases read their own output back and compare a count. The remote call case writes
// nothing and checks the layout the parser reports. WriteSeeds uses the same writers and puts the
// selector in front of each packet, so its leading numbers and the case labels must change
// together.
typedef std::vector<uint8_t> Bytes;

Bytes Contents(const BitStream& stream)
{
    return Bytes(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

void WriteSeeds(const std::string& directory)
{
    BitStream request;
    request.WriteUInt8(0);
    NetHandshakeRequest handshake;
    handshake.guid.g = 7;
    handshake.password = "secret";
    WriteHandshakeRequest(request, handshake);
    FuzzSupport::WriteSeed(directory, "handshake-request", Contents(request));

    BitStream answer;
    answer.WriteUInt8(1);
    NetHandshakeAnswer accepted;
    accepted.code = kNetConnectionRequestAccepted;
    WriteHandshakeAnswer(answer, accepted);
    FuzzSupport::WriteSeed(directory, "handshake-answer", Contents(answer));

    BitStream call;
    call.WriteUInt8(2);
    BitStream parameters;
    parameters.WriteUInt32(5);
    const uint64_t time = 99;
    WriteRpcPacket(call, "SetScore", &parameters, &time);
    FuzzSupport::WriteSeed(directory, "rpc", Contents(call));

    BitStream update;
    update.WriteUInt8(4);
    DatabaseRequest row;
    row.kind = kNetDatabaseUpdateRow;
    row.tableName = "Game";
    row.cells.resize(1);
    row.cells[0].columnName = "NAME";
    row.cells[0].columnType = kNetStringColumn;
    row.cells[0].cell.SetString("host");
    WriteDatabaseRequest(update, row);
    FuzzSupport::WriteSeed(directory, "database-update", Contents(update));

    BitStream table;
    table.WriteUInt8(5);
    NetTable rows;
    rows.columns = {{"NAME", kNetStringColumn}, {"port", kNetNumericColumn}};
    rows.rows.resize(1);
    // Cells match columns by position: cell 0 is the string for NAME, cell 1 the number for port.
    rows.rows[0].cells.resize(2);
    rows.rows[0].cells[0].SetString("host");
    rows.rows[0].cells[1].SetNumber(25000);
    rows.Serialize(table);
    FuzzSupport::WriteSeed(directory, "table", Contents(table));
}
} // namespace

// libFuzzer calls this once, before the first input runs.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no selector byte to read, and the cap of 1 MiB bounds the work of one
    // run.
    if (size < 1 || size > (1u << 20))
        return 0;
    const uint8_t* body = data + 1;
    // May be 0 for a one-byte input; body then points one past the end and must not be read.
    const size_t length = size - 1;
    switch (data[0] % 6)
    {
    case 0:
    {
        NetHandshakeRequest request;
        if (ReadHandshakeRequest(body, length, request))
        {
            BitStream again;
            WriteHandshakeRequest(again, request);
            // Vector equality compares sizes too, so accepting trailing bytes or a second spelling
            // of the same request fails here.
            FuzzSupport::Require(Contents(again) == Bytes(body, body + length));
        }
        break;
    }
    case 1:
    {
        NetHandshakeAnswer answer;
        if (ReadHandshakeAnswer(body, length, answer))
        {
            BitStream again;
            WriteHandshakeAnswer(again, answer);
            FuzzSupport::Require(Contents(again) == Bytes(body, body + length));
        }
        break;
    }
    case 2:
    {
        NetRpcCall call;
        std::string error;
        const bool parsed = ParseRpcPacket(body, length, call, error);
        // Error text and result must agree both ways: success leaves the text empty, refusal fills
        // it. In the layout check below, bits round up to whole bytes, so 32 bits take 4 bytes and
        // 33 take 5; the 7ull makes that sum at least 64 bits wide, so a narrower count cannot
        // wrap.
        FuzzSupport::Require(parsed == error.empty());
        // The parameters are the packet's last bytes but for the origin that may follow them.
        if (parsed)
            FuzzSupport::Require(IsRpcPacket(body, length) &&
                                 call.input + (call.numberOfBitsOfData + 7ull) / 8 + (call.hasOrigin ? 4 : 0) ==
                                     body + length);
        break;
    }
    case 3:
    {
        uint64_t time = 0;
        if (ReadUnconnectedPing(body, length, time))
        {
            uint8_t again[kNetOfflineMessageSize];
            WriteUnconnectedPing(again, time);
            FuzzSupport::Require(Bytes(again, again + sizeof(again)) == Bytes(body, body + length));
        }
        // Runs on the same bytes whether or not they were a ping; the result is ignored, so this
        // only exercises the reader.
        ReadUnconnectedPong(body, length, time);
        break;
    }
    case 4:
    {
        BitStream stream(body, length);
        DatabaseRequest request;
        if (ReadDatabaseRequest(stream, request))
        {
            BitStream again;
            WriteDatabaseRequest(again, request);
            DatabaseRequest reread;
            // Bytes may differ here, so the test is that the rewritten request is accepted and
            // keeps its number of cells.
            FuzzSupport::Require(ReadDatabaseRequest(again, reread) && reread.cells.size() == request.cells.size());
        }
        break;
    }
    default:
    {
        BitStream stream(body, length);
        NetTable table;
        if (table.Deserialize(stream))
        {
            BitStream again;
            table.Serialize(again);
            NetTable reread;
            FuzzSupport::Require(reread.Deserialize(again) && reread.rows.size() == table.rows.size());
        }
        break;
    }
    }
    // Refused packets return 0 as well, which lets libFuzzer keep them in the corpus if they reach
    // new code.
    return 0;
}
