/*
 * Writes and reads the same field sequence, so the two functions must change together. Kind, table
 * name and password come first; the kind then decides what follows: nothing for a query, a bare
 * row id for a removal, or mode, optional id and cells for an update.
 */
#include "Platform/NetKit/LightweightDatabaseFormat.h"

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/StringCompressor.h"

void WriteDatabaseRequest(BitStream& stream, const DatabaseRequest& request)
{
    using StringCompressor::EncodeString;
    using StringCompressor::kMaximumStringLength;
    stream.WriteUInt8(request.kind);
    EncodeString(request.tableName, kMaximumStringLength, stream);
    EncodeString(request.password, kMaximumStringLength, stream);
    if (request.kind == kNetDatabaseRemoveRow)
    {
        stream.WriteUInt32(request.rowId);
        return;
    }
    if (request.kind != kNetDatabaseUpdateRow)
        return;
    stream.WriteUInt8(request.updateMode);
    stream.WriteBit(request.hasRowId);
    if (request.hasRowId)
        stream.WriteUInt32(request.rowId);
    // The count travels in one byte, so of 300 cells only the first 255 are sent.
    const size_t count = request.cells.size() < 255 ? request.cells.size() : 255;
    stream.WriteUInt8(static_cast<uint8_t>(count));
    for (size_t i = 0; i < count; ++i)
    {
        const DatabaseCellUpdate& update = request.cells[i];
        EncodeString(update.columnName, kMaximumStringLength, stream);
        // The type goes ahead of the cell because the reader needs it to decode the cell.
        stream.WriteUInt8(update.columnType);
        WriteTableCell(stream, update.columnType, update.cell);
    }
}

bool ReadDatabaseRequest(BitStream& stream, DatabaseRequest& request)
{
    using StringCompressor::DecodeString;
    using StringCompressor::kMaximumStringLength;
    // Clears whatever a reused request held, such as old cells. After a failure the request may
    // still be partly filled.
    request = DatabaseRequest();
    if (!stream.ReadUInt8(request.kind) || !DecodeString(request.tableName, kMaximumStringLength, stream) ||
        !DecodeString(request.password, kMaximumStringLength, stream))
        return false;
    switch (request.kind)
    {
    case kNetDatabaseQuery:
        return true;
    case kNetDatabaseRemoveRow:
        return stream.ReadUInt32(request.rowId);
    case kNetDatabaseUpdateRow:
        break;
    default:
        return false;
    }
    uint8_t count = 0;
    // The order follows the wire, and short-circuiting reads a row id only when the flag just read
    // says one is there.
    if (!stream.ReadUInt8(request.updateMode) || !stream.ReadBit(request.hasRowId) ||
        (request.hasRowId && !stream.ReadUInt32(request.rowId)) || !stream.ReadUInt8(count))
        return false;
    request.cells.resize(count);
    for (DatabaseCellUpdate& update : request.cells)
        if (!DecodeString(update.columnName, kMaximumStringLength, stream) || !stream.ReadUInt8(update.columnType) ||
            !ReadTableCell(stream, update.columnType, update.cell))
            return false;
    return true;
}
