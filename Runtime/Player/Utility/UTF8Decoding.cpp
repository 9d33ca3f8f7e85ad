/*
 * Decodes UTF-8 one sequence at a time into UTF-16 units. The core converter looks up the sequence
 * length, checks that the bytes are present and legal, sums them into a code point and writes one
 * unit or a surrogate pair. It moves its cursors only past converted sequences, so a caller can
 * see where it stopped and why. The two wrappers run it leniently over a whole text, with a target
 * large enough for the worst case.
 */
#include "Runtime/Player/Utility/UTF8Decoding.h"

namespace
{
// Trailing bytes after each lead byte; the 5- and 6-byte forms are never legal but keep their length so
// the source-exhausted test sees them whole.
const uint8_t kTrailingBytes[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

// Subtracted after summing the raw bytes of a sequence, removing the marker bits of every byte.
const uint32_t kOffsetsFromUTF8[6] = {0x00000000u, 0x00003080u, 0x000E2080u, 0x03C82080u, 0xFA082080u, 0x82082080u};

const uint32_t kMaxBMP = 0xFFFF;
const uint32_t kMaxUTF16 = 0x10FFFF;
const uint32_t kSurrogateHighStart = 0xD800;
const uint32_t kSurrogateLowStart = 0xDC00;
const uint32_t kSurrogateLowEnd = 0xDFFF;
const uint16_t kReplacementCharacter = 0xFFFD;

// `length` bytes from `source` are present; rejects over-long forms, bad continuation bytes and lead
// bytes above 0xF4.
bool IsLegalUTF8(const uint8_t* source, int length)
{
    uint8_t lead = source[0];
    if (length < 1 || length > 4)
        return false;
    // Starts at the third byte, since the range allowed for the second depends on the lead byte
    // and is tested below.
    for (int i = 2; i < length; ++i)
        if (source[i] < 0x80 || source[i] > 0xBF)
            return false;
    if (length >= 2)
    {
        uint8_t second = source[1];
        if (second > 0xBF)
            return false;
        switch (lead)
        {
        // E0 9F BF would decode to 0x7FF, which fits in two bytes, so after E0 the second byte
        // must start at A0. F0 has the same kind of limit at 90, below which the value would fit
        // in three bytes.
        case 0xE0:
            if (second < 0xA0)
                return false;
            break;
        case 0xED:
            if (second > 0x9F)
                return false;
            break;
        case 0xF0:
            if (second < 0x90)
                return false;
            break;
        case 0xF4:
            if (second > 0x8F)
                return false;
            break;
        default:
            if (second < 0x80)
                return false;
        }
    }
    // 80 to BF are continuation bytes and cannot lead; the table gives them length 1, so they are
    // caught here. C0 and C1 could only spell values below 0x80 in two bytes.
    if (lead >= 0x80 && lead < 0xC2)
        return false;
    return lead <= 0xF4;
}
} // namespace

UTF8ConversionResult ConvertUTF8ToUTF16Units(const uint8_t** sourceStart, const uint8_t* sourceEnd,
                                             uint16_t** targetStart, uint16_t* targetEnd, bool lenient)
{
    UTF8ConversionResult result = kUTF8ConversionOK;
    const uint8_t* source = *sourceStart;
    uint16_t* target = *targetStart;
    while (source < sourceEnd)
    {
        int extra = kTrailingBytes[*source];
        // Must come before the legality test, which reads all extra + 1 bytes. A three-byte lead
        // with two bytes left has extra 2 >= 2 and stops here.
        if (extra >= sourceEnd - source)
        {
            result = kUTF8SourceExhausted;
            break;
        }
        if (!IsLegalUTF8(source, extra + 1))
        {
            result = kUTF8SourceIllegal;
            break;
        }
        // Adds the raw bytes, marker bits included, and removes the markers with one subtraction.
        // E2 82 AC sums to 0xE412C, and less 0xE2080 that is 0x20AC.
        uint32_t ch = 0;
        for (int i = 0; i <= extra; ++i)
        {
            ch = (ch << 6) + source[i];
        }
        ch -= kOffsetsFromUTF8[extra];

        if (target >= targetEnd)
        {
            result = kUTF8TargetExhausted;
            break;
        }
        if (ch <= kMaxBMP)
        {
            if (ch >= kSurrogateHighStart && ch <= kSurrogateLowEnd)
            {
                if (!lenient)
                {
                    result = kUTF8SourceIllegal;
                    break;
                }
                *target++ = kReplacementCharacter;
            }
            else
                *target++ = static_cast<uint16_t>(ch);
        }
        else if (ch > kMaxUTF16)
        {
            if (!lenient)
            {
                result = kUTF8SourceIllegal;
                break;
            }
            *target++ = kReplacementCharacter;
        }
        else
        {
            // A pair needs two free units; with only one left nothing is written, so the output
            // never ends in half a pair.
            if (target + 1 >= targetEnd)
            {
                result = kUTF8TargetExhausted;
                break;
            }
            // 0x1F600 becomes 0xF600 here; its upper ten bits, 0x3D, give 0xD83D and its lower
            // ten, 0x200, give 0xDE00.
            ch -= 0x10000;
            *target++ = static_cast<uint16_t>((ch >> 10) + kSurrogateHighStart);
            *target++ = static_cast<uint16_t>((ch & 0x3FF) + kSurrogateLowStart);
        }
        // Reached only after a successful write, so each break above leaves source at the start of
        // the unconverted sequence.
        source += extra + 1;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

bool UTF8ToUTF16(const char* text, size_t length, uint16_t* target, size_t* count)
{
    const uint8_t* source = reinterpret_cast<const uint8_t*>(text);
    uint16_t* cursor = target;
    // One unit per source byte is enough: sequences of one to three bytes give one unit and those
    // of four give two.
    UTF8ConversionResult result = ConvertUTF8ToUTF16Units(&source, source + length, &cursor, target + length, true);
    if (result == kUTF8SourceIllegal)
    {
        *count = 0;
        return false;
    }
    *count = static_cast<size_t>(cursor - target);
    return true;
}

void UTF8ToUTF16Array(const char* text, size_t length, std::vector<uint16_t>& units)
{
    // Sized for the worst case, then cut to the real count. For length 0 data() may be null, but
    // the converter's loop does not run then.
    units.resize(length);
    size_t count = 0;
    UTF8ToUTF16(text, length, units.data(), &count);
    units.resize(count);
}
