#include <gtest/gtest.h>

#include "Runtime/Foundation/Utility/VersionString.h"

TEST(UtilityVersionString, PacksVersionsIntoNibbles)
{
    struct Case
    {
        const char* text;
        uint32_t number;
    };
    const Case cases[] = {
        {"4.6.3f1", 0x04638001u},    {"10.1.2p3", 0x1012A003u}, {"5", 0x05008000u},         {"", 0u},
        {"4.6.3", 0x04638000u},                           // ends after the fix number: a release
        {"4.6", 0x04608000u},        {"4.", 0x04008000u}, // a trailing '.' stops parsing
        {"4.6.", 0x04608000u},       {"3.5.7b12", 0x03576012u}, {"3.5.7a123", 0x03574123u}, {"3.5.7d9", 0x03572009u},
        {"3.5.7r4", 0x03578004u},    {"3.5.7F1", 0x03578001u}, // letters in either case
        {"3.5.7P1", 0x0357A001u},    {"3.5.7x1", 0x03570001u}, // unknown letter
        {"3.5.7f1234", 0x03578123u},                           // at most three release digits
        {"4.6f2", 0x04608002u},                                // no fix number
        {"19.1", 0x01000000u}, // '9' is never a second major digit: it is taken as an unknown letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionStringToNumber(c.text), c.number) << c.text;
    EXPECT_EQ(VersionStringToNumber(nullptr), 0u);
}

TEST(UtilityVersionString, LaterVersionsCompareHigher)
{
    const char* ordered[] = {"4.5.5f1", "4.6.0a1", "4.6.0b2", "4.6.0f1", "4.6.0p1", "4.6.1f1", "5.0.0f1", "10.0.0f1"};
    for (size_t i = 1; i < sizeof(ordered) / sizeof(ordered[0]); ++i)
        EXPECT_LT(VersionStringToNumber(ordered[i - 1]), VersionStringToNumber(ordered[i])) << ordered[i];
}
