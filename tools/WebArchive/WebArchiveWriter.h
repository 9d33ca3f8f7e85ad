#pragma once
// Writes web archives ("NorvoWeb" = LZMA data section, "NorvoRaw" = stored) for test fixtures,
// benchmarks and the sample data. Nothing is validated, so tests get archives that break the rules,
// except what the LZMA encoder refuses and a dictionary larger than the engine reads.
#include <cstdint>
#include <string>
#include <vector>

struct WebArchiveFile
{
    std::string name;
    std::string data;
};

struct WebArchiveWriteOptions
{
    bool compressed = true;
    uint32_t formatVersion = 3;
    std::string firstVersionText = "1.0";
    std::string secondVersionText = "1.0.0";
    uint32_t unknownValue = 0;
    uint32_t levelsBeforeStreaming = 1;
    // Number of files in each level, in order; empty = one level holding every file. The counts
    // should add up to the number of files.
    std::vector<uint32_t> filesPerLevel;
    uint32_t headerPadding = 0;         // extra bytes between the header fields and the data
    uint32_t lzmaPreset = 6;            // 0..9
    uint32_t dictionarySize = 0x800000; // bytes, at most 64 MB (the engine refuses more)
};

struct WebArchiveWriteResult
{
    std::string archive;
    // The data section alone: for "NorvoWeb" an LZMA stream in the 13-byte-header layout.
    std::string dataSection;
    std::string decoded;              // directory followed by the files, each at a multiple of 4 (zero bytes between)
    std::vector<uint32_t> fileStarts; // each file's offset in `decoded`, in directory order
    uint32_t headerSize = 0;
    uint32_t contentCrc = 0; // CRC-32 of the files' bytes in directory order
};

// False (with a message) when the encoder refuses the options.
bool WriteWebArchive(const std::vector<WebArchiveFile>& files, const WebArchiveWriteOptions& options,
                     WebArchiveWriteResult& result, std::string* error = nullptr);
