#pragma once
// The read cursor of a transfer: works inside one locked block of a CacheReaderBase, or inside the
// whole data of a reader that lies in memory, inline on the common path, and checks every slow-path access against the
// byte range of the object being read and against the data's length. The first failed check reports the data as corrupt
// once; from then on every read gives zeros. One cursor belongs to one visitor and one thread at a time.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Objects/Serialize/CacheReaderBase.h"

#include "Runtime/Objects/Serialize/ResourceImage.h"

class CachedReader
{
  public:
    // Binds the cursor to [position, position + size) of the reader and locks the first block.
    // alignOrigin is the reader position where the serialized data begins (a file inside an archive
    // or bundle need not start at a multiple of 4); Align counts from there.
    void InitRead(CacheReaderBase& reader, size_t position, size_t size, size_t alignOrigin = 0)
    {
        m_Reader = &reader;
        m_AlignOrigin = alignOrigin;
        m_OutOfBounds = false;
        m_ActiveResourceImage = nullptr;
        if (m_GeometrySerial != reader.GetSerial())
            Measure(reader);
        m_MinimumPosition = position;
        // A size past the address space ends the range at the top instead of wrapping below its start.
        size_t end;
        m_MaximumPosition = __builtin_add_overflow(position, size, &end) ? SIZE_MAX : end;
        m_ReadableEnd = m_MaximumPosition < m_FileLength ? m_MaximumPosition : m_FileLength;
        if (m_ContiguousData && position <= m_ReadableEnd)
        {
            // The whole data is one block that stops at the end of what may be read.
            m_HasBlock = false;
            m_BlockPosition = 0;
            m_CacheStart = const_cast<uint8_t*>(m_ContiguousData);
            m_CacheEnd = m_CacheStart + m_ReadableEnd;
            m_Cache = m_CacheStart + position;
            // SetAlignBase with the block at 0, from the argument: the member is not loaded back.
            m_AlignBase = reinterpret_cast<uintptr_t>(m_CacheStart) + alignOrigin;
            SetStoredEnd();
        }
        else
            InitReadSlow(position);
    }
    // Unlocks the block and gives the final position.
    size_t EndRead()
    {
        // Data in memory is one block that ends at the end of what may be read, so a cursor inside it
        // lies in the range; only an align past its end, or a locked block, needs the full check.
        if (m_HasBlock || m_Cache > m_CacheEnd)
            return EndReadChecked();
        const size_t position = GetPosition();
        m_BlockPosition = 0;
        m_Cache = m_CacheStart = m_CacheEnd = m_StoredEnd = nullptr;
        return position;
    }

    void SetPosition(size_t position);
    size_t GetPosition() const { return static_cast<size_t>(m_Cache - m_CacheStart) + m_BlockPosition; }
    size_t GetRangeEnd() const { return m_MaximumPosition; }
    // Bytes between the cursor and the end of the object's range (0 once out of bounds).
    size_t GetBytesLeftInRange() const
    {
        const size_t position = GetPosition();
        return !m_OutOfBounds && position < m_ReadableEnd ? m_ReadableEnd - position : 0;
    }

    template <class T> void Read(T& data)
    {
        // Tested on the cursor as it will be after the read, which is then kept: one add serves both.
        const uintptr_t next = reinterpret_cast<uintptr_t>(m_Cache) + sizeof(T);
        if (next <= reinterpret_cast<uintptr_t>(m_CacheEnd))
        {
            std::memcpy(&data, m_Cache, sizeof(T));
            m_Cache = reinterpret_cast<uint8_t*>(next);
        }
        else
            ReadAcrossBlockBoundary(&data, sizeof(T));
    }
    // Any length: copies whole blocks straight from the reader.
    void Read(void* destination, size_t length)
    {
        if (m_CacheEnd - m_Cache >= static_cast<ptrdiff_t>(length))
        {
            CopyBytes(destination, m_Cache, length);
            m_Cache += length;
        }
        else
            ReadBeyondBlock(destination, length);
    }
    // The bytes at the cursor, which moves past them, when all of them lie in the block (and so in the
    // object's range); else null and the cursor stays.
    const uint8_t* TakeInBlock(size_t length)
    {
        const uint8_t* bytes;
        return TakeInBlock(length, bytes) ? bytes : nullptr;
    }
    // The same answered apart from the bytes, which may be null for a length of 0.
    bool TakeInBlock(size_t length, const uint8_t*& bytes)
    {
        if (!PeekInBlock(length, bytes))
            return false;
        SkipPeeked(bytes, length);
        return true;
    }
    // TakeInBlock with the cursor left where it is: SkipPeeked then moves it past the bytes. A copy into
    // memory the cursor could lie in is made in between, so the cursor need not be loaded back.
    bool PeekInBlock(size_t length, const uint8_t*& bytes) const
    {
        if (!LiesInBlock(m_Cache, length))
            return false;
        bytes = m_Cache;
        return true;
    }
    // The same test for bytes that start at or past the cursor, inside the block. The end as it will
    // stand is tested, which also fails for a cursor an align took past the end. Lengths past 4 GB (none
    // that data can give) take the slow path, so the sum cannot wrap.
    bool LiesInBlock(const uint8_t* bytes, size_t length) const
    {
        return length <= UINT32_MAX &&
               reinterpret_cast<uintptr_t>(bytes) + length <= reinterpret_cast<uintptr_t>(m_CacheEnd);
    }
    void SkipPeeked(const uint8_t* bytes, size_t length) { m_Cache = const_cast<uint8_t*>(bytes) + length; }
    // The same for a value that is used as it stands in the data: fails, with the cursor left where it
    // is, whenever values are read in the other byte order, so one test covers both the block end and
    // the conversion. length is at least 1.
    bool TakeAsStored(size_t length, const uint8_t*& bytes)
    {
        if (!PeekAsStored(length, bytes))
            return false;
        SkipPeeked(bytes, length);
        return true;
    }
    // TakeAsStored with the cursor left where it is, for SkipPeeked.
    bool PeekAsStored(size_t length, const uint8_t*& bytes) const
    {
        if (reinterpret_cast<uintptr_t>(m_Cache) + length > reinterpret_cast<uintptr_t>(m_StoredEnd))
            return false;
        bytes = m_Cache;
        return true;
    }
    // Set by the reading visitor before InitRead: every TakeAsStored then fails.
    void SetConvertsByteOrder(bool converts)
    {
        m_ConvertsByteOrder = converts;
        SetStoredEnd();
    }
    // The inline part of Read: false, with nothing read, unless all the bytes lie in the block; else
    // source is where they were copied from.
    bool ReadInBlock(void* destination, size_t length, const uint8_t*& source)
    {
        if (!TakeInBlock(length, source))
            return false;
        CopyRun(destination, source, length);
        return true;
    }
    // Names and runs of fields are mostly a few dozen bytes: up to 64 as overlapping fixed-size copies,
    // the names of 8 to 16 characters first.
    static void CopyRun(void* destination, const uint8_t* source, size_t length)
    {
        uint8_t* out = static_cast<uint8_t*>(destination);
        // One unsigned test for 8 to 16 (a shorter length wraps past it).
        if (length - 8 <= 8)
        {
            std::memcpy(out, source, 8);
            std::memcpy(out + length - 8, source + length - 8, 8);
        }
        else if (length > 16)
        {
            if (length <= 64)
            {
                std::memcpy(out, source, 16);
                if (length > 32)
                {
                    std::memcpy(out + 16, source + 16, 16);
                    if (length > 48)
                        std::memcpy(out + 32, source + 32, 16);
                }
                std::memcpy(out + length - 16, source + length - 16, 16);
            }
            else
                std::memcpy(out, source, length);
        }
        else if (length >= 4)
        {
            std::memcpy(out, source, 4);
            std::memcpy(out + length - 4, source + length - 4, 4);
        }
        else if (length >= 2)
        {
            std::memcpy(out, source, 2);
            std::memcpy(out + length - 2, source + length - 2, 2);
        }
        else if (length)
            *out = *source;
    }
    // The slow path of the inline reads; length at most one block.
    void ReadAcrossBlockBoundary(void* destination, size_t length);
    void Skip(size_t bytes);
    // To the next multiple of 4 of the position counted from the align origin. With an unaligned origin
    // this can pass the block end; the slow paths then find the block from the position.
    void Align() { m_Cache += (m_AlignBase - reinterpret_cast<uintptr_t>(m_Cache)) & 3; }

    // Reports and marks the data corrupt unless [position, position + size) lies in the range and the
    // data; answers whether the cursor is (still) in bounds.
    bool CheckReadRange(size_t position, uint64_t size)
    {
        if (!m_OutOfBounds && position >= m_MinimumPosition && size <= m_ReadableEnd &&
            position <= m_ReadableEnd - size)
            return true;
        return ReportReadRange(position, size);
    }
    bool IsOutOfBounds() const { return m_OutOfBounds; }

    void SetResourceImageGroup(const ResourceImageGroup& group) { m_ResourceImageGroup = group; }
    // Null clears; the transferring code clears after each use.
    void SetActiveResourceImage(ResourceImageMode mode);
    void ClearActiveResourceImage() { m_ActiveResourceImage = nullptr; }
    // Pointer into the active image's memory; null (with a report) without one or out of its range.
    const uint8_t* FetchResourceImageData(int offset, int size);
    bool GetStreamedResourceInfo(int offset, int size, StreamedResourceInfo& info);

    CacheReaderBase* GetCacheReader() const { return m_Reader; }

  private:
    // Names and small arrays are mostly a few bytes long: two overlapping fixed-size copies spare the
    // call of a general copy.
    static void CopyBytes(void* destination, const uint8_t* source, size_t length)
    {
        uint8_t* out = static_cast<uint8_t*>(destination);
        if (length >= 8 && length <= 16)
        {
            std::memcpy(out, source, 8);
            std::memcpy(out + length - 8, source + length - 8, 8);
        }
        else if (length >= 4 && length < 8)
        {
            std::memcpy(out, source, 4);
            std::memcpy(out + length - 4, source + length - 4, 4);
        }
        else if (length)
            std::memcpy(out, source, length);
    }
    // Where the align origin would lie in the block's memory: Align needs only its low two bits.
    void SetAlignBase() { m_AlignBase = reinterpret_cast<uintptr_t>(m_CacheStart) - m_BlockPosition + m_AlignOrigin; }
    // After every change of the block: the block start when values are converted, else the block end.
    void SetStoredEnd() { m_StoredEnd = m_ConvertsByteOrder ? m_CacheStart : m_CacheEnd; }
    // Takes the block size, length and contiguous data of a reader the cursor has not seen before.
    void Measure(CacheReaderBase& reader);
    // The rest of InitRead: a reader read in blocks, or a start outside the data.
    void InitReadSlow(size_t position);
    // EndRead of a locked block, or of a cursor an align took past the end of data in memory.
    size_t EndReadChecked();
    void LockBlock(size_t block);
    void UnlockBlock();
    size_t BlockOf(size_t position) const
    {
        return m_CacheShift >= 0 ? position >> m_CacheShift : position / m_CacheSize;
    }
    // The slow path of Read: what does not lie in the locked block.
    void ReadBeyondBlock(void* destination, size_t length);
    // The failing side of CheckReadRange: reports once and marks the cursor out of bounds.
    bool ReportReadRange(size_t position, uint64_t size);

    uint8_t* m_Cache = nullptr;
    // Between the cursor and the other pointers InitRead sets: stored together with one of them, as one
    // vector, the cursor would reach the first read later.
    size_t m_Block = static_cast<size_t>(-1);
    uint8_t* m_CacheStart = nullptr;
    uint8_t* m_CacheEnd = nullptr;
    // Where TakeAsStored stops: m_CacheEnd, or m_CacheStart when values are read in the other byte order.
    uint8_t* m_StoredEnd = nullptr;
    CacheReaderBase* m_Reader = nullptr;
    // Where the locked block starts in the data.
    size_t m_BlockPosition = 0;
    bool m_HasBlock = false;
    size_t m_CacheSize = 0;
    // log2 of the block size, or -1 when it is no power of two.
    int m_CacheShift = -1;
    size_t m_MinimumPosition = 0;
    size_t m_MaximumPosition = 0;
    // The reader whose block size, length and contiguous data the cursor holds (0 for none).
    uint64_t m_GeometrySerial = 0;
    // The reader's whole data when it lies in memory; the cursor then locks no blocks.
    const uint8_t* m_ContiguousData = nullptr;
    // The data's length, and the end of what may be read: the smaller of it and the range end.
    size_t m_FileLength = 0;
    size_t m_ReadableEnd = 0;
    size_t m_AlignOrigin = 0;
    uintptr_t m_AlignBase = 0;
    ResourceImage* m_ActiveResourceImage = nullptr;
    ResourceImageGroup m_ResourceImageGroup;
    bool m_OutOfBounds = false;
    bool m_ConvertsByteOrder = false;
};
