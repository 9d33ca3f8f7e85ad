#pragma once
// Services a WebStream needs from higher subsystems, installed by them at start-up (main thread,
// before any stream exists). Without them a stream decodes in memory and lists its files, but
// registers nothing and writes nothing to the download cache.
#include <cstdint>
#include <string>

class CompressedFileStream;
class UncompressedFileStream;

// The persistent manager's side of making contained files loadable from the decoded blocks.
struct WebStreamFileRegistry
{
    void (*lock)();
    void (*unlock)();
    bool (*isFileLoaded)(const std::string& pathName);
    // Opens the serialized file that lies in the blocks at [readOffset, totalLength); the blocks
    // stay owned by the stream and outlive the registration.
    bool (*loadMemoryBlockStream)(const std::string& pathName, char** blocks, uint32_t readOffset,
                                  uint32_t totalLength);
};

// Creates the decoders that write into the download cache. Each answers a stream allocated with
// NORVO_NEW(..., kMemFile), or null to decode in memory instead.
struct WebStreamDiskCacheFactory
{
    CompressedFileStream* (*createCompressed)(const std::string& url, int version);
    UncompressedFileStream* (*createUncompressed)(const std::string& url, int version);
};

// Null removes the hooks. The tables must outlive every stream.
void SetWebStreamFileRegistry(const WebStreamFileRegistry* registry);
const WebStreamFileRegistry* GetWebStreamFileRegistry();
void SetWebStreamDiskCacheFactory(const WebStreamDiskCacheFactory* factory);
const WebStreamDiskCacheFactory* GetWebStreamDiskCacheFactory();
