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
