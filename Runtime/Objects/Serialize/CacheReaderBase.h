#pragma once
// Block interface of everything a read cursor reads from: the data seen as a row of equal blocks,
// block i covering [i * block size, min((i + 1) * block size, length)); the block size and the length
// never change. A reader belongs to one cursor at a time and has no lock of its own. A reader whose
// whole contents lie in memory may hand them out at once (GetContiguousData); a cursor then reads
// them straight and locks no blocks.
#include <cstddef>
#include <cstdint>
#include <string>

class CacheReaderBase
{
  public:
    CacheReaderBase();
    virtual ~CacheReaderBase() {}
    CacheReaderBase(const CacheReaderBase&) = delete;
    CacheReaderBase& operator=(const CacheReaderBase&) = delete;
    // Different for every reader the process makes, so a cursor may keep what GetCacheSize and
    // GetFileLength answered (fixed for a reader's life) until it sees another reader.
    uint64_t GetSerial() const { return m_Serial; }
    // Copies bytes from an absolute position without going through the block cache.
    virtual void DirectRead(void* destination, size_t position, size_t count) = 0;
    virtual void LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(size_t block) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    // The whole data when it lies contiguous in memory at one address for the reader's whole life, so a
    // cursor may keep it like the length; null (the default) makes cursors lock blocks.
    virtual const uint8_t* GetContiguousData() const { return nullptr; }
    // The whole data when it lies contiguous in memory; the base reports an error and answers null.
    virtual const uint8_t* GetAddressOfMemory() const;

  private:
    uint64_t m_Serial;
};
