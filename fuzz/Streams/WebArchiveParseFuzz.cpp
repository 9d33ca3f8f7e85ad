// The web-archive header parser and the directory parser over arbitrary bytes. The first input byte
// picks how the rest is read: as a downloaded archive head, as a stored data section (directory
// plus data, through the memory stream's block table), or as a directory buffer on its own.
#include "FuzzSupport.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Foundation/Streams/UncompressedFileStream.h"
#include "Runtime/Foundation/Streams/WebArchiveHeader.h"
#include "WebArchiveSeeds.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MemoryManager::StaticInitialize();
    FuzzSupport::WriteSeedsIfAsked(&WriteWebArchiveSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const uint8_t mode = data[0] % 3;
    const uint8_t* bytes = data + 1;
    const uint32_t length = (uint32_t)(size - 1);

    if (mode == 0)
    {
        WebArchiveHeader header;
        const int result = ParseWebArchiveHeader(header, bytes, bytes + length);
        if (result == kWebArchiveHeaderComplete)
        {
            // What a complete header promises must hold.
            if (header.headerSize > length || header.levels.size() < header.levelsBeforeStreaming ||
                (!header.compressed && header.completeFileSize < header.headerSize))
                abort();
        }
        return 0;
    }

    UncompressedFileStream stream;
    stream.SetExpectedSize(length);
    if (mode == 1)
    {
        // Fed in two pieces, with a streaming directory read in between.
        const uint32_t first = length / 2;
        stream.Feed(bytes, first);
        stream.ReadDirectoryFromBlocks(false);
        stream.Feed(bytes + first, length - first);
        stream.SetExpectedCrc(0x12345678u);
        stream.Finish();
    }
    else
        stream.ParseDirectory(bytes, length);

    Mutex::AutoLock lock(stream.GetMutex());
    for (const ArchiveFileEntry& entry : stream.GetFiles())
        if (entry.start > entry.end || entry.end > length || entry.name.empty())
            abort();
    return 0;
}
