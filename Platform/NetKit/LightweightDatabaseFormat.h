#pragma once
// The requests of the lightweight database client as they travel to the database server: update a
// row (81), query a table (82), remove a row (83). Texts go through the kit's string codec. The
// server answers a query with 78 and the table (NetTable), or 79 (no such table) or 80 (wrong
// password).
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/NetKit/NetTable.h"

class BitStream;

struct DatabaseCellUpdate
{
    std::string columnName;
    uint8_t columnType = kNetNumericColumn;
    NetTableCell cell;
};

struct DatabaseRequest
{
    uint8_t kind = 0; // kNetDatabaseUpdateRow, kNetDatabaseQuery or kNetDatabaseRemoveRow
    std::string tableName;
    std::string password;
    // update
    uint8_t updateMode = 0;
    bool hasRowId = false;
    uint32_t rowId = 0; // update (when hasRowId) and remove
    std::vector<DatabaseCellUpdate> cells;
};

void WriteDatabaseRequest(BitStream& stream, const DatabaseRequest& request);
// False on a damaged or unknown request.
bool ReadDatabaseRequest(BitStream& stream, DatabaseRequest& request);
