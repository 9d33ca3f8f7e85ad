#pragma once
// CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320), as the download paths check it:
//     uint32_t crc = CrcInit(); crc = CrcUpdate(crc, bytes, n); ...; uint32_t result = CrcFinish(crc);
// Safe from any thread.
#include <cstddef>
#include <cstdint>

inline uint32_t CrcInit()
{
    return 0xFFFFFFFFu;
}
uint32_t CrcUpdate(uint32_t crc, const void* bytes, size_t length);
inline uint32_t CrcFinish(uint32_t crc)
{
    return ~crc;
}
