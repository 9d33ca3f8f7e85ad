#pragma once
// Plug-in that updates, queries and removes rows of a lightweight database server this peer is
// connected to (the master server keeps its host lists so). The answers (78 with the table, 79, 80)
// reach the caller as they are. Main thread.
#include <cstdint>

#include "Platform/NetKit/LightweightDatabaseFormat.h"
#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetPlugin.h"

class LightweightDatabaseClient : public NetPlugin
{
  public:
    // Each answers false when not attached or not connected to the server. rowId null: the server
    // gives the row its id.
    bool UpdateRow(const char* tableName, const char* updatePassword, uint8_t updateMode, const uint32_t* rowId,
                   const DatabaseCellUpdate* cells, uint8_t cellCount, const NetAddress& server);
    bool QueryTable(const char* tableName, const char* queryPassword, const NetAddress& server);
    bool RemoveRow(const char* tableName, const char* removePassword, uint32_t rowId, const NetAddress& server);

  private:
    bool SendRequest(const DatabaseRequest& request, const NetAddress& server);
};
