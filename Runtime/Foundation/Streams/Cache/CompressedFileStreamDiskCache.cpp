/*
 * Receives decoded chunks from the decompressing base class and passes them to the disk writer
 * that owns the temporary folder. The first chunk reserves cache space and supplies the directory,
 * which must fill m_Files before any piece is written. Finish and Abort settle the writer first
 * and then release the decoder.
 */
#include "Runtime/Foundation/Streams/Cache/CompressedFileStreamDiskCache.h"

#include "Runtime/Foundation/Streams/Cache/Cache.h"
#include "Runtime/Foundation/Streams/Cache/CachePaths.h"

#include <algorithm>

CompressedFileStreamDiskCache::CompressedFileStreamDiskCache(const std::string& url, int version,
                                                             std::shared_ptr<Cache> cache)
    : m_Writer(url, version, std::move(cache))
{
}

void CompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    if (!IsAllowedCacheFileName(name))
    {
        SetError("Invalid Norvo Web File (File name '" + name + "' is not allowed).");
        return;
    }
    m_Files.push_back(ArchiveFileEntry{name, end, nullptr, start});
}

void CompressedFileStreamDiskCache::ProcessDecompressedChunk(uint32_t length)
{
    if (HasError())
        return;
    const uint32_t position = GetProcessedSize();
    // Position 0 marks the first chunk. Stopping on an error here keeps a refused file name from
    // reaching the disk.
    if (position == 0)
    {
        if (!m_Writer.ReserveSpace(*this, GetTotalSize()))
            return;
        if (!ParseDirectory(GetOutputBuffer(), length) || HasError())
            return;
    }
    // Output past the announced total is cut off: with a total of 300000, a chunk of 262144 at
    // position 262144 is reduced to 37856 bytes.
    const uint32_t n = std::min(length, GetTotalSize() - position);
    Mutex::AutoLock lock(GetMutex());
    m_Writer.WritePiece(*this, m_Files, position, GetOutputBuffer(), n);
}

void CompressedFileStreamDiskCache::Finish()
{
    {
        // The inner scope drops the stream's mutex before the decoder is released. The writer
        // takes the cache's mutex while this one is held, so the lock order is stream, then cache.
        Mutex::AutoLock lock(GetMutex());
        m_Writer.Finish(*this, m_Files);
    }
    ReleaseDecoder();
}

void CompressedFileStreamDiskCache::Abort()
{
    m_Writer.Abort();
    ReleaseDecoder();
}
