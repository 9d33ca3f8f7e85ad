/*
 * Checks that a record reported with an empty file name is printed once, with its message and line
 * number.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Tests/Support/LogCapture.h"

TEST(LogRecord, EndsWithFileAndLineSuffix)
{
    LogCapture capture;
    ReportLogMessage("Failed", 0, "", 12, kLogModeError);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_NE(capture.Prints()[0].text.find("Failed"), std::string::npos);
    // The empty name leaves two spaces before "Line".
    EXPECT_NE(capture.Prints()[0].text.find("(Filename:  Line: 12)"), std::string::npos);
}
