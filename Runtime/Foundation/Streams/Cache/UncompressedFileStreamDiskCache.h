#pragma once
// A "NorvoRaw" archive written straight into the download cache as it arrives. Its directory must
// lie within the first piece fed. Worker thread only.
#include <atomic>
#include <memory>

#include "Runtime/Foundation/Streams/Cache/DiskCacheWriter.h"
#include "Runtime/Foundation/Streams/UncompressedFileStream.h"

class Cache;

class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
  public:
    enum : uint32_t
    {
        kPieceSize = 0x40000,
    };

    UncompressedFileStreamDiskCache(const std::string& url, int version, std::shared_ptr<Cache> cache);

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Feed(const uint8_t* data, uint32_t length) override;
    void Finish() override;
    void Abort() override;
    int GetStreamKind() const override { return kFileStreamUncompressedDiskCache; }
    uint32_t GetProcessedSize() const override { return m_Received.load(std::memory_order_acquire); }
    char** GetBlocks() const override { return nullptr; }

  private:
    DiskCacheWriter m_Writer;
    std::atomic<uint32_t> m_Received{0};
    bool m_DirectoryRead = false;
};
