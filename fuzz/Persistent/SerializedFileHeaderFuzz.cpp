// Feeds arbitrary bytes to the serialized-file header and metadata reader. The first byte picks the
// read offset and whether the file counts as built-in resources; whatever the data, the reader must
// stay inside it, allocate no more than it can describe, and either refuse it or give a sorted table
// whose objects lie inside the file.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Objects/Persistent/SerializedFile.h"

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
    if (size < 1)
        return 0;
    const size_t readOffset = data[0] & 7;
    const uint32_t options = (data[0] & 8) ? uint32_t(kSerializedFileBuiltinResources) : 0u;
    ++data;
    --size;

    // The reader works on 102400-byte blocks; an exact-size copy lets ASan see any overrun.
    const size_t blockSize = 102400;
    std::vector<std::vector<uint8_t>> storage;
    std::vector<uint8_t*> blocks;
    for (size_t at = 0; at < size || blocks.empty(); at += blockSize)
    {
        size_t count = size - at < blockSize ? size - at : blockSize;
        storage.emplace_back(data + at, data + at + count);
        storage.back().reserve(1);
        blocks.push_back(storage.back().data());
    }
    SerializedFile file;
    if (!file.InitializeMemoryBlocks("fuzz", blocks.data(), size, readOffset, options))
        return 0;
    int previous = 0;
    bool first = true;
    for (const auto& entry : file.GetObjectTable())
    {
        if (!first && entry.first <= previous)
            abort();
        if (entry.second.byteStart < 0 || entry.second.byteSize < 0 ||
            readOffset + size_t(entry.second.byteStart) + size_t(entry.second.byteSize) > size)
            abort();
        previous = entry.first;
        first = false;
    }
    return 0;
}
