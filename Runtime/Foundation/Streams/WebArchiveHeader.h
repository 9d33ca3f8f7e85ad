#pragma once
// The header in front of every web archive. On the wire every integer is an unsigned 32-bit
// big-endian value and every string is NUL-terminated.
#include <cstdint>
#include <string>
#include <vector>

struct WebArchiveLevel
{
    uint32_t compressedEnd;   // data-section bytes needed to decode the level (progress measure)
    uint32_t uncompressedEnd; // decoded bytes at which the level is complete
};

struct WebArchiveHeader
{
    std::string signature;
    uint32_t formatVersion = 0; // larger than 3 reads as 3
    std::string firstVersionText;
    std::string secondVersionText;
    uint32_t unknownValue = 0;
    uint32_t headerSize = 0; // the data section begins at this offset
    uint32_t levelsBeforeStreaming = 0;
    std::vector<WebArchiveLevel> levels;
    uint32_t completeFileSize = 0; // 0 for format version 1
    bool compressed = false;       // "NorvoWeb"
};

enum WebArchiveHeaderResult : int
{
    kWebArchiveHeaderComplete = 0,
    kWebArchiveHeaderNeedsMoreData = 1,
    kWebArchiveHeaderInvalid = 2,
};

extern const char kWebArchiveCompressedSignature[];   // "NorvoWeb"
extern const char kWebArchiveUncompressedSignature[]; // "NorvoRaw"

// Reads a header from the first downloaded bytes [begin, end). Fields past the available bytes
// give "more data"; a header whose sizes contradict each other is invalid.
int ParseWebArchiveHeader(WebArchiveHeader& header, const uint8_t* begin, const uint8_t* end);
// False once the first bytes differ from the beginning of both signatures (which share one length):
// such a body is no archive however long it grows, so a download can be judged from its first bytes
// instead of being searched for the signature's end at every block.
bool CouldBeWebArchive(const uint8_t* begin, const uint8_t* end);
