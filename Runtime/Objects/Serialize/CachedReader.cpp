/*
 * Serves the reads and moves that the inline cursor code cannot finish inside the current block.
 * Each one is checked first against the object's range and the data's length, and then the cursor
 * is placed in the block that holds the position. At most one block is locked at a time: LockBlock
 * releases the one before, EndReadChecked the last. Data in memory counts as a single block at
 * position 0 and needs no lock. After a failed check the block end is pulled back to the cursor,
 * so later reads land here again and are filled with zeros.
 */
#include "Runtime/Objects/Serialize/CachedReader.h"

#include <algorithm>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Serialize/CacheReaderBase.h"

namespace
{
const int kCorruptFileMode = 0x11;

void ReportCorrupt(const CacheReaderBase& reader, uint64_t a, const char* relation, uint64_t b)
{
    ReportLogMessage(Format("The file '%s' is corrupted! Remove it and launch norvo again!\n"
                            "[Position out of bounds! %zu %s %zu]",
                            reader.GetPathName().c_str(), static_cast<size_t>(a), relation, static_cast<size_t>(b)),
                     0, "", __LINE__, kCorruptFileMode);
}
} // namespace

void CachedReader::Measure(CacheReaderBase& reader)
{
    m_GeometrySerial = reader.GetSerial();
    m_CacheSize = reader.GetCacheSize();
    // Readers use power-of-two blocks; a shift spares a division per object.
    m_CacheShift = m_CacheSize && (m_CacheSize & (m_CacheSize - 1)) == 0 ? __builtin_ctzl(m_CacheSize) : -1;
    m_FileLength = reader.GetFileLength();
    m_ContiguousData = reader.GetContiguousData();
}

void CachedReader::InitReadSlow(size_t position)
{
    m_HasBlock = false;
    if (m_ContiguousData)
    {
        // The start lies past what may be read: the check below reports it, and every read gives zeros.
        m_BlockPosition = 0;
        m_CacheStart = const_cast<uint8_t*>(m_ContiguousData);
        m_CacheEnd = m_CacheStart + m_ReadableEnd;
        // Clamped to the length, so the pointer stays within the data or just past its end
        // whatever start was asked for.
        m_Cache = m_CacheStart + std::min(position, m_FileLength);
        SetAlignBase();
        SetStoredEnd();
        CheckReadRange(position, 0);
        return;
    }
    // Locking sets a new block end, so it has to come before the check: a failure then pulls that
    // end back to the cursor, and a lock made afterwards would open the block again.
    LockBlock(BlockOf(position));
    if (CheckReadRange(position, 0))
        m_Cache = m_CacheStart + (position - m_BlockPosition);
}

size_t CachedReader::EndReadChecked()
{
    // Taken before the unlock and the reset, which clear the pointers it is computed from. The
    // check of size 0 catches a cursor that an align carried past the range.
    const size_t position = GetPosition();
    CheckReadRange(position, 0);
    if (m_HasBlock)
        UnlockBlock();
    m_BlockPosition = 0;
    m_Cache = m_CacheStart = m_CacheEnd = m_StoredEnd = nullptr;
    return position;
}

void CachedReader::UnlockBlock()
{
    m_Reader->UnlockCacheBlock(m_Block);
    m_HasBlock = false;
    m_Block = static_cast<size_t>(-1);
}

void CachedReader::LockBlock(size_t block)
{
    if (m_HasBlock)
        UnlockBlock();
    m_Block = block;
    m_Reader->LockCacheBlock(block, &m_CacheStart, &m_CacheEnd);
    m_HasBlock = true;
    m_Cache = m_CacheStart;
    // Every block stops at the end of the object's range, so no inline read passes it unchecked.
    size_t blockStart = block * m_CacheSize;
    // Stored before SetAlignBase, which subtracts it. With 256-byte blocks and a range ending at
    // 300, block 1 starts at 256 and is cut to 44 bytes; a block wholly past the range becomes
    // empty. SetStoredEnd copies the block end, so it must follow the cut.
    m_BlockPosition = blockStart;
    SetAlignBase();
    size_t rangeEndInBlock = m_MaximumPosition > blockStart ? m_MaximumPosition - blockStart : 0;
    if (static_cast<size_t>(m_CacheEnd - m_CacheStart) > rangeEndInBlock)
        m_CacheEnd = m_CacheStart + rangeEndInBlock;
    SetStoredEnd();
}

void CachedReader::SetPosition(size_t position)
{
    if (!CheckReadRange(position, 0))
        return;
    // Within the locked block (or the whole data in memory) no division is needed.
    if (m_ContiguousData)
    {
        m_Cache = m_CacheStart + position;
        return;
    }
    // Compared with the full block size and not with m_CacheEnd, so a move to a range end inside
    // this block keeps the lock.
    if (!m_HasBlock || position < m_BlockPosition || position - m_BlockPosition >= m_CacheSize)
        LockBlock(BlockOf(position));
    m_Cache = m_CacheStart + (position - m_BlockPosition);
}

bool CachedReader::ReportReadRange(size_t position, uint64_t size)
{
    // One report for each InitRead, which clears the flag; until then every further check fails
    // silently.
    if (m_OutOfBounds)
        return false;
    // Tested without forming position + size, which a huge size would wrap.
    const uint64_t end = size > UINT64_MAX - position ? UINT64_MAX : position + size;
    // The data's length is tested before the object's range, so a range that reaches past the data
    // is reported against the length. With length 100, position 95 and size 8, 95 > 92 fails and
    // the message shows 103 > 100.
    if (size > m_FileLength || position > m_FileLength - size)
        ReportCorrupt(*m_Reader, end, ">", m_FileLength);
    else if (size > m_MaximumPosition || position > m_MaximumPosition - size)
        ReportCorrupt(*m_Reader, end, ">", m_MaximumPosition);
    else if (position < m_MinimumPosition)
        ReportCorrupt(*m_Reader, position, "<", m_MinimumPosition);
    else
        return true;
    m_OutOfBounds = true;
    // Later reads take the slow path too, so every field after the fault reads as zero.
    if (m_CacheEnd > m_Cache)
        m_CacheEnd = m_Cache;
    if (m_StoredEnd > m_Cache)
        m_StoredEnd = m_Cache;
    return false;
}

void CachedReader::ReadAcrossBlockBoundary(void* destination, size_t length)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    size_t position = GetPosition();
    // The whole length is checked before anything is copied, so the destination gets either all
    // its bytes or all zeros.
    if (!CheckReadRange(position, length))
    {
        std::memset(out, 0, length);
        return;
    }
    // The cursor may stand at the block's end, or past it after an align; this locks the block
    // that really holds the position.
    SetPosition(position);
    size_t inBlock = m_CacheEnd > m_Cache ? std::min(length, static_cast<size_t>(m_CacheEnd - m_Cache)) : 0;
    if (inBlock)
        std::memcpy(out, m_Cache, inBlock);
    if (inBlock < length)
    {
        // The first part must be copied by now, because this move releases its block. With
        // 256-byte blocks, 4 bytes at 254 take 2 from block 0; moving to 258 locks block 1, whose
        // first 2 bytes complete the value, and the cursor already stands behind them.
        SetPosition(position + length);
        size_t rest = length - inBlock;
        std::memcpy(out + inBlock, m_CacheStart, rest);
    }
    else
        m_Cache += length;
}

void CachedReader::ReadBeyondBlock(void* destination, size_t length)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    size_t position = GetPosition();
    if (!CheckReadRange(position, length))
    {
        std::memset(out, 0, length);
        return;
    }
    if (m_ContiguousData)
    {
        std::memcpy(out, m_CacheStart + position, length);
        m_Cache = m_CacheStart + position + length;
        return;
    }
    // Up to the next block boundary through the cache.
    if (position % m_CacheSize != 0)
    {
        // With 256-byte blocks, 1000 bytes at 200 split into a head of 56 up to position 256,
        // three whole blocks (768 bytes) up to 1024, and a tail of 176 read through the cache.
        size_t head = std::min(m_CacheSize - position % m_CacheSize, length);
        ReadAcrossBlockBoundary(out, head);
        out += head;
        position += head;
        length -= head;
    }
    // Whole blocks straight from the reader, without locking them.
    size_t wholeBytes = (std::min(m_FileLength, position + length) - position) / m_CacheSize * m_CacheSize;
    if (wholeBytes > 0)
    {
        m_Reader->DirectRead(out, position, wholeBytes);
        out += wholeBytes;
        position += wholeBytes;
        length -= wholeBytes;
        // DirectRead does not move the cursor, so it is set past the copied bytes here, which also
        // locks the block where the tail begins.
        SetPosition(position);
    }
    while (length > 0)
    {
        size_t piece = std::min(length, m_CacheSize);
        ReadAcrossBlockBoundary(out, piece);
        out += piece;
        length -= piece;
    }
}

void CachedReader::Skip(size_t bytes)
{
    // The difference is signed: a cursor that an align took past the block end gives a negative
    // one and goes through SetPosition and its check.
    if (m_CacheEnd - m_Cache >= static_cast<ptrdiff_t>(bytes))
        m_Cache += bytes;
    else
        SetPosition(GetPosition() + bytes);
}

// A mode outside the table, negative ones included, leaves no active image, which both functions
// below report as an error.
void CachedReader::SetActiveResourceImage(ResourceImageMode mode)
{
    m_ActiveResourceImage =
        mode >= 0 && mode < kResourceImageCount ? m_ResourceImageGroup.resourceImages[mode] : nullptr;
}

// Serves only images held in memory; for a streamed one GetStreamedResourceInfo gives the path
// instead. The end is summed in 64 bits, so offset 2147483647 with size 1 is refused rather than
// wrapping to a negative number.
const uint8_t* CachedReader::FetchResourceImageData(int offset, int size)
{
    if (!m_ActiveResourceImage)
    {
        NORVO_ERROR("Resource image for '" + m_Reader->GetPathName() + "' couldn't be loaded!");
        return nullptr;
    }
    const ResourceImage& image = *m_ActiveResourceImage;
    // A stored offset and size come from the file: never hand out a pointer past the image.
    if (image.IsStreamed() || offset < 0 || size < 0 ||
        static_cast<int64_t>(offset) + size > static_cast<int64_t>(image.GetSize()))
    {
        NORVO_ERROR(Format("Resource image data out of range (offset %d, size %d, image size %d) in '%s'", offset, size,
                           image.GetSize(), m_Reader->GetPathName().c_str()));
        return nullptr;
    }
    return image.GetData() + offset;
}

// Fills info on failure too, with the offset and size as given and an empty path, so nothing from
// an earlier use of info remains in these fields.
bool CachedReader::GetStreamedResourceInfo(int offset, int size, StreamedResourceInfo& info)
{
    info.offset = offset;
    info.size = size;
    if (!m_ActiveResourceImage)
    {
        NORVO_ERROR("Resource image for '" + m_Reader->GetPathName() + "' couldn't be loaded!");
        info.path.clear();
        return false;
    }
    info.path = m_ActiveResourceImage->GetPath();
    return true;
}
