/*
 * Sets, reads and removes the no-backup mark on real files and compares the result with the
 * extended attribute underneath. Missing file system support must stay silent, while a missing
 * file must be logged.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Streams/Cache/NoBackupFlag.h"
#include "Tests/Support/LogCapture.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>

TEST(NoBackupFlag, IsSetAndResetWhereTheFileSystemKeepsUserAttributes)
{
    char pattern[] = "/tmp/norvo_nobackup_XXXXXX";
    // Creates the file and writes its final name into the pattern, which therefore has to be a
    // modifiable array.
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    const std::string path = pattern;
    // Probes with an unrelated attribute, so that missing support skips the test instead of
    // failing it.
    if (setxattr(path.c_str(), "user.norvo.probe", "1", 1, 0) != 0 && errno == ENOTSUP)
    {
        std::remove(path.c_str());
        GTEST_SKIP() << "the temporary folder keeps no user attributes";
    }
    LogCapture log;
    EXPECT_FALSE(HasNoBackupFlag(path));
    EXPECT_TRUE(SetNoBackupFlag(path));
    EXPECT_TRUE(HasNoBackupFlag(path));
    char value = 0;
    EXPECT_EQ(getxattr(path.c_str(), "user.com.apple.MobileBackup", &value, 1), 1);
    // The mark is a single byte with the value 1, not the character '1'.
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(ResetNoBackupFlag(path));
    EXPECT_FALSE(HasNoBackupFlag(path));
    EXPECT_FALSE(ResetNoBackupFlag(path)) << "no mark left to remove";
    EXPECT_EQ(log.Count(), 0u) << log.All();
    std::remove(path.c_str());
}

TEST(NoBackupFlag, AFileSystemWithoutUserAttributesIsToleratedQuietly)
{
    // The process file system keeps no extended attributes (ENOTSUP).
    const char* path = "/proc/self/comm";
    // The probe comes first because errno must be read before another call can change it.
    ASSERT_NE(setxattr(path, "user.norvo.probe", "1", 1, 0), 0);
    ASSERT_EQ(errno, ENOTSUP);
    LogCapture log;
    EXPECT_FALSE(SetNoBackupFlag(path));
    EXPECT_FALSE(ResetNoBackupFlag(path));
    EXPECT_FALSE(HasNoBackupFlag(path));
    EXPECT_EQ(log.Count(), 0u) << log.All();
}

TEST(NoBackupFlag, AMissingFileIsWarnedAbout)
{
    LogCapture log;
    EXPECT_FALSE(SetNoBackupFlag("/tmp/norvo_nobackup_missing/file"));
    EXPECT_TRUE(log.Contains("Could not set the no-backup flag of '/tmp/norvo_nobackup_missing/file'")) << log.All();
}
