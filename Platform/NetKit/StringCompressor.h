#pragma once
// The kit's codec for texts inside bit streams: a 16-bit big-endian byte count, then the bytes,
// without terminator. Texts are cut to kMaximumStringLength bytes when encoded; a count above it, or
// one the stream cannot supply, fails to decode. `language` selects a code table; only table 0
// exists, and it is the identity.
#include <cstdint>
#include <string>

class BitStream;

namespace StringCompressor
{
const uint32_t kMaximumStringLength = 4096;

void EncodeString(const std::string& text, uint32_t maxCharsToWrite, BitStream& output, int language = 0);
// On failure `text` is cleared and the stream's read offset is left where it was.
bool DecodeString(std::string& text, uint32_t maxCharsToRead, BitStream& input, int language = 0);
} // namespace StringCompressor
