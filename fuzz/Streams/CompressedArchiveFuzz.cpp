// Feeds arbitrary bytes to the LZMA data section of a downloaded archive as the memory stream decodes
// it: fed in two pieces, finished (directory read, CRC checked), then every listed file is read
// through the stream's blocks. Whatever the data, the decoder and the directory must stay inside the
// decoded bytes, and every listed file must lie inside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Foundation/Streams/ArchiveBlocks.h"
#include "Runtime/Foundation/Streams/CompressedFileStreamMemory.h"
#include "tools/WebArchive/WebArchiveWriter.h"

namespace
{
// Decoded sections above this are skipped: the point is the reader's bounds, not the machine's memory.
const uint64_t kLargestDecodedSize = 16u << 20;

void WriteSeeds(const std::string& directory)
{
    const std::vector<std::vector<WebArchiveFile>> archives = {
        {{"mainData", std::string(300, 'm')}, {"level0", "level zero"}},
        {{"sharedassets0.assets", std::string(5000, 'a') + "tail"}},
        {},
    };
    int index = 0;
    for (const std::vector<WebArchiveFile>& files : archives)
    {
        WebArchiveWriteOptions options;
        options.lzmaPreset = 1;
        options.dictionarySize = 1 << 16;
        WebArchiveWriteResult result;
        if (!WriteWebArchive(files, options, result))
            std::exit(1);
        FuzzSupport::WriteSeed(directory, "section-" + std::to_string(index++),
                               std::vector<uint8_t>(result.dataSection.begin(), result.dataSection.end()));
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MemoryManager::StaticInitialize();
    FuzzSupport::Silence();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < CompressedFileStream::kLzmaHeaderSize || size > (1u << 20))
        return 0;
    uint64_t decodedSize = 0;
    std::memcpy(&decodedSize, data + 5, sizeof(decodedSize));
    if (decodedSize > kLargestDecodedSize)
        return 0;
    const uint32_t length = static_cast<uint32_t>(size);
    CompressedFileStreamMemory stream;
    const uint32_t first = length / 2;
    stream.Feed(data, first);
    stream.Feed(data + first, length - first);
    stream.Finish();

    Mutex::AutoLock lock(stream.GetMutex());
    const uint32_t total = stream.GetTotalSize();
    char** blocks = stream.GetBlocks();
    for (const ArchiveFileEntry& entry : stream.GetFiles())
    {
        FuzzSupport::Require(entry.start <= entry.end && entry.end <= total);
        // Touch the first and last byte of each listed file through the blocks.
        if (blocks && entry.end > entry.start)
        {
            const uint32_t kBlock = kArchiveBlockSize;
            volatile char head = blocks[entry.start / kBlock][entry.start % kBlock];
            volatile char tail = blocks[(entry.end - 1) / kBlock][(entry.end - 1) % kBlock];
            (void)head;
            (void)tail;
        }
    }
    return 0;
}
