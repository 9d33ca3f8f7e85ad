/*
 * Runs the crash report functions against a throwaway application folder and checks how reports
 * are listed, read, removed and refused. The fixture points the process-wide application folder at
 * a new temporary directory before each test and puts the earlier one back afterwards, so two of
 * these tests cannot share a process at the same time. Reports are placed on disk with
 * WriteCrashReportFile or as raw bytes, then looked up by file name alone.
 */
#include <gtest/gtest.h>

#include "Platform/CrashReporter/CrashReportFormat.h"
#include "Platform/CrashReporter/CrashReportRecord.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/PlatformIOS/Device/CrashReportFiles.h"
#include "Tests/Support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
class CrashReportFilesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/norvo_crashfiles_XXXXXX";
        m_Application = mkdtemp(pattern);
        m_PreviousFolder = GetApplicationFolder();
        SetApplicationFolder(m_Application);
    }
    void TearDown() override
    {
        SetApplicationFolder(m_PreviousFolder);
        std::filesystem::remove_all(m_Application);
    }
    // SetUp leaves the report folder uncreated, so a test can look at the state before it exists
    // and then call this.
    std::string MakeFolder()
    {
        std::filesystem::create_directories(GetCrashReportFolder());
        return GetCrashReportFolder();
    }
    static CrashReportRecord Report(const char* reason, int64_t time)
    {
        CrashReportRecord record;
        record.hasTimestamp = true;
        record.timestamp = time;
        record.reason = reason;
        record.signalName = "SIGABRT";
        return record;
    }
    std::string m_Application;
    std::string m_PreviousFolder;
};
} // namespace

TEST_F(CrashReportFilesTest, TheFolderSitsUnderTheCachesFolder)
{
    EXPECT_EQ(GetCrashReportFolder(), GetCachesDirectory() + "/CrashReports");
    EXPECT_TRUE(CrashReportList().empty()) << "no folder, no reports";
    MakeFolder();
    EXPECT_TRUE(CrashReportList().empty());
    EXPECT_FALSE(CrashReportRemove("missing"));
}

TEST_F(CrashReportFilesTest, AWrittenReportIsListedReadAndRemoved)
{
    const std::string folder = MakeFolder();
    ASSERT_TRUE(WriteCrashReportFile(folder + "/first", Report("first crash", 1577836800)));
    CrashReportRecord untimed = Report("untimed", 0);
    untimed.hasTimestamp = false;
    ASSERT_TRUE(WriteCrashReportFile(folder + "/second", untimed));
    EXPECT_EQ(CrashReportList(), (std::vector<std::string>{"first", "second"}));

    // Starts at a value no report holds. After the first read it is 1577836800, so the 0.0
    // expected for the untimed report must be written by the second read itself.
    double time = -1.0;
    std::string text;
    ASSERT_TRUE(CrashReportRead("first", &time, &text));
    EXPECT_DOUBLE_EQ(time, 1577836800.0);
    EXPECT_NE(text.find("Crash Reason:    first crash\n"), std::string::npos) << text;
    ASSERT_TRUE(CrashReportRead("second", &time, &text));
    EXPECT_DOUBLE_EQ(time, 0.0) << "a report without a timestamp";

    EXPECT_TRUE(CrashReportRemove("first"));
    EXPECT_FALSE(CrashReportRemove("first"));
    EXPECT_EQ(CrashReportList(), (std::vector<std::string>{"second"}));
}

TEST_F(CrashReportFilesTest, ACorruptOrTruncatedReportIsReportedAndYieldsNothing)
{
    const std::string folder = MakeFolder();
    const std::string whole = EncodeCrashReport(Report("cut short", 1));
    // Three bytes are dropped from the end, so the start of the encoding is still intact.
    std::ofstream(folder + "/truncated", std::ios::binary) << whole.substr(0, whole.size() - 3);
    std::ofstream(folder + "/foreign") << "Incident Identifier: written by something else\n";
    std::ofstream(folder + "/empty");
    for (const char* name : {"truncated", "foreign", "empty", "missing"})
    {
        LogCapture log;
        double time = -1.0;
        // A failed read must leave both outputs as they were, which only shows if they hold
        // recognisable values beforehand.
        std::string text = "untouched";
        EXPECT_FALSE(CrashReportRead(name, &time, &text)) << name;
        EXPECT_EQ(text, "untouched") << name;
        EXPECT_DOUBLE_EQ(time, -1.0) << name;
        EXPECT_TRUE(log.Contains("CrashReporter: failed to init crash report")) << name;
    }
}

TEST_F(CrashReportFilesTest, NamesThatLeaveTheFolderNameNoReport)
{
    const std::string folder = MakeFolder();
    // The report folder sits directly under the caches folder, so "../keep" resolves to this file.
    // It holds a valid report, so the refusal cannot be blamed on its content.
    const std::string outside = GetCachesDirectory() + "/keep";
    ASSERT_TRUE(WriteCrashReportFile(outside, Report("outside", 1)));
    std::filesystem::create_directories(folder + "/sub");
    ASSERT_TRUE(WriteCrashReportFile(folder + "/sub/inner", Report("inner", 1)));
    for (const char* name : {"../keep", "sub/inner", "..", ".", "", "/etc/passwd"})
    {
        LogCapture log;
        double time = 0.0;
        std::string text;
        EXPECT_FALSE(IsCrashReportName(name)) << name;
        EXPECT_FALSE(CrashReportRead(name, &time, &text)) << name;
        EXPECT_FALSE(CrashReportRemove(name)) << name;
    }
    EXPECT_TRUE(IsRegularFile(outside));
    EXPECT_TRUE(IsRegularFile(folder + "/sub/inner"));
    // "sub" has no separator and does exist, yet removal has to fail and leave the directory with
    // its contents.
    EXPECT_FALSE(CrashReportRemove("sub")) << "a folder is no report";
    EXPECT_TRUE(IsDirectory(folder + "/sub"));
}
