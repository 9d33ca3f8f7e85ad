/*
 * Compares the CRC-32 and SHA-1 functions with published values, using text lengths that reach
 * their edge cases.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Foundation/Streams/Sha1.h"

#include <string>

TEST(StreamsChecksum, Crc32MatchesKnownValuesAndIsIncremental)
{
    struct Case
    {
        std::string text;
        uint32_t crc;
    };
    const Case cases[] = {{"", 0x00000000u},
                          {"a", 0xE8B7BE43u},
                          {"123456789", 0xCBF43926u},
                          {"The quick brown fox jumps over the lazy dog", 0x414FA339u}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.crc, CrcFinish(CrcUpdate(CrcInit(), c.text.data(), c.text.size()))) << c.text;
        // Folding in two pieces gives the same result.
        const size_t half = c.text.size() / 2;
        // The unfinished state is carried from one update to the next, and CrcFinish is applied
        // once at the end. "123456789" splits into 4 and 5 bytes; the empty text gives two empty
        // updates.
        uint32_t crc = CrcUpdate(CrcInit(), c.text.data(), half);
        crc = CrcUpdate(crc, c.text.data() + half, c.text.size() - half);
        EXPECT_EQ(c.crc, CrcFinish(crc)) << c.text;
    }
}

TEST(StreamsChecksum, Sha1HexMatchesKnownDigestsAcrossPaddingBoundaries)
{
    struct Case
    {
        std::string text;
        const char* digest;
    };
    // SHA-1 works on 64-byte chunks and adds one marker byte and an 8-byte length: 56 + 9 = 65 no
    // longer fits into one. The 64-byte text fills its chunk exactly, so the padding needs a chunk
    // of its own.
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        // 56 bytes: the length no longer fits in the first padded chunk.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.digest, ComputeSha1Hex(c.text.data(), c.text.size())) << c.text.size();
}
