#include "Runtime/Animation/HashPathToTable.h"

#include <cstring>

#include "Runtime/Foundation/Streams/Crc32.h"

uint32_t HashPathToTable(PathHashTable& table, const std::string& path)
{
    const size_t length = std::strlen(path.c_str());
    const uint32_t hash = CrcFinish(CrcUpdate(CrcInit(), path.data(), length));
    table.emplace(hash, std::string(path.c_str(), length));
    return hash;
}
