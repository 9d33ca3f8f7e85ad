/*
 * Walks the text once from left to right with a single cursor and packs what it finds, so that
 * plain integer comparison ranks major before minor before fix. For example "4.6.3f1" becomes
 * 0x04638001.
 */
#include "Runtime/Foundation/Utility/VersionString.h"

namespace
{
inline uint32_t DigitValue(char c)
{
    return (uint32_t)(unsigned char)c - (uint32_t)'0';
}

uint32_t ReleaseType(char letter)
{
    switch (letter)
    {
    case 'd':
    case 'D':
        return 2;
    case 'a':
    case 'A':
        return 4;
    case 'b':
    case 'B':
        return 6;
    case 'f':
    case 'F':
    case 'r':
    case 'R':
        return 8;
    case 'p':
    case 'P':
        return 10;
    default:
        return 0;
    }
}
} // namespace

uint32_t VersionStringToNumber(const char* text)
{
    if (!text || !*text)
        return 0;

    const char* p = text;
    uint32_t major = DigitValue(*p++);
    if (*p >= '0' && *p <= '8')
        major = major * 10 + DigitValue(*p++);

    uint32_t minor = 0, fix = 0;
    // The character after the dot must exist, otherwise stepping two places would move past the
    // terminator.
    if (*p == '.' && p[1])
    {
        minor = DigitValue(p[1]);
        p += 2;
        if (*p == '.' && p[1])
        {
            fix = DigitValue(p[1]);
            p += 2;
        }
    }
    // A trailing '.' ends the text as far as the rest is concerned.
    if (*p == '.' && !p[1])
        ++p;

    // Text that ends after the digits keeps this type, so "4.6.3" gives 0x04638000, just below
    // "4.6.3f1".
    uint32_t type = 8;
    uint32_t number = 0;
    if (*p)
    {
        type = ReleaseType(*p++);
        // Three digits fill the three lowest nibbles; whatever follows them is ignored.
        for (int digits = 0; digits < 3 && *p >= '0' && *p <= '9'; ++digits)
            number = number * 10 + DigitValue(*p++);
    }

    return (((major / 10) % 10) << 28) | ((major % 10) << 24) | ((minor % 10) << 20) | ((fix % 10) << 16) |
           (type << 12) | (((number / 100) % 10) << 8) | (((number / 10) % 10) << 4) | (number % 10);
}
