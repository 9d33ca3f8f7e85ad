#include <gtest/gtest.h>

#include "Runtime/Foundation/Utility/CopyBuffer.h"

// Nothing else in this program sets the buffer: it starts empty.
TEST(CopyBuffer, StartsEmptyThenHoldsTheLastTextSet)
{
    EXPECT_EQ("", GetCopyBuffer());
    SetCopyBuffer("first");
    SetCopyBuffer("zweite \xc3\xbc");
    EXPECT_EQ("zweite \xc3\xbc", GetCopyBuffer());
    SetCopyBuffer("");
    EXPECT_EQ("", GetCopyBuffer());
}

namespace
{
std::string s_Desktop;
bool s_DesktopHasText = false;

bool ReadDesktop(std::string* text)
{
    if (!s_DesktopHasText)
        return false;
    *text = s_Desktop;
    return true;
}

void WriteDesktop(const std::string& text)
{
    s_Desktop = text;
    s_DesktopHasText = true;
}
} // namespace

// A window's clipboard: what the engine copies reaches the desktop, what another program copied is pasted,
// and with no text there, or once the window is gone, the buffer answers what the engine set last.
TEST(CopyBuffer, ADesktopBackingTakesCopiesAndAnswersPastes)
{
    CopyBufferBacking desktop;
    desktop.read = &ReadDesktop;
    desktop.write = &WriteDesktop;
    SetCopyBufferBacking(desktop);
    SetCopyBuffer("ours");
    EXPECT_EQ("ours", s_Desktop);
    s_Desktop = "from another program";
    EXPECT_EQ("from another program", GetCopyBuffer());
    s_DesktopHasText = false;
    EXPECT_EQ("ours", GetCopyBuffer());

    SetCopyBufferBacking(CopyBufferBacking());
    s_DesktopHasText = true;
    SetCopyBuffer("kept here");
    EXPECT_EQ("from another program", s_Desktop);
    EXPECT_EQ("kept here", GetCopyBuffer());
    SetCopyBuffer("");
}
