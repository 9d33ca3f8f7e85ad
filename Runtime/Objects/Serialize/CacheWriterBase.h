#pragma once
// Block interface of everything a write cursor writes to. A writer belongs to one cursor at a time
// and has no lock of its own.
#include <cstddef>
#include <cstdint>
#include <string>

class CacheWriterBase
{
  public:
    virtual ~CacheWriterBase() {}
    // Ends the writing with the final byte count; false on failure.
    virtual bool CompleteWriting(size_t size) = 0;
    // Answers false in every writer; nothing asks it yet.
    virtual bool WriteHeaderAndCloseFile() { return false; }
    virtual void LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(size_t block) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    // No writer supports this: reports an error and answers null.
    virtual const uint8_t* GetAddressOfMemory() const;
};
