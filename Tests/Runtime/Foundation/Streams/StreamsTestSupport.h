#pragma once
// Archive fixtures for the stream tests, built with the project's web-archive writer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Foundation/Streams/ArchiveBlocks.h"
#include "Runtime/Foundation/Streams/FileStream.h"
#include "tools/WebArchive/WebArchiveWriter.h"

// Deterministic, moderately compressible bytes.
inline std::string StreamsTestBytes(size_t size, uint32_t seed)
{
    std::string out(size, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i)
    {
        state = state * 1103515245u + 12345u;
        out[i] = (char)("abcdefghij"[(state >> 16) % 10] + ((state >> 28) & 1));
    }
    return out;
}

// Three levels over five files; the decoded data spans several 100 KB blocks.
inline std::vector<WebArchiveFile> StreamsTestFiles()
{
    return {{"sharedassets0.assets", StreamsTestBytes(150000, 1)},
            {"CAB-first", StreamsTestBytes(30, 2)},
            {"CAB-empty", ""},
            {"CAB-second", StreamsTestBytes(250000, 3)},
            {"folder/CAB-third", StreamsTestBytes(90000, 4)}};
}

inline WebArchiveWriteResult WriteStreamsTestArchive(bool compressed, WebArchiveWriteOptions options = {},
                                                     std::vector<WebArchiveFile> files = StreamsTestFiles())
{
    options.compressed = compressed;
    options.lzmaPreset = 1; // fast; the 8 MB dictionary stays
    if (options.filesPerLevel.empty() && files.size() == 5)
        options.filesPerLevel = {1, 2, 2};
    WebArchiveWriteResult result;
    std::string error;
    EXPECT_TRUE(WriteWebArchive(files, options, result, &error)) << error;
    return result;
}

// The bytes of one listed entry, gathered from its blocks.
inline std::string StreamsEntryBytes(const ArchiveFileEntry& entry)
{
    std::string out;
    for (uint32_t offset = entry.start; offset < entry.end;)
    {
        uint32_t within = offset % kArchiveBlockSize;
        uint32_t count = std::min(entry.end - offset, kArchiveBlockSize - within);
        out.append(entry.blocks[offset / kArchiveBlockSize] + within, count);
        offset += count;
    }
    return out;
}

struct StreamsListedFile
{
    std::string name;
    std::string data;
    bool operator==(const StreamsListedFile& other) const { return name == other.name && data == other.data; }
};

inline std::vector<StreamsListedFile> StreamsListedFiles(FileStream& stream)
{
    std::vector<StreamsListedFile> out;
    Mutex::AutoLock lock(stream.GetMutex());
    for (const ArchiveFileEntry& entry : stream.GetFiles())
        out.push_back({entry.name, StreamsEntryBytes(entry)});
    return out;
}

inline std::vector<StreamsListedFile> StreamsExpectedFiles(const std::vector<WebArchiveFile>& files)
{
    std::vector<StreamsListedFile> out;
    for (const WebArchiveFile& file : files)
        out.push_back({file.name, file.data});
    return out;
}

class StreamsFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!GetMemoryManager().IsActive())
            MemoryManager::StaticInitialize();
    }
};
