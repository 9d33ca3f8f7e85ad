#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Player/Utility/PlatformIdentity.h"
#include "Runtime/Player/Utility/UTF8Decoding.h"

namespace
{
struct DecodeCase
{
    const char* what;
    std::string bytes;
    bool ok;
    std::vector<uint16_t> units;
};

TEST(UTF8Decoding, LenientConversionTable)
{
    const DecodeCase cases[] = {
        {"ascii", "abc", true, {0x61, 0x62, 0x63}},
        {"empty", "", true, {}},
        {"two bytes", "\xc3\xa9", true, {0xE9}},
        {"three bytes", "\xe2\x82\xac", true, {0x20AC}},
        {"four bytes make a pair", "\xf0\x9f\x98\x80", true, {0xD83D, 0xDE00}},
        {"highest code point", "\xf4\x8f\xbf\xbf", true, {0xDBFF, 0xDFFF}},
        {"lowest three-byte form", "\xe0\xa0\x80", true, {0x0800}},
        {"ends inside a sequence", "a\xc3", true, {0x61}},
        {"ends inside a four-byte sequence", "ab\xf0\x9f\x98", true, {0x61, 0x62}},
        {"lone lead at the end", "\xe2", true, {}},
        {"surrogate encoded", "\xed\xa0\x80", false, {}},
        {"over-long two bytes", "\xc0\xaf", false, {}},
        {"over-long C1", "\xc1\xbf", false, {}},
        {"over-long three bytes", "\xe0\x80\xaf", false, {}},
        {"over-long four bytes", "\xf0\x80\x80\xaf", false, {}},
        {"above U+10FFFF", "\xf4\x90\x80\x80", false, {}},
        {"lead above F4", "\xf5\x80\x80\x80", false, {}},
        {"five-byte form", "\xf8\x88\x80\x80\x80", false, {}},
        {"stray continuation", "a\x80", false, {}},
        {"missing continuation", "\xe2\x28\xa1", false, {}},
        {"ascii where a continuation belongs", "\xc3\x41", false, {}},
        {"continuation out of range", "\xe2\x82\xc0", false, {}},
    };
    for (const DecodeCase& c : cases)
    {
        // The target is exactly byte-length units, so any overrun shows under the address sanitizer.
        std::vector<uint16_t> target(c.bytes.size());
        size_t count = 99;
        bool ok = UTF8ToUTF16(c.bytes.data(), c.bytes.size(), target.data(), &count);
        EXPECT_EQ(c.ok, ok) << c.what;
        target.resize(ok ? count : 0);
        EXPECT_EQ(c.units, target) << c.what;
        if (!ok)
        {
            EXPECT_EQ(0u, count) << c.what;
        }

        std::vector<uint16_t> array(3, 0x7777);
        UTF8ToUTF16Array(c.bytes.data(), c.bytes.size(), array);
        EXPECT_EQ(c.units, array) << c.what;
    }
}

TEST(UTF8Decoding, IllegalSequenceStopsBothModesAtItsStart)
{
    // An encoded surrogate is rejected as a sequence before either mode sees its value.
    const std::string bytes = "a\xed\xb0\x80z";
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(bytes.data());
    for (bool lenient : {false, true})
    {
        uint16_t target[8] = {};
        const uint8_t* source = begin;
        uint16_t* cursor = target;
        EXPECT_EQ(kUTF8SourceIllegal,
                  ConvertUTF8ToUTF16Units(&source, begin + bytes.size(), &cursor, target + 8, lenient));
        EXPECT_EQ(begin + 1, source) << lenient;
        EXPECT_EQ(target + 1, cursor) << lenient;
        EXPECT_EQ(0x61, target[0]);
    }
}

TEST(UTF8Decoding, FullTargetStopsBeforeTheSequence)
{
    const std::string bytes = "a\xf0\x9f\x98\x80";
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(bytes.data());
    uint16_t target[3] = {0, 0x5555, 0x5555};
    const uint8_t* source = begin;
    uint16_t* cursor = target;
    // Room for one more unit only: the pair does not fit and nothing of it is written.
    EXPECT_EQ(kUTF8TargetExhausted, ConvertUTF8ToUTF16Units(&source, begin + bytes.size(), &cursor, target + 2, true));
    EXPECT_EQ(begin + 1, source);
    EXPECT_EQ(target + 1, cursor);
    EXPECT_EQ(0x5555, target[1]);

    source = begin + 1;
    cursor = target;
    EXPECT_EQ(kUTF8TargetExhausted, ConvertUTF8ToUTF16Units(&source, begin + bytes.size(), &cursor, target, true));
    EXPECT_EQ(begin + 1, source);
}

TEST(UTF8Decoding, SourceExhaustedReportsTheCutSequence)
{
    const std::string bytes = "ab\xe2\x82";
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(bytes.data());
    uint16_t target[4];
    const uint8_t* source = begin;
    uint16_t* cursor = target;
    EXPECT_EQ(kUTF8SourceExhausted, ConvertUTF8ToUTF16Units(&source, begin + bytes.size(), &cursor, target + 4, true));
    EXPECT_EQ(begin + 2, source);
    EXPECT_EQ(target + 2, cursor);
}

TEST(PlatformIdentity, FixedAnswers)
{
    EXPECT_EQ(8, GetRuntimePlatform());
    EXPECT_FALSE(IsWebPlayerPlatform(GetRuntimePlatform()));
    EXPECT_TRUE(IsWebPlayerPlatform(3));
    EXPECT_TRUE(IsWebPlayerPlatform(5));
    EXPECT_TRUE(SupportsAccelerometer());
    EXPECT_TRUE(SupportsLocationService());
    EXPECT_EQ(1, GetDeviceType());
}
} // namespace
