#include "Runtime/Foundation/Streams/Crc32.h"

#include <mutex>

namespace
{
uint32_t s_CrcTable[256];
std::once_flag s_CrcTableOnce;

void BuildCrcTable()
{
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        s_CrcTable[i] = value;
    }
}
} // namespace

uint32_t CrcUpdate(uint32_t crc, const void* bytes, size_t length)
{
    std::call_once(s_CrcTableOnce, BuildCrcTable);
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < length; ++i)
        crc = s_CrcTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}
