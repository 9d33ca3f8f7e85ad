/*
 * Tests the crash report's binary form, its readable text and the file it is written to. One
 * sample record feeds all of them: it is encoded and decoded again, cut at each length, rendered
 * as text, and written to a temporary folder and read back.
 */
#include <gtest/gtest.h>

#include "Platform/CrashReporter/CrashReportFormat.h"
#include "Platform/CrashReporter/CrashReportRecord.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
CrashReportRecord SampleReport()
{
    CrashReportRecord record;
    record.hasTimestamp = true;
    record.timestamp = 1608192000; // 2020-12-17 08:00:00 UTC
    record.osVersion = "8.2";
    record.machine = "iPhone7,1";
    record.processName = "Norvo";
    record.signalName = "SIGSEGV";
    record.signalCode = "SEGV_MAPERR";
    record.faultAddress = 0x10;
    record.reason = "null dereference";
    // The second address needs more than 32 bits, and the closing 0 has to survive the round trip
    // as a frame like the others.
    record.frames = {0x4005d0, 0x7fff00001234ull, 0};
    return record;
}
} // namespace

TEST(CrashReportFormat, AReportReadsBackAsWritten)
{
    const CrashReportRecord written = SampleReport();
    CrashReportRecord read;
    ASSERT_TRUE(DecodeCrashReport(EncodeCrashReport(written), read));
    EXPECT_TRUE(read.hasTimestamp);
    EXPECT_EQ(read.timestamp, written.timestamp);
    EXPECT_EQ(read.osVersion, written.osVersion);
    EXPECT_EQ(read.machine, written.machine);
    EXPECT_EQ(read.processName, written.processName);
    EXPECT_EQ(read.signalName, written.signalName);
    EXPECT_EQ(read.signalCode, written.signalCode);
    EXPECT_EQ(read.faultAddress, written.faultAddress);
    EXPECT_EQ(read.reason, written.reason);
    EXPECT_EQ(read.frames, written.frames);

    // A record with nothing set is valid too, and the missing timestamp must come back as missing,
    // not as time 0.
    CrashReportRecord empty;
    ASSERT_TRUE(DecodeCrashReport(EncodeCrashReport(CrashReportRecord()), empty));
    EXPECT_FALSE(empty.hasTimestamp);
    EXPECT_TRUE(empty.frames.empty());
}

TEST(CrashReportFormat, EveryTruncationAndForeignBytesAreRefused)
{
    const std::string bytes = EncodeCrashReport(SampleReport());
    // The loop stops one byte short of the whole report, so even the loss of the last byte has to
    // be noticed.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        CrashReportRecord read;
        EXPECT_FALSE(DecodeCrashReport(bytes.substr(0, length), read)) << "cut to " << length << " bytes";
    }
    CrashReportRecord read;
    EXPECT_FALSE(DecodeCrashReport("Incident Identifier: not a report\n", read));
    // Taken as a length or count, bytes of 0xFF would point far beyond the 64 given.
    EXPECT_FALSE(DecodeCrashReport(std::string(64, '\xFF'), read));
}

TEST(CrashReportFormat, TheTextShowsTheSystemTheExceptionAndTheThread)
{
    const std::string text = RenderCrashReportText(SampleReport());
    EXPECT_NE(text.find("Hardware Model:  iPhone7,1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Date/Time:       2020-12-17 08:00:00 UTC\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Exception Type:  SIGSEGV (SEGV_MAPERR)\n"), std::string::npos) << text;
    // Addresses are padded to 16 hex digits, so 0x10 appears with fourteen zeros before it.
    EXPECT_NE(text.find("Exception Codes: at 0x0000000000000010\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Crash Reason:    null dereference\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Thread 0 Crashed:\n0   0x00000000004005d0\n1   0x00007fff00001234\n"), std::string::npos)
        << text;
    // Without a timestamp the text says unknown instead of showing a date made from 0.
    EXPECT_NE(RenderCrashReportText(CrashReportRecord()).find("Date/Time:       unknown\n"), std::string::npos);
}

TEST(CrashReportFormat, AWrittenFileIsWholeAndLeavesNothingBeside)
{
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/norvo_crash_XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string path = folder + "/report";
    ASSERT_TRUE(WriteCrashReportFile(path, SampleReport()));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    CrashReportRecord read;
    EXPECT_TRUE(DecodeCrashReport(bytes.str(), read));
    // The name with .part must be gone after a successful write, leaving the report alone in the
    // folder.
    EXPECT_NE(access((path + ".part").c_str(), F_OK), 0);
    // A folder that does not exist makes the write fail; it is not created.
    EXPECT_FALSE(WriteCrashReportFile(folder + "/missing/report", SampleReport()));
    // rmdir removes only an empty folder, so the report goes first.
    std::remove(path.c_str());
    rmdir(folder.c_str());
}
