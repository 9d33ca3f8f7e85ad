#include "Runtime/Foundation/Streams/Crc32.h"

#include <zlib.h>

// zlib inverts on entry and exit itself; the running value here is kept inverted so that callers
// can feed pieces without knowing that.
uint32_t CrcUpdate(uint32_t crc, const void* bytes, size_t length)
{
    return ~(uint32_t)crc32_z(~crc & 0xFFFFFFFFul, static_cast<const Bytef*>(bytes), length);
}
