#include <gtest/gtest.h>

#include <string>

#include "Runtime/IMGUI/UTF16String.h"

TEST(UTF16String, ConvertsUTF8BothWaysAndCopiesAreOwnedWhileViewsAreNot)
{
    const UTF16String text("a\xC3\xA9\xF0\x9F\x98\x80"); // a, e acute, one emoji as a surrogate pair
    ASSERT_EQ(4, text.GetLength());
    EXPECT_EQ(0xE9, text.GetText()[1]);
    EXPECT_EQ(0xD83D, text.GetText()[2]);
    EXPECT_EQ(0xDE00, text.GetText()[3]);
    EXPECT_EQ("a\xC3\xA9\xF0\x9F\x98\x80", text.ToUTF8());

    const UTF16String bad("x\xC3y"); // a lead byte without its continuation: replaced, the y kept
    ASSERT_EQ(3, bad.GetLength());
    EXPECT_EQ(0xFFFD, bad.GetText()[1]);
    EXPECT_EQ('y', bad.GetText()[2]);

    EXPECT_TRUE(UTF16String("").IsEmpty());
    EXPECT_EQ(nullptr, UTF16String("").GetText());

    const uint16_t units[] = {'h', 'i'};
    UTF16String view = UTF16String::View(units, 2);
    EXPECT_FALSE(view.IsOwned());
    EXPECT_EQ(units, view.GetText());
    const UTF16String copy(view);
    EXPECT_TRUE(copy.IsOwned());
    EXPECT_NE(units, copy.GetText());
    EXPECT_EQ("hi", copy.ToUTF8());
}
