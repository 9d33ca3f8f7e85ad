/*
 * Builds message texts and a binary folder listing from plain values. The functions share no state
 * and hang together through Number, which writes integers without regard to locale. Key-value
 * texts carry lengths in UTF-16 units, while the listing carries lengths in bytes.
 */
#include "Platform/LocalCloud/CloudMessages.h"

#include <charconv>
#include <cstdint>

namespace
{
std::string Number(long value)
{
    // 32 characters hold any 64-bit value with its sign, so the conversion cannot run out of room.
    char text[32];
    std::to_chars_result end = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, end.ptr);
}

void AppendLittleEndian32(std::string& out, uint32_t value)
{
    // Lowest byte first on any machine: 258 is written as the bytes 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}
} // namespace

std::string FormatDocumentState(long id, long state)
{
    return Number(id) + "." + Number(state);
}

// Id 7 succeeding with error -1 gives "7.1.-1".
std::string FormatDocumentStatus(long id, bool success, int error)
{
    return Number(id) + "." + (success ? "1" : "0") + "." + Number(error);
}

std::string FormatDocumentProgress(long id, float progress)
{
    // "%f": six decimals, never a locale's decimal comma.
    char text[64];
    // Id 7 at 0.5 gives "7;0.500000".
    std::to_chars_result end =
        std::to_chars(text, text + sizeof(text), static_cast<double>(progress), std::chars_format::fixed, 6);
    return Number(id) + ";" + std::string(text, end.ptr);
}

std::string CloudValueText(const CloudValue& value)
{
    switch (value.type)
    {
    case kCloudValueInt:
        return Number(value.intValue);
    case kCloudValueFloat:
    {
        char text[64];
        std::to_chars_result end = std::to_chars(text, text + sizeof(text), value.floatValue);
        return std::string(text, end.ptr);
    }
    case kCloudValueString:
        return value.stringValue;
    default:
        return std::string();
    }
}

// Counts each byte that starts a character and skips continuation bytes: a two-byte letter is 1
// unit, a four-byte emoji 2.
size_t Utf16Length(const std::string& utf8)
{
    size_t units = 0;
    for (unsigned char c : utf8)
    {
        if ((c & 0xc0) != 0x80)
            ++units;
        if (c >= 0xf0)
            ++units; // a four-byte sequence is a surrogate pair
    }
    return units;
}

// All numbers come first and all texts follow without separators, so the reader cuts them apart by
// the lengths. A key "gold" going from integer 5 to 12 adds the lengths 4, 1 and 2 and the text
// "gold512".
std::string FormatKeyValueChange(int reason, const std::vector<CloudKeyChange>& changes)
{
    std::string numbers = Number(reason) + "." + Number(static_cast<long>(changes.size()));
    std::string texts;
    for (const CloudKeyChange& change : changes)
    {
        const std::string oldText = CloudValueText(change.oldValue);
        const std::string newText = CloudValueText(change.newValue);
        numbers += "." + Number(static_cast<long>(Utf16Length(change.key))) + "." + Number(change.oldValue.type) + "." +
                   Number(static_cast<long>(Utf16Length(oldText))) + "." + Number(change.newValue.type) + "." +
                   Number(static_cast<long>(Utf16Length(newText)));
        texts += change.key + oldText + newText;
    }
    return numbers + "." + texts;
}

std::string FormatFileChanges(const std::vector<CloudFileChange>& changes)
{
    std::string text = Number(static_cast<long>(changes.size()));
    for (const CloudFileChange& change : changes)
        text += ":" + change.path + ":" + Number(change.kind);
    return text;
}

// A file named "ab" takes seven bytes after the count: 0, then 2, 0, 0, 0, then the name.
std::string EncodeListing(const std::vector<CloudListingEntry>& entries)
{
    std::string out;
    AppendLittleEndian32(out, static_cast<uint32_t>(entries.size()));
    for (const CloudListingEntry& entry : entries)
    {
        out.push_back(entry.folder ? 1 : 0);
        AppendLittleEndian32(out, static_cast<uint32_t>(entry.name.size()));
        out += entry.name;
    }
    return out;
}
