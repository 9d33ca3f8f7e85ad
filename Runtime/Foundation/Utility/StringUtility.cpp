/*
 * Small conversions and comparisons that work on bytes and do not consult the locale in their own
 * loops. Case folding goes through FoldAscii, which ToLowerAscii, StrICmp and the hex reader
 * share. The functions taking C strings expect non-null, terminated text, while SplitString works
 * from a pointer and a length.
 */
#include "Runtime/Foundation/Utility/StringUtility.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// Does not reject other characters: 'F' gives 15, but 'g' gives 16 & 0xF = 0. The mask keeps the
// result within four bits, so two digits combine without overlapping.
inline int HexDigitValue(char c)
{
    if (c > '9')
        return (FoldAscii(c) - 'a' + 10) & 0xF;
    return (c - '0') & 0xF;
}
} // namespace

// An empty prefix matches any text; a text shorter than the prefix fails at its terminator.
bool BeginsWith(const char* text, const char* prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

std::string ToLowerAscii(const std::string& text)
{
    std::string lower(text);
    for (char& c : lower)
        c = FoldAscii(c);
    return lower;
}

// Bytes compare as signed, so those from 0x80 up sort before ASCII, unlike with strcmp. Only the
// sign of the result, or its being 0, carries meaning.
int StrICmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const signed char ca = (signed char)FoldAscii(*a);
        const signed char cb = (signed char)FoldAscii(*b);
        if (ca != cb)
            return ca - cb;
        if (ca == 0)
            return 0;
    }
}

int StrCmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const signed char ca = (signed char)*a;
        const signed char cb = (signed char)*b;
        if (ca != cb)
            return ca - cb;
        if (ca == 0)
            return 0;
    }
}

// atol skips leading white space, stops at the first non-digit and gives 0 when there are no
// digits.
int StringToInt(const char* text)
{
    return (int)atol(text);
}

std::string IntToString(int value)
{
    // The longest 32-bit value, -2147483648, takes 11 characters plus the terminator.
    char buffer[16];
    snprintf(buffer, sizeof(buffer), "%i", value);
    return buffer;
}

// "-12.5x" gives -12.5 with 5 characters used. Text without a number gives 0 with 0 used, though a
// lone sign counts as 1.
float SimpleStringToFloat(const char* text, int* charactersUsed)
{
    const char* p = text;
    double sign = 1.0;
    if (*p == '+' || *p == '-')
    {
        if (*p == '-')
            sign = -1.0;
        ++p;
    }
    double value = 0.0;
    while (*p >= '0' && *p <= '9')
        value = value * 10.0 + (*p++ - '0');
    if (*p == '.')
    {
        ++p;
        double weight = 0.1;
        while (*p >= '0' && *p <= '9')
        {
            value += (*p++ - '0') * weight;
            weight *= 0.1;
        }
    }
    if (charactersUsed)
        *charactersUsed = (int)(p - text);
    return (float)(sign * value);
}

bool HexStringToBytes(const char* text, size_t count, void* bytes)
{
    unsigned char* out = static_cast<unsigned char*>(bytes);
    bool complete = true;
    for (size_t i = 0; i < count; ++i)
    {
        // Never read past the terminator of a short text.
        if (!complete || text[2 * i] == 0 || text[2 * i + 1] == 0)
        {
            // Stays false for the rest of the loop, so later bytes are zeroed without touching the
            // text: "4a5" with count 2 gives 0x4a, 0x00 and false.
            complete = false;
            out[i] = 0;
            continue;
        }
        out[i] = (unsigned char)((HexDigitValue(text[2 * i]) << 4) | HexDigitValue(text[2 * i + 1]));
    }
    return complete;
}

// Writes two lower-case digits per byte, high half first, so 0x4A becomes "4a".
std::string BytesToHexString(const void* bytes, size_t count)
{
    static const char kDigits[] = "0123456789abcdef";
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    std::string text(2 * count, '0');
    for (size_t i = 0; i < count; ++i)
    {
        text[2 * i] = kDigits[in[i] >> 4];
        text[2 * i + 1] = kDigits[in[i] & 0xF];
    }
    return text;
}

std::string ConcatCStrings(const char* a, const char* b)
{
    return std::string(a) + b;
}

std::string StringPlusCString(const std::string& text, const char* c)
{
    return text + c;
}

std::vector<std::string> SplitString(const char* characters, size_t length, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // Running up to and including length closes the last piece, which has no separator behind it;
    // the first test then keeps characters[length] from being read. "a,,b," gives a and b.
    for (size_t i = 0; i <= length; ++i)
    {
        if (i == length || characters[i] == separator)
        {
            if (i > start)
                pieces.emplace_back(characters + start, i - start);
            start = i + 1;
        }
    }
    return pieces;
}
