// Feeds arbitrary bytes to StreamedBinaryRead of a structure with strings, arrays and nesting.
// The first byte picks the transfer flags (byte order, serialized-file references); whatever the
// data, the read must stay inside the buffer and allocate no more than the data can describe.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzObject.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"

namespace
{
int SilentConsole(int, const char*, va_list)
{
    return 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool silenced = (SetConsolePrintHook(SilentConsole), true);
    (void)silenced;
    if (size == 0)
        return 0;
    uint32_t flags =
        (data[0] & 1 ? uint32_t(kSwapEndianess) : 0u) | (data[0] & 2 ? uint32_t(kReadWriteFromSerializedFile) : 0u);
    // The object's range starts a little into the data, as objects in a file do.
    size_t start = (data[0] >> 2) % 8;
    if (start >= size)
        start = size - 1;
    // Copy into a buffer of exactly the data's size so that ASan sees any overrun.
    std::vector<uint8_t> bytes(data, data + size);
    MemoryCacheReader reader(bytes.data(), bytes.size());
    StreamedBinaryRead read(flags);
    CachedReader& cursor = read.GetCachedReader();
    cursor.InitRead(reader, start, bytes.size() - start);
    FuzzObject object;
    object.Transfer(read);
    cursor.EndRead();
    return 0;
}
