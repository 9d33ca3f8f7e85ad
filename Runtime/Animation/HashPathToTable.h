#pragma once
// Transform paths named by their CRC-32, with a table back from the hash to the path text (an avatar's
// "m_TOS"). The first path stored under a hash stays: a later path with the same hash is not compared.
#include <cstdint>
#include <map>
#include <string>

typedef std::map<uint32_t, std::string> PathHashTable;

// The CRC-32 of the path up to its first zero byte; the path is recorded unless its hash is present.
uint32_t HashPathToTable(PathHashTable& table, const std::string& path);
