/*
 * Keeps one block of the writer locked and copies values into it, moving to another block when the
 * position leaves the current one. InitWrite must come first, since the other methods use the
 * pointers and block size it sets. EndWrite releases the last block and hands over the final
 * length.
 */
#include "Runtime/Objects/Serialize/CachedWriter.h"

#include <algorithm>

#include "Runtime/Objects/Serialize/CacheWriterBase.h"

void CachedWriter::InitWrite(CacheWriterBase& writer)
{
    m_Writer = &writer;
    m_CacheSize = writer.GetCacheSize();
    m_Block = 0;
    writer.LockCacheBlock(0, &m_CacheStart, &m_CacheEnd);
    m_Cache = m_CacheStart;
}

bool CachedWriter::EndWrite()
{
    // Taken before the pointers are cleared, because the position is computed from them.
    size_t position = GetPosition();
    m_Writer->UnlockCacheBlock(m_Block);
    m_Cache = m_CacheStart = m_CacheEnd = nullptr;
    return m_Writer->CompleteWriting(position);
}

void CachedWriter::Write(const void* source, size_t length)
{
    // A write that would exactly fill the block takes the slow path too, so the cursor never rests
    // on the block end.
    if (m_CacheEnd - m_Cache > static_cast<ptrdiff_t>(length))
    {
        std::memcpy(m_Cache, source, length);
        m_Cache += length;
        return;
    }
    const uint8_t* in = static_cast<const uint8_t*>(source);
    while (length > 0)
    {
        // WriteAcrossBlockBoundary can cross one block end only, so longer data goes in pieces of
        // at most a block.
        size_t piece = std::min(length, m_CacheSize);
        WriteAcrossBlockBoundary(in, piece);
        in += piece;
        length -= piece;
    }
}

void CachedWriter::WriteAcrossBlockBoundary(const void* source, size_t length)
{
    const uint8_t* in = static_cast<const uint8_t*>(source);
    size_t position = GetPosition();
    size_t fits = std::min(length, static_cast<size_t>(m_CacheEnd - m_Cache));
    // This part is copied before SetPosition, which may unlock the block. With 256-byte blocks, 10
    // bytes at position 250 put 6 here and 4 at the start of block 1.
    std::memcpy(m_Cache, in, fits);
    SetPosition(position + length);
    if (fits < length)
        std::memcpy(m_CacheStart, in + fits, length - fits);
}

void CachedWriter::SetPosition(size_t position)
{
    size_t block = position / m_CacheSize;
    if (block != m_Block)
    {
        m_Writer->UnlockCacheBlock(m_Block);
        m_Block = block;
        m_Writer->LockCacheBlock(block, &m_CacheStart, &m_CacheEnd);
    }
    m_Cache = m_CacheStart + (position - block * m_CacheSize);
}

void CachedWriter::Align()
{
    const uint8_t zero = 0;
    while ((m_Cache - m_CacheStart) % 4 != 0)
        Write(zero);
}
