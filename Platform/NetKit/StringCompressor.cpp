/*
 * Writes and reads length-prefixed texts, with both directions applying the smaller of the
 * caller's limit and the kit's own maximum. An overlong text is shortened on writing but refused
 * on reading.
 */
#include "Platform/NetKit/StringCompressor.h"

#include <algorithm>

#include "Platform/NetKit/BitStream.h"

namespace StringCompressor
{
void EncodeString(const std::string& text, uint32_t maxCharsToWrite, BitStream& output, int /*language*/)
{
    const uint32_t limit = std::min(maxCharsToWrite, kMaximumStringLength);
    // At most 4096 remains here, so the cast to 16 bits below loses nothing.
    const uint32_t length = std::min(static_cast<uint32_t>(text.size()), limit);
    output.WriteUInt16(static_cast<uint16_t>(length));
    output.WriteBytes(text.data(), length);
}

bool DecodeString(std::string& text, uint32_t maxCharsToRead, BitStream& input, int /*language*/)
{
    text.clear();
    const uint32_t start = input.GetReadOffset();
    uint16_t length = 0;
    if (!input.ReadUInt16(length))
        return false;
    if (length > std::min(maxCharsToRead, kMaximumStringLength) || length > input.GetNumberOfUnreadBits() / 8)
    {
        // Steps back over the count, so the caller finds the stream as it was before the call.
        input.SetReadOffset(start);
        return false;
    }
    text.resize(length);
    input.ReadBytes(&text[0], length);
    return true;
}
} // namespace StringCompressor
