#pragma once
// The write cursor of a transfer: writes inline into the locked block of a CacheWriterBase and
// moves to the next block only when a value crosses the block end.
#include <cstddef>
#include <cstdint>
#include <cstring>

class CacheWriterBase;

class CachedWriter
{
  public:
    void InitWrite(CacheWriterBase& writer);
    // Unlocks the block and completes the writer with the final position; false when that fails.
    bool EndWrite();

    template <class T> void Write(const T& data)
    {
        if (m_CacheEnd - m_Cache > static_cast<ptrdiff_t>(sizeof(T)))
        {
            std::memcpy(m_Cache, &data, sizeof(T));
            m_Cache += sizeof(T);
        }
        else
            WriteAcrossBlockBoundary(&data, sizeof(T));
    }
    void Write(const void* source, size_t length);
    // The slow path of the inline writes; length at most one block.
    void WriteAcrossBlockBoundary(const void* source, size_t length);
    void SetPosition(size_t position);
    size_t GetPosition() const { return static_cast<size_t>(m_Cache - m_CacheStart) + m_Block * m_CacheSize; }
    // Zero bytes up to the next multiple of 4 of the position.
    void Align();

    CacheWriterBase* GetCacheWriter() const { return m_Writer; }

  private:
    uint8_t* m_Cache = nullptr;
    uint8_t* m_CacheStart = nullptr;
    uint8_t* m_CacheEnd = nullptr;
    size_t m_Block = 0;
    size_t m_CacheSize = 0;
    CacheWriterBase* m_Writer = nullptr;
};
