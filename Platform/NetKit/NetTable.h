#pragma once
// The table of the lightweight database: named, typed columns and rows of cells under a row id.
// A cell is empty, a number, a text or a binary block; for texts and blocks `i` holds the byte
// count, as readers of host lists expect. The serialised form (inside query answers, 78): 16-bit
// column count, per column its name (string codec) and type (8 bits); 32-bit row count, per row
// its 32-bit id and per column an empty bit, then a 64-bit IEEE double for a number, or a 32-bit
// byte count and the bytes.
#include <cstdint>
#include <string>
#include <vector>

class BitStream;

enum NetColumnType : uint8_t
{
    kNetNumericColumn = 0,
    kNetStringColumn = 1,
    kNetBinaryColumn = 2,
};

struct NetTableCell
{
    bool isEmpty = true;
    double i = 0;
    std::vector<uint8_t> c;

    void SetNumber(double value);
    void SetString(const std::string& text);
    void SetBinary(const uint8_t* data, size_t size);
    bool operator==(const NetTableCell& other) const
    {
        return isEmpty == other.isEmpty && i == other.i && c == other.c;
    }
};

// One cell with its column type; false on reading when the bits run out or a block is too large.
void WriteTableCell(BitStream& stream, uint8_t columnType, const NetTableCell& cell);
bool ReadTableCell(BitStream& stream, uint8_t columnType, NetTableCell& cell);

struct NetTableColumn
{
    std::string name;
    uint8_t type = kNetNumericColumn;
};

struct NetTableRow
{
    uint32_t rowId = 0;
    std::vector<NetTableCell> cells; // one per column
};

struct NetTable
{
    std::vector<NetTableColumn> columns;
    std::vector<NetTableRow> rows;

    // -1 when no column has the name.
    int ColumnIndex(const std::string& name) const;
    void Serialize(BitStream& stream) const;
    // False, with the table emptied, on damaged data.
    bool Deserialize(BitStream& stream);
};
