/*
 * Checks how the list of caches is built from the folders on disk, and how long a built list is
 * kept. Each test points the application folder at a fresh temporary directory, creates cache
 * folders with chosen expiry times and then builds or requests the list. The list behind
 * GetCacheList is shared by the whole process, so it is cleared between tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Streams/Cache/Cache.h"
#include "Runtime/Foundation/Streams/Cache/CacheInfoFiles.h"
#include "Runtime/Foundation/Streams/Cache/CachePaths.h"
#include "Runtime/Player/Caching/CacheList.h"

namespace
{
class CacheListTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // made.
        char pattern[] = "/tmp/norvo-cachelist-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Folder = pattern;
        m_Previous = GetApplicationFolder();
        SetApplicationFolder(m_Folder);
    }
    void TearDown() override
    {
        // Forgets the list while the folders it describes still exist, and keeps it from reaching
        // the next test.
        ClearCacheList();
        SetApplicationFolder(m_Previous);
        DeleteFileOrDirectoryRecursive(m_Folder);
    }
    // A cache folder whose "__info" says when it expires (seconds from now).
    static std::string MakeCacheFolder(const std::string& name, int expiresIn)
    {
        std::string folder = GetCachePath(name, true);
        // The sum is formed before the cast, so -10 gives a time ten seconds in the past and the
        // folder counts as expired at once.
        WriteFolderInfoFile(folder, static_cast<uint64_t>(GetCacheTimeNow() + expiresIn), 0);
        return folder;
    }

    std::string m_Folder;
    std::string m_Previous;
};

TEST_F(CacheListTest, ListsCacheFoldersInNameOrderDeletingExpiredOnesAndLeavingTempOut)
{
    // Created out of name order, so that the sorted result cannot come from creation order.
    MakeCacheFolder("Zeta", 3600);
    MakeCacheFolder("Alpha", 3600);
    MakeCacheFolder("Temp", 3600);
    std::string expired = MakeCacheFolder("Old", -10);

    CacheList list;
    BuildCacheList(list, false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->GetName(), "Alpha");
    EXPECT_EQ(list[1]->GetName(), "Zeta");
    EXPECT_TRUE(list[0]->IsIndexReady()) << "without a scan a cache is ready at once";
    EXPECT_FALSE(IsDirectory(expired));
    EXPECT_TRUE(IsDirectory(GetCachePath("Temp", false)));
}

TEST_F(CacheListTest, TheListIsBuiltOnceUntilForgotten)
{
    // This first request stores the empty list, and that stored list is what the second request
    // returns.
    EXPECT_TRUE(GetCacheList().empty()) << "no cache root yet";
    MakeCacheFolder("Later", 3600);
    EXPECT_TRUE(GetCacheList().empty()) << "caches made after the first request do not appear";
    ClearCacheList();
    ASSERT_EQ(GetCacheList().size(), 1u);
    EXPECT_EQ(GetCacheList()[0]->GetName(), "Later");
}
} // namespace
