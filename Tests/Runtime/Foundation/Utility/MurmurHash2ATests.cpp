/*
 * Compares the hash with known results for several lengths and seeds, then checks that the result
 * depends on the bytes and not on their address.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Utility/MurmurHash2A.h"

#include <cstring>

TEST(UtilityMurmurHash2A, MatchesReferenceValues)
{
    struct Case
    {
        const char* text;
        uint32_t seed;
        uint32_t hash;
    };
    // Values from an independent implementation of the published algorithm.
    const Case cases[] = {
        {"", 0, 0x0u},
        {"", 0x9747b28c, 0xe37c4f59u},
        {"a", 0, 0x0803888bu},
        {"ab", 0, 0x618515afu},
        {"abc", 0, 0x11589f67u},
        {"abcd", 0, 0x5c193c47u},
        {"Hello, world!", 1234, 0x4397e2e9u},
        {"The quick brown fox jumps over the lazy dog", 0x9747b28c, 0xe5809c92u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MurmurHash2A(c.text, strlen(c.text), c.seed), c.hash) << '"' << c.text << '"';
}

TEST(UtilityMurmurHash2A, UnalignedInputHashesAlike)
{
    const char text[] = "xxThe quick brown fox";
    char aligned[32];
    memcpy(aligned, text + 2, sizeof(text) - 2);
    // sizeof(text) is 22: two filler characters, 19 of text and the terminator. The copy takes 20
    // bytes, and both calls hash the 19 without the terminator.
    EXPECT_EQ(MurmurHash2A(text + 2, sizeof(text) - 3, 7), MurmurHash2A(aligned, sizeof(text) - 3, 7));
}
