/*
 * Moves tables of typed cells to and from a bit stream, field by field in a fixed order with no
 * tags, so the writing and reading halves must change together. The columns go first because their
 * types decide how each later cell is encoded. Counts read from the stream are tested against a
 * limit or the bits left before memory is sized from them. A failed table read leaves neither
 * columns nor rows behind.
 */
#include "Platform/NetKit/NetTable.h"

#include <cstring>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/StringCompressor.h"

namespace
{
// A host row holds a few addresses and texts; anything far beyond is damage, not data.
const uint32_t kLargestCellBytes = 1u << 20;
const uint32_t kLargestColumnCount = 256;
} // namespace

void NetTableCell::SetNumber(double value)
{
    isEmpty = false;
    i = value;
    // Equality compares `i` and `c` together, so bytes left from an earlier text would make two
    // equal numbers differ.
    c.clear();
}

void NetTableCell::SetString(const std::string& text)
{
    SetBinary(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void NetTableCell::SetBinary(const uint8_t* data, size_t size)
{
    isEmpty = false;
    c.assign(data, data + size);
    i = static_cast<double>(size);
}

void WriteTableCell(BitStream& stream, uint8_t columnType, const NetTableCell& cell)
{
    stream.WriteBit(cell.isEmpty);
    if (cell.isEmpty)
        return;
    // Any type other than numeric, even an unknown code, is written as counted bytes;
    // ReadTableCell branches the same way, which keeps both sides in step.
    if (columnType == kNetNumericColumn)
    {
        uint64_t bits;
        std::memcpy(&bits, &cell.i, 8);
        stream.WriteUInt64(bits);
        return;
    }
    stream.WriteUInt32(static_cast<uint32_t>(cell.c.size()));
    stream.WriteBytes(cell.c.data(), cell.c.size());
}

bool ReadTableCell(BitStream& stream, uint8_t columnType, NetTableCell& cell)
{
    // An empty bit or a failed read then leaves an empty cell, never the previous value.
    cell = NetTableCell();
    bool empty = true;
    if (!stream.ReadBit(empty))
        return false;
    if (empty)
        return true;
    if (columnType == kNetNumericColumn)
    {
        uint64_t bits = 0;
        if (!stream.ReadUInt64(bits))
            return false;
        double value;
        std::memcpy(&value, &bits, 8);
        cell.SetNumber(value);
        return true;
    }
    uint32_t size = 0;
    // The division rounds down to whole bytes: with 79 unread bits a count of 9 passes and 10
    // fails, before anything is allocated.
    if (!stream.ReadUInt32(size) || size > kLargestCellBytes || size > stream.GetNumberOfUnreadBits() / 8)
        return false;
    std::vector<uint8_t> bytes(size);
    stream.ReadBytes(bytes.data(), size);
    cell.SetBinary(bytes.data(), size);
    return true;
}

int NetTable::ColumnIndex(const std::string& name) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void NetTable::Serialize(BitStream& stream) const
{
    stream.WriteUInt16(static_cast<uint16_t>(columns.size()));
    for (const NetTableColumn& column : columns)
    {
        StringCompressor::EncodeString(column.name, StringCompressor::kMaximumStringLength, stream);
        stream.WriteUInt8(column.type);
    }
    stream.WriteUInt32(static_cast<uint32_t>(rows.size()));
    for (const NetTableRow& row : rows)
    {
        stream.WriteUInt32(row.rowId);
        // A short row is padded with empty cells and surplus cells are left out, since the format
        // has no cell count per row and the reader expects exactly one cell per column.
        for (size_t i = 0; i < columns.size(); ++i)
            WriteTableCell(stream, columns[i].type, i < row.cells.size() ? row.cells[i] : NetTableCell());
    }
}

bool NetTable::Deserialize(BitStream& stream)
{
    columns.clear();
    rows.clear();
    uint16_t columnCount = 0;
    if (!stream.ReadUInt16(columnCount) || columnCount > kLargestColumnCount)
        return false;
    columns.resize(columnCount);
    for (NetTableColumn& column : columns)
    {
        if (!StringCompressor::DecodeString(column.name, StringCompressor::kMaximumStringLength, stream) ||
            !stream.ReadUInt8(column.type))
        {
            columns.clear();
            return false;
        }
    }
    uint32_t rowCount = 0;
    // Every row takes at least its id and one bit per column.
    if (!stream.ReadUInt32(rowCount) ||
        static_cast<uint64_t>(rowCount) * (32 + columnCount) > stream.GetNumberOfUnreadBits())
    {
        columns.clear();
        return false;
    }
    // The check above bounds this allocation by the data present: with 3 columns a row takes at
    // least 35 bits, so 700 unread bits admit at most 20 rows.
    rows.resize(rowCount);
    for (NetTableRow& row : rows)
    {
        bool ok = stream.ReadUInt32(row.rowId);
        row.cells.resize(columnCount);
        for (size_t i = 0; ok && i < columnCount; ++i)
            ok = ReadTableCell(stream, columns[i].type, row.cells[i]);
        if (!ok)
        {
            columns.clear();
            rows.clear();
            return false;
        }
    }
    return true;
}
