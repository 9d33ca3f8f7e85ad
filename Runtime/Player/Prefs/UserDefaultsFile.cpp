/*
 * Converts the preference entries to and from a line-based text: a header, one "<code> <key>
 * <value>" line per entry, and a closing "end <count>" line. Escaping keeps spaces and line breaks
 * out of keys and texts, so the decoder can split on them. Decoding is all or nothing: a line that
 * does not parse, a repeated key or a wrong count empties the map and fails. The value type's
 * conversions and comparison are here too.
 */
#include "Runtime/Player/Prefs/UserDefaultsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const char kHeader[] = "NorvoUserDefaults 1";
const char kHexDigits[] = "0123456789ABCDEF";

// Writes printable ASCII as it is and other bytes, the space and '%' as '%' plus two hex digits:
// "a b%" becomes "a%20b%25". The unsigned loop variable keeps both digit indexes within 0 to 15
// for bytes above 0x7F.
void AppendEscaped(std::string& out, const std::string& text)
{
    for (unsigned char c : text)
    {
        if (c > ' ' && c < 0x7F && c != '%')
        {
            out.push_back(static_cast<char>(c));
            continue;
        }
        out.push_back('%');
        out.push_back(kHexDigits[c >> 4]);
        out.push_back(kHexDigits[c & 0xF]);
    }
}

// Accepts upper-case digits only, as AppendEscaped writes them; -1 marks anything else.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reverses AppendEscaped and refuses raw bytes that it would have escaped. On failure, out may
// hold a partial result.
bool Unescape(const char* begin, const char* end, std::string& out)
{
    out.clear();
    for (const char* p = begin; p < end; ++p)
    {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '%')
        {
            // An escape needs three characters including the '%', so a field ending in "%4" is
            // refused before reading past its end.
            if (end - p < 3)
                return false;
            int high = HexValue(p[1]);
            int low = HexValue(p[2]);
            if (high < 0 || low < 0)
                return false;
            out.push_back(static_cast<char>(high * 16 + low));
            p += 2;
        }
        else if (c > ' ' && c < 0x7F)
            out.push_back(static_cast<char>(c));
        else
            return false;
    }
    return true;
}

bool ParseInteger(const std::string& text, int64_t& value)
{
    // strtoll would accept an empty text as 0, so it is refused here.
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(text.c_str(), &end, 10);
    // errno catches numbers outside 64 bits, and the end check catches trailing characters, as in
    // "12x".
    if (errno != 0 || *end != '\0')
        return false;
    value = parsed;
    return true;
}

bool ParseReal(const std::string& text, char code, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // Floats are parsed directly as float, so the decimal text is rounded once, not first to
    // double and then again.
    if (code == 'f')
        value = std::strtof(text.c_str(), &end);
    else
        value = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

bool ParseEntry(const char* line, const char* lineEnd, UserDefaultsEntries& entries)
{
    // "<code> <key> <value>": exactly two separators, since escaped fields hold no space.
    if (lineEnd - line < 3 || line[1] != ' ')
        return false;
    char code = line[0];
    if (std::strchr("iqcfds", code) == nullptr)
        return false;
    const char* keyBegin = line + 2;
    const char* keyEnd = static_cast<const char*>(std::memchr(keyBegin, ' ', static_cast<size_t>(lineEnd - keyBegin)));
    if (!keyEnd)
        return false;
    std::string key;
    std::string field;
    // A third space would land in the value field, where Unescape refuses it.
    if (!Unescape(keyBegin, keyEnd, key) || !Unescape(keyEnd + 1, lineEnd, field))
        return false;

    UserDefaultsValue value;
    value.typeCode = code;
    if (code == 's')
        value.text = field;
    else if (value.IsReal())
    {
        if (!ParseReal(field, code, value.real))
            return false;
    }
    else if (!ParseInteger(field, value.integer))
        return false;
    // emplace does not overwrite, so a key that appears twice returns false and fails the whole
    // decode.
    return entries.emplace(key, value).second;
}
} // namespace

std::string EncodeUserDefaults(const UserDefaultsEntries& entries)
{
    std::string out = kHeader;
    out.push_back('\n');
    char number[64];
    for (const auto& entry : entries)
    {
        const UserDefaultsValue& value = entry.second;
        out.push_back(value.typeCode);
        out.push_back(' ');
        AppendEscaped(out, entry.first);
        out.push_back(' ');
        if (value.IsString())
            AppendEscaped(out, value.text);
        else
        {
            // Nine significant digits restore a float exactly and seventeen a double; 0.1f is
            // written as 0.100000001.
            if (value.typeCode == 'f')
                std::snprintf(number, sizeof(number), "%.9g", value.real);
            else if (value.typeCode == 'd')
                std::snprintf(number, sizeof(number), "%.17g", value.real);
            else
                std::snprintf(number, sizeof(number), "%lld", static_cast<long long>(value.integer));
            out += number;
        }
        out.push_back('\n');
    }
    // The count lets the decoder notice lost lines: two entries end with "end 2".
    std::snprintf(number, sizeof(number), "end %zu\n", entries.size());
    out += number;
    return out;
}

bool DecodeUserDefaults(const std::string& text, UserDefaultsEntries& entries)
{
    entries.clear();
    const char* p = text.data();
    const char* end = p + text.size();
    bool sawHeader = false;
    while (p < end)
    {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!lineEnd)
            break; // a last line without its line break is a cut-off write
        std::string line(p, lineEnd);
        p = lineEnd + 1;
        if (!sawHeader)
        {
            if (line != kHeader)
                break;
            sawHeader = true;
            continue;
        }
        // Cannot be mistaken for an entry, whose second character is a space.
        if (line.compare(0, 4, "end ") == 0)
        {
            int64_t count = 0;
            // The trailer must be the last line and its count must match, so text after it or a
            // missing entry fails the decode.
            if (p == end && ParseInteger(line.substr(4), count) && count == static_cast<int64_t>(entries.size()))
                return true;
            break;
        }
        if (!ParseEntry(line.data(), line.data() + line.size(), entries))
            break;
    }
    // Every break above lands here, and entries read so far are dropped.
    entries.clear();
    return false;
}

int32_t UserDefaultsValue::IntValue() const
{
    // Drops the fraction, so 3.9 gives 3. Out-of-range values such as 3e9 give 0, as does NaN,
    // which fails both comparisons; casting those directly would be undefined.
    if (IsReal())
        return real >= -2147483648.0 && real <= 2147483647.0 ? static_cast<int32_t>(real) : 0;
    // Keeps the low 32 bits: 4294967301 gives 5, and -1 stays -1.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(integer)));
}

float UserDefaultsValue::FloatValue() const
{
    if (IsReal())
        return static_cast<float>(real);
    return static_cast<float>(integer);
}

bool UserDefaultsValue::operator==(const UserDefaultsValue& other) const
{
    // Kinds must match first, so an integer 1 and a boolean 1 differ.
    if (typeCode != other.typeCode)
        return false;
    if (IsString())
        return text == other.text;
    // NaN does not equal itself, so the second test makes two NaN values count as equal.
    if (IsReal())
        return real == other.real || (real != real && other.real != other.real);
    return integer == other.integer;
}
