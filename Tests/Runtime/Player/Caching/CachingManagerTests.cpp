/*
 * Runs the caching manager against real folders under a temporary application folder: its first
 * use, lookups of cached versions, marking entries as used, loading with a CRC check and cleaning.
 * MakeEntry writes entries on disk in the layout the cache reads, usually before the manager is
 * first touched so that its index picks them up. ReadyCache then waits for that index, and RunLoad
 * pushes one load through the preload manager and returns its error text. No persistent manager
 * exists here, so even a load with valid data ends in an error.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/file.h>
#include <thread>
#include <vector>

#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Streams/Cache/Cache.h"
#include "Runtime/Foundation/Streams/Cache/CacheInfoFiles.h"
#include "Runtime/Foundation/Streams/Cache/CachePaths.h"
#include "Runtime/Foundation/Streams/CompressedFileStream.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Foundation/Streams/WebStreamHooks.h"
#include "Runtime/Player/Caching/AsyncCachedNorvoWebStream.h"
#include "Runtime/Player/Caching/CachingManager.h"
#include "Runtime/Player/Loading/PreloadManager.h"

namespace
{
const char kUrl[] = "https://cdn.example/pack.bundle";

class CachingManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/norvo-caching-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Folder = pattern;
        m_Previous = GetApplicationFolder();
        SetApplicationFolder(m_Folder);
        // Follows the folder change, so the services start out with the temporary folder in place.
        InstallCachingServices();
    }
    void TearDown() override
    {
        DestroyPreloadManager();
        DestroyCachingManager();
        // The factory is set for the whole process, so it is removed here and later tests do not
        // inherit it.
        SetWebStreamDiskCacheFactory(nullptr);
        SetApplicationFolder(m_Previous);
        DeleteFileOrDirectory(m_Folder);
    }

    // The index becomes ready in its own time, so this polls for up to 2000 rounds of 5 ms, about
    // ten seconds, and then records a failure instead of hanging.
    Cache& ReadyCache()
    {
        Cache* cache = GetCachingManager().GetCurrentCache();
        for (int i = 0; i < 2000 && !cache->IsIndexReady(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(cache->IsIndexReady());
        return *cache;
    }

    // An entry in "Shared" for the URL and version; count < 0 writes no "__info".
    std::string MakeEntry(int version, const std::vector<std::string>& contents, int count, int time)
    {
        const std::string folder = GetCachePath("Shared/" + Cache::GetEntryName(kUrl, version), true);
        std::vector<std::string> names;
        for (size_t i = 0; i < contents.size(); ++i)
        {
            // Files are named by position, so the first content becomes "CAB-0" and the next
            // "CAB-1".
            names.push_back("CAB-" + std::to_string(i));
            EXPECT_TRUE(WriteBytesToFile(contents[i].data(), contents[i].size(), AppendPathName(folder, names.back())));
        }
        if (count >= 0)
        {
            // The third line holds the declared number of files, which need not match the names
            // after it. With one content, a count of 2 declares two files and lists one, and a
            // count of 0 lists none; tests use this to make bad entries.
            std::string text = Format("-1\n%d\n%d\n", time, count);
            for (size_t i = 0; i < names.size() && (int)i < count; ++i)
                text += names[i] + "\n";
            EXPECT_TRUE(WriteBytesToFile(text.data(), text.size(), AppendPathName(folder, "__info")));
        }
        return folder;
    }

    std::string m_Folder;
    std::string m_Previous;
};

// Suits loads that are expected to fail: the bundle instance ID must be 0 at the end. The caller
// judges the returned error, and nameConflict may be null.
std::string RunLoad(uint32_t crc, int version = 1, bool* nameConflict = nullptr)
{
    AsyncCachedNorvoWebStream* operation = GetCachingManager().LoadCachedBundleAsync(kUrl, version, crc);
    EXPECT_FALSE(operation->IsDone());
    // Drives the queued operation to its end; just before this it must still report that it is not
    // done.
    GetPreloadManager().WaitForAll();
    EXPECT_FLOAT_EQ(1.0f, operation->GetProgress());
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(0, operation->GetBundleInstanceID());
    // Copied out before Release, which may delete the operation together with its text.
    const std::string error = operation->GetError();
    if (nameConflict)
        *nameConflict = operation->HasNameConflict();
    operation->Release();
    return error;
}
} // namespace

TEST_F(CachingManagerTest, FirstUseMakesTheSharedCacheAndClearsStaleDownloads)
{
    // The leftover download and the entry are both created before the manager exists, so its first
    // use has to find them.
    const std::string stale = GetCachePath("Temp/0123456789abcdef0123456789abcdef", true);
    const std::string entry = MakeEntry(1, {"abc"}, 1, GetCacheTimeNow());
    Cache& cache = ReadyCache();
    EXPECT_EQ("Shared", cache.GetName());
    // The largest signed 64-bit value, so the shared cache starts with practically no limit.
    EXPECT_EQ(0x7FFFFFFFFFFFFFFFull, cache.GetMaximumSpace());
    EXPECT_TRUE(GetCachingManager().IsEnabled());
    EXPECT_FALSE(IsDirectory(stale));
    ASSERT_EQ(1u, cache.GetEntries().size());
    EXPECT_EQ(entry, cache.GetEntries()[0].path);

    // Downloads with a cache URL now decode into this cache.
    const WebStreamDiskCacheFactory* factory = GetWebStreamDiskCacheFactory();
    ASSERT_NE(nullptr, factory);
    CompressedFileStream* stream = factory->createCompressed(kUrl, 2);
    EXPECT_EQ(kFileStreamCompressedDiskCache, stream->GetStreamKind());
    // The caller owns the stream the factory made, and it is freed before the manager it was made
    // under is destroyed.
    NORVO_DELETE(stream, kMemFile);
    DestroyCachingManager();
    // The factory pointer is still usable at this point; it answers null because there is no
    // manager, which its callers have to expect.
    EXPECT_EQ(nullptr, factory->createCompressed(kUrl, 2)) << "decoded in memory once the manager is gone";
    EXPECT_EQ(nullptr, factory->createUncompressed(kUrl, 2));
}

TEST_F(CachingManagerTest, AnEntryCountsAsCachedOnlyWithAReadableInfoListingItsFiles)
{
    struct Case
    {
        const char* what;
        int count; // -1: no "__info"
        bool cached;
    };
    const Case cases[] = {
        {"listed", 1, true}, {"no info", -1, false}, {"count 0", 0, false}, {"names missing", 2, false}};
    // Each case gets its own version so that entries do not mix: 10 is listed, 11 has no info, 12
    // declares no files and 13 declares two but names one. Version 99 below is never created.
    int version = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MakeEntry(version, {"abc"}, c.count, GetCacheTimeNow());
        EXPECT_EQ(c.cached, GetCachingManager().MarkAsUsed(kUrl, version));
        ++version;
    }
    EXPECT_TRUE(GetCachingManager().IsVersionCached(kUrl, 10));
    EXPECT_FALSE(GetCachingManager().IsVersionCached(kUrl, 11));
    EXPECT_FALSE(GetCachingManager().IsVersionCached(kUrl, 12));
    EXPECT_FALSE(GetCachingManager().IsVersionCached(kUrl, 99));
}

TEST_F(CachingManagerTest, MarkAsUsedMovesTheEntryToTheNewestEnd)
{
    const int now = GetCacheTimeNow();
    // Entries are kept oldest first. Version 1, 200 seconds old, starts at the front; marking it
    // as used gives it the current time, so version 2 takes the front.
    const std::string older = MakeEntry(1, {"a"}, 1, now - 200);
    const std::string newer = MakeEntry(2, {"b"}, 1, now - 100);
    Cache& cache = ReadyCache();
    ASSERT_EQ(older, cache.GetEntries().front().path);
    EXPECT_TRUE(GetCachingManager().MarkAsUsed(kUrl, 1));
    EXPECT_EQ(newer, cache.GetEntries().front().path);
    int time = 0;
    // Read back from disk, which shows that the new time was written to "__info" and not just kept
    // in the index.
    ASSERT_TRUE(ReadEntryInfo(older, &time, nullptr));
    // Allows a few seconds for the clock to move on during the test.
    EXPECT_NEAR(now, time, 5);
    EXPECT_TRUE(cache.FreeSpace(0));
}

TEST_F(CachingManagerTest, CachedLoadsCheckTheEntryAndItsCrc)
{
    const std::string content = "cached bundle bytes";
    const uint32_t crc = CrcFinish(CrcUpdate(CrcInit(), content.data(), content.size()));
    const std::string folder = MakeEntry(1, {content}, 1, GetCacheTimeNow());
    // The info file exists but declares no files, which the load reports as an info file it could
    // not read.
    MakeEntry(2, {content}, 0, GetCacheTimeNow());
    ReadyCache();

    EXPECT_EQ(std::string("Cannot find cache folder for ") + kUrl, RunLoad(0, 7));
    EXPECT_EQ("Could not read __info file.", RunLoad(0, 2));

    // A matching CRC goes on to registering the files (no persistent manager in this process).
    EXPECT_EQ("Cannot load cached AssetBundle.", RunLoad(crc));
    // The load failed after the CRC had matched, and such a failure leaves the entry on disk. The
    // mismatch case below relies on the entry still being there.
    EXPECT_TRUE(IsDirectory(folder));

    // A mismatch deletes the entry and forgets it.
    EXPECT_EQ(Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load cached AssetBundle",
                     crc + 1, crc),
              RunLoad(crc + 1));
    // The entry has to vanish from three places: the disk, the index in memory and the answer of
    // IsVersionCached.
    EXPECT_FALSE(IsDirectory(folder));
    for (const CacheEntry& entry : GetCachingManager().GetCurrentCache()->GetEntries())
        EXPECT_NE(folder, entry.path);
    EXPECT_FALSE(GetCachingManager().IsVersionCached(kUrl, 1));
}

TEST_F(CachingManagerTest, CleanNamedCacheRefusesAFolderInUse)
{
    const std::string folder = MakeEntry(1, {"abc"}, 1, GetCacheTimeNow());
    ReadyCache();
    FILE* held = fopen(AppendPathName(folder, "CAB-0").c_str(), "rb");
    ASSERT_NE(nullptr, held);
    // An flock lock belongs to one opening of the file, so it also blocks a second opening within
    // this same process. LOCK_NB makes the call fail at once instead of waiting.
    ASSERT_EQ(0, flock(fileno(held), LOCK_EX | LOCK_NB));
    EXPECT_FALSE(CachingManager::CleanNamedCache("Shared"));
    // Closing the file drops the lock, and the same clean then succeeds.
    fclose(held);
    EXPECT_TRUE(CachingManager::CleanNamedCache("Shared"));
    EXPECT_FALSE(IsDirectory(GetCachePath("Shared", false)));
}
