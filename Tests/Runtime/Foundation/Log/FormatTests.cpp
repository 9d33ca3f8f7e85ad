/*
 * Checks printf-style formatting through Format and FormatTemp, including the length limit that
 * both share.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Foundation/Log/Format.h"

TEST(LogFormat, FormatsPrintfStyle)
{
    EXPECT_EQ(Format("%d-%s-%.2f", 12, "ab", 1.5), "12-ab-1.50");
    TempString temp = FormatTemp("%s:%d", "line", 3);
    EXPECT_STREQ(temp.c_str(), "line:3");
}

TEST(LogFormat, LongOutputIsCutAt10239Characters)
{
    std::string big(20000, 'q');
    // Indexes start at zero, so 10238 holds the 10239th character.
    big[10238] = 'L'; // last character kept
    big[10239] = 'X'; // first character dropped
    std::string formatted = Format("%s", big.c_str());
    EXPECT_EQ(formatted, big.substr(0, 10239));
    TempString temp = FormatTemp("%s", big.c_str());
    EXPECT_EQ(std::string(temp.c_str()), big.substr(0, 10239));
    // Text exactly as long as the limit loses nothing.
    std::string exact(10239, 'e');
    EXPECT_EQ(Format("%s", exact.c_str()), exact);
}
