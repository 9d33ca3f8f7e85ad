/*
 * Splits incoming archive bytes into pieces and writes each straight to the disk writer's
 * temporary folder. The first piece must yield the whole directory, after which space is reserved
 * and writing begins. m_Received counts the bytes handled so far and is both the position of the
 * next piece and the progress that other code can read.
 */
#include "Runtime/Foundation/Streams/Cache/UncompressedFileStreamDiskCache.h"

#include "Runtime/Foundation/Streams/Cache/Cache.h"
#include "Runtime/Foundation/Streams/Cache/CachePaths.h"

#include <algorithm>

UncompressedFileStreamDiskCache::UncompressedFileStreamDiskCache(const std::string& url, int version,
                                                                 std::shared_ptr<Cache> cache)
    : m_Writer(url, version, std::move(cache))
{
}

void UncompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    if (!IsAllowedCacheFileName(name))
    {
        SetError("Invalid Norvo Web File (File name '" + name + "' is not allowed).");
        return;
    }
    m_Files.push_back(ArchiveFileEntry{name, end, nullptr, start});
}

void UncompressedFileStreamDiskCache::Feed(const uint8_t* data, uint32_t length)
{
    if (HasError() || length == 0 || GetProcessedSize() > GetExpectedSize())
        return;
    // The data is already contiguous, so pieces are written from it without a staging copy.
    for (uint32_t offset = 0; offset < length && !HasError();)
    {
        const uint32_t piece = std::min((uint32_t)kPieceSize, length - offset);
        const uint8_t* bytes = data + offset;
        if (!m_DirectoryRead)
        {
            if (!ParseDirectory(bytes, piece) || HasError())
                return;
            if (!m_Writer.ReserveSpace(*this, GetExpectedSize()))
                return;
            // Set only after the directory was read and space was reserved, so no piece is written
            // before both have succeeded.
            m_DirectoryRead = true;
        }
        const uint32_t position = GetProcessedSize();
        {
            Mutex::AutoLock lock(GetMutex());
            m_Writer.WritePiece(*this, m_Files, position, bytes, piece);
        }
        // Stored after the write, with release order, so a thread that reads the new count through
        // GetProcessedSize also sees what was stored in memory before it.
        m_Received.store(position + piece, std::memory_order_release);
        offset += piece;
    }
}

void UncompressedFileStreamDiskCache::Finish()
{
    // The stream's mutex is held throughout, and the writer takes the cache's mutex inside it.
    Mutex::AutoLock lock(GetMutex());
    m_Writer.Finish(*this, m_Files);
}

void UncompressedFileStreamDiskCache::Abort()
{
    m_Writer.Abort();
}
