/*
 * Tests the File class and the loaders' regular-file open against real files and FIFOs in a
 * temporary folder. File remembers its position between calls, and several tests depend on where
 * the previous call left it. The logged messages are checked as well as the return values, since
 * failures are reported through the log. Helper threads supply a file that appears late and the
 * writing end of a pipe.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Files/File.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Tests/Runtime/Foundation/Files/TempFolder.h"
#include "Tests/Support/LogCapture.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

TEST(FilesFile, PositionedWritesAndReads)
{
    TempFolder folder;
    const std::string path = folder / "data.bin";
    File file;
    ASSERT_TRUE(file.Open(path, kWritePermission));
    EXPECT_TRUE(file.Write("0123456789", 10));
    // Overwrites in place and leaves the position at 4: "0123456789" becomes "01ab456789", and the
    // next write puts "c" over the "4".
    EXPECT_TRUE(file.WriteAt(2, "ab", 2));
    EXPECT_TRUE(file.Write("c", 1)); // continues after the positioned write
    EXPECT_TRUE(file.Close());

    ASSERT_TRUE(file.Open(path, kReadPermission));
    char buffer[16] = {};
    EXPECT_EQ(file.ReadAt(6, buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(file.ReadAt(0, buffer, 16), 10u); // short read at end of file
    EXPECT_EQ(std::string(buffer, 10), "01abc56789");
    // The short read left the position at the end of the file, so a plain read gets nothing.
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    file.Close();

    // Append opens at the end and read-write keeps what is there.
    ASSERT_TRUE(file.Open(path, kAppendPermission));
    EXPECT_TRUE(file.Write("!", 1));
    file.Close();
    ASSERT_TRUE(file.Open(path, kReadWritePermission));
    EXPECT_TRUE(file.WriteAt(0, "Z", 1));
    file.Close();
    std::string text;
    ASSERT_TRUE(ReadStringFromFile(&text, path));
    EXPECT_EQ(text, "Z1abc56789!");
}

TEST(FilesFile, UnopenedFileReportsReadsAndWrites)
{
    File file;
    char buffer[4];
    LogCapture capture;
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    EXPECT_EQ(file.ReadAt(0, buffer, 4), 0u);
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_FALSE(file.WriteAt(3, "x", 1));
    // Each message is expected twice, once from the plain call and once from the positioned one.
    EXPECT_EQ(capture.CountContaining("Reading failed because the file was not opened"), 2u);
    EXPECT_EQ(capture.CountContaining("Writing failed because the file was not opened"), 2u);
    EXPECT_TRUE(file.Close());
}

TEST(FilesFile, OpenFailureIsReportedUnlessSilent)
{
    TempFolder folder;
    const std::string missing = folder / "missing.bin";
    File file;
    {
        // Each capture has its own block, so the message expected here cannot count against the
        // silent open below.
        LogCapture capture;
        EXPECT_FALSE(file.Open(missing, kReadPermission, 0));
        EXPECT_TRUE(capture.Contains("Failed to open file at path: " + missing));
    }
    {
        LogCapture capture;
        EXPECT_FALSE(file.Open(missing, kReadPermission, kFileFlagSilent));
        EXPECT_EQ(capture.Count(), 0u);
    }
}

TEST(FilesFile, RetryOpensAFileThatAppearsLater)
{
    TempFolder folder;
    const std::string path = folder / "late.bin";
    std::thread writer(
        [&]
        {
            usleep(250 * 1000); // after the first attempt, well before the last
            WriteTestFile(path, "late");
        });
    File file;
    LogCapture capture;
    // Blocks until an attempt succeeds. The attempts that fail before the writer creates the file
    // must not be logged.
    const bool opened = file.Open(path, kReadPermission, kFileFlagRetry);
    // The join comes before the first assertion that can leave the test, because destroying a
    // thread that is still joinable ends the process.
    writer.join();
    ASSERT_TRUE(opened);
    EXPECT_EQ(capture.Count(), 0u);
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    file.Close();

    // Without the retry flag the same situation fails at once.
    const std::string other = folder / "never.bin";
    EXPECT_FALSE(file.Open(other, kReadPermission, kFileFlagSilent));
}

TEST(FilesFile, ReadAtTheRememberedPositionDoesNotSeek)
{
    // A pipe cannot seek: reads at the remembered position work, a read elsewhere fails.
    TempFolder folder;
    const std::string path = folder / "fifo";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, and the reverse, so the two ends
    // need separate threads.
    std::thread writer(
        [&]
        {
            const int fd = open(path.c_str(), O_WRONLY);
            if (fd >= 0)
            {
                ssize_t ignored = write(fd, "abcdefgh", 8);
                (void)ignored;
                close(fd);
            }
        });
    File file;
    ASSERT_TRUE(file.Open(path, kReadPermission));
    char buffer[8];
    EXPECT_EQ(file.ReadAt(0, buffer, 4), 4u);
    // The previous read ended at offset 4, so this one continues without a seek and gets "ef" from
    // "abcdefgh".
    EXPECT_EQ(file.ReadAt(4, buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_EQ(file.ReadAt(1, buffer, 1), 0u); // needs a seek, which fails
    // The position is unknown now, so even the "next" offset seeks (and fails).
    EXPECT_EQ(file.ReadAt(6, buffer, 1), 0u);
    file.Close();
    writer.join();
}

TEST(FilesFile, LoadersOpenOnlyRegularFilesAndNeverWaitOnAFifo)
{
    TempFolder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // No writer ever opens the FIFO: a blocking open would never return.
    errno = 0;
    // A FIFO is refused with EINVAL rather than waited on; errno is cleared first so that an older
    // value cannot satisfy the check.
    EXPECT_EQ(OpenRegularFileForReading(fifo), nullptr);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(OpenRegularFileForReading(folder / "."), nullptr);
    EXPECT_EQ(OpenRegularFileForReading(folder / "missing"), nullptr);

    const std::string path = folder / "data.bin";
    ASSERT_TRUE(WriteBytesToFile("abc", 3, path));
    FILE* file = OpenRegularFileForReading(path);
    ASSERT_NE(file, nullptr);
    char buffer[4] = {};
    // One byte more than the file holds is requested, so the count shows the true end. The zeroed
    // fourth byte then terminates the string for the comparison.
    EXPECT_EQ(std::fread(buffer, 1, 4, file), 3u);
    EXPECT_STREQ(buffer, "abc");
    std::fclose(file);
}
