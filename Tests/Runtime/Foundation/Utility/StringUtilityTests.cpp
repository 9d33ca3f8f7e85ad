/*
 * Checks the string helpers: comparison, number and hex conversion, splitting and joining. Most
 * tests run a table of inputs chosen at the edges, such as empty text, missing digits, bytes above
 * 0x7F and embedded zeros. Where a function writes through a pointer, the target is often filled
 * beforehand with a value that cannot be the right answer.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Utility/StringUtility.h"

#include <cmath>
#include <cstring>

namespace
{
// The comparisons return a difference of any size, so it is reduced to -1, 0 or 1 to match the
// tables.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}
} // namespace

TEST(UtilityStrings, CompareFoldsOnlyAsciiLetters)
{
    struct Case
    {
        const char* a;
        const char* b;
        int icmp; // sign
        int cmp;  // sign
    };
    // '[' and '{' are 32 apart, just like a capital and its small letter, so folding by that bit
    // alone would wrongly make them equal. The accented pair differs by 32 in its second byte too.
    const Case cases[] = {
        {"abc", "ABC", 0, 1},
        {"Hello", "hello", 0, -1},
        {"abc", "abd", -1, -1},
        {"abc", "ab", 1, 1},
        {"", "", 0, 0},
        {"[", "{", -1, -1},             // '[' and '{' are not letters: no folding
        {"\xC3\xA9", "\xC3\x89", 1, 1}, // e-acute vs E-acute stay different
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Sign(StrICmp(c.a, c.b)), c.icmp) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(StrCmp(c.a, c.b)), c.cmp) << c.a << " / " << c.b;
    }
    // The result is the difference of the folded characters as signed chars.
    EXPECT_EQ(StrICmp("a", "C"), 'a' - 'c');
    // As a signed char 0x80 is -128, giving -128 - 97 = -225. Unsigned characters would give +31
    // and reverse the order.
    EXPECT_EQ(StrCmp("\x80", "a"), (signed char)0x80 - 'a');
}

TEST(UtilityStrings, BeginsWithAndIntegerText)
{
    EXPECT_TRUE(BeginsWith("prefix.rest", "prefix"));
    EXPECT_TRUE(BeginsWith("anything", ""));
    EXPECT_FALSE(BeginsWith("pre", "prefix"));
    EXPECT_FALSE(BeginsWith("Prefix", "prefix"));

    // The smallest int is written as a subtraction because 2147483648 does not fit in an int.
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToString(42), "42");
    EXPECT_EQ(StringToInt("  17abc"), 17);
    EXPECT_EQ(StringToInt("x"), 0);
}

TEST(UtilityStrings, SimpleStringToFloatReadsSignDigitsAndFraction)
{
    struct Case
    {
        const char* text;
        float value;
        int used;
    };
    // The last column counts the characters consumed. A final '.' is included ("7." uses 2), an
    // exponent is not read ("1e5" stops after 1), and a leading blank stops parsing at once,
    // unlike in StringToInt.
    const Case cases[] = {
        {"12.5", 12.5f, 4}, {"-0.25x", -0.25f, 5}, {"+3", 3.0f, 2}, {"7.", 7.0f, 2},      {".5", 0.5f, 2},
        {"1e5", 1.0f, 1},   {" 1", 0.0f, 0},       {"", 0.0f, 0},   {"0.001", 0.001f, 5}, {"123456.75", 123456.75f, 9},
    };
    for (const Case& c : cases)
    {
        int used = -1;
        // The tolerance grows with the value, about 0.12 for 123456.75, because a float cannot
        // hold large numbers to a fixed 1e-6.
        EXPECT_NEAR(SimpleStringToFloat(c.text, &used), c.value, 1e-6f * (1.0f + std::fabs(c.value))) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
    }
    EXPECT_FLOAT_EQ(SimpleStringToFloat("2.5", nullptr), 2.5f);
}

TEST(UtilityStrings, HexRoundTripAndCaseOfLetterDigits)
{
    const unsigned char bytes[] = {0x0F, 0xA0};
    EXPECT_EQ(BytesToHexString(bytes, 2), "0fa0");
    EXPECT_EQ(BytesToHexString(bytes, 0), "");

    unsigned char all[256];
    for (int i = 0; i < 256; ++i)
        all[i] = (unsigned char)i;
    const std::string hex = BytesToHexString(all, sizeof(all));
    unsigned char back[256] = {};
    // The length is the number of bytes wanted, not of characters: 256 here for 512 digits.
    EXPECT_TRUE(HexStringToBytes(hex.c_str(), sizeof(back), back));
    EXPECT_EQ(memcmp(all, back, sizeof(all)), 0);

    unsigned char upper[3] = {};
    EXPECT_TRUE(HexStringToBytes("DeAdBE", 3, upper));
    EXPECT_EQ(upper[0], 0xDE);
    EXPECT_EQ(upper[1], 0xAD);
    EXPECT_EQ(upper[2], 0xBE);
}

TEST(UtilityStrings, HexStringToBytesStopsAtShortText)
{
    // The text ends after three characters: nothing past its terminator is read, and bytes
    // without input come back zero.
    char text[] = {'a', 'b', 'c', 0, '9', '9', '9', '9'};
    // The ones show that the zeros below are really written. Reading past the terminator would
    // turn the last two bytes into 0x99.
    unsigned char out[4] = {1, 1, 1, 1};
    EXPECT_FALSE(HexStringToBytes(text, 4, out));
    // Only the full pair "ab" gives a byte; the lone 'c' is dropped rather than read as half of
    // one.
    EXPECT_EQ(out[0], 0xAB);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 0);
}

TEST(UtilityStrings, SplitStringLeavesOutEmptyPieces)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> pieces;
    };
    // Text without any piece gives an empty list, not a list holding one empty string.
    const Case cases[] = {
        {"a,,b,", {"a", "b"}}, {",", {}}, {"", {}}, {"one", {"one"}}, {",x,yz", {"x", "yz"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitString(c.text, strlen(c.text), ','), c.pieces) << c.text;
    // Only the given length is looked at.
    EXPECT_EQ(SplitString("ab,cd", 4, ','), (std::vector<std::string>{"ab", "c"}));
}

TEST(UtilityStrings, Concatenation)
{
    EXPECT_EQ(ConcatCStrings("ab", "cd"), "abcd");
    // The explicit lengths keep the zero inside the strings. Joining by C-string length would lose
    // the 'y'.
    EXPECT_EQ(StringPlusCString(std::string("x\0y", 3), "z"), std::string("x\0yz", 4));
}
