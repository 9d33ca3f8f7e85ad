#pragma once
// A "NorvoWeb" archive decoded straight into the download cache. Its directory must lie within the
// first decoded chunk (256 KB). Worker thread only.
#include <memory>

#include "Runtime/Foundation/Streams/Cache/DiskCacheWriter.h"
#include "Runtime/Foundation/Streams/CompressedFileStream.h"

class Cache;

class CompressedFileStreamDiskCache : public CompressedFileStream
{
  public:
    CompressedFileStreamDiskCache(const std::string& url, int version, std::shared_ptr<Cache> cache);

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    void Abort() override;
    int GetStreamKind() const override { return kFileStreamCompressedDiskCache; }

  protected:
    void ProcessDecompressedChunk(uint32_t length) override;

  private:
    DiskCacheWriter m_Writer;
};
