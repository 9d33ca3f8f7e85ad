/*
 * Tests how a download cache keeps its in-memory index in step with the entry folders on disk.
 * Entries are laid out by hand in the cache folder "Shared", then reach the index either through
 * the background cleaner's scan, started by SetFolder with true, or through AddEntry. Tests that
 * use the scan call WaitForIndex before they rely on the full list or the used bytes. From there
 * they check ordering by last use, expiry, eviction, cleaning and the cleaner thread's lifetime. A
 * file lock held by a test stands for an entry in use, which eviction and cleaning must leave
 * alone.
 */
#include "Tests/Runtime/Foundation/Streams/Cache/CacheTestSupport.h"

#include <dirent.h>
#include <fstream>
#include <memory>

#include "Runtime/Foundation/Streams/Sha1.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Keeps the order of GetEntries, so comparing the result with a list also checks the
// least-recently-used order.
std::vector<std::string> EntryNames(const Cache& cache)
{
    std::vector<std::string> names;
    for (const CacheEntry& entry : cache.GetEntries())
        names.push_back(GetLastPathComponent(entry.path));
    return names;
}

// Threads of this process still running under the cleaner's system name.
int RunningCleaners()
{
    int count = 0;
    // Each thread of the process has a directory here. The -1 on failure differs from "none
    // running", so the final check for 0 cannot pass by accident.
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    while (dirent* task = readdir(tasks))
    {
        std::string name;
        std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
        // Linux keeps at most 15 characters of a thread name, and this one has exactly 15, so it
        // can be compared whole. A thread that ends before its file is read just fails getline and
        // is not counted.
        if (std::getline(comm, name) && name == "NorvoCacheClean")
            ++count;
    }
    closedir(tasks);
    return count;
}
} // namespace

TEST_F(StreamsCacheTest, EntryNameHashesTheWholeUrlAndAddsOnlyANonZeroVersion)
{
    // Version 0 hashes the URL alone, while version 7 hashes the URL followed by "@7".
    const std::string url = "https://a.example/bundles/level.bundle?v=1";
    EXPECT_EQ(ComputeSha1Hex(url.data(), url.size()), Cache::GetEntryName(url, 0));
    const std::string versioned = url + "@7";
    EXPECT_EQ(ComputeSha1Hex(versioned.data(), versioned.size()), Cache::GetEntryName(url, 7));
    // Same file name on another host or with another query is another entry.
    EXPECT_NE(Cache::GetEntryName(url, 7), Cache::GetEntryName("https://b.example/bundles/level.bundle?v=1", 7));
    EXPECT_NE(Cache::GetEntryName(url, 7), Cache::GetEntryName("https://a.example/bundles/level.bundle?v=2", 7));
    // A SHA-1 digest is 20 bytes, hence 40 hex digits.
    EXPECT_EQ(40u, Cache::GetEntryName(url, 7).size());
}

TEST_F(StreamsCacheTest, CleanerRebuildsTheIndexAfterARestart)
{
    const int now = GetCacheTimeNow();
    MakeEntry("bbb@3", {{"CAB-b", std::string(300, 'b')}}, now - 100);
    MakeEntry("aaa", {{"CAB-a1", std::string(100, 'a')}, {"CAB-a2", std::string(50, 'a')}}, now - 10);
    // A negative time makes MakeEntry write no "__info", so this entry has no recorded last use.
    MakeEntry("noinfo", {{"CAB-n", std::string(7, 'n')}}, -1);
    MakeEntry("expired", {{"CAB-e", "e"}}, now - Cache::kMaxExpirationDelay - 5);
    WriteTestFile(GetCachePath("Shared/stray-file", false), "not an entry");

    {
        Cache cache;
        cache.SetMaximumSpace(1 << 20);
        cache.SetFolder("Shared", true);
        WaitForIndex(cache);

        // Oldest first; a folder without "__info" counts as never used.
        EXPECT_EQ((std::vector<std::string>{"noinfo", "bbb@3", "aaa"}), EntryNames(cache));
        const std::vector<CacheEntry> entries = cache.GetEntries();
        EXPECT_EQ(0, entries[0].lastUse);
        EXPECT_EQ(3, entries[1].version);
        EXPECT_EQ(0, entries[2].version);
        EXPECT_FALSE(IsDirectory(GetCachePath("Shared/expired", false)));
        // An entry's "__info" counts towards its size. "noinfo" has none and adds just its 7
        // bytes; "aaa" adds 100 + 50 besides its info file.
        const uint64_t infoBytes = GetFileLength(GetCachePath("Shared/aaa/__info", false)) +
                                   GetFileLength(GetCachePath("Shared/bbb@3/__info", false));
        EXPECT_EQ(300u + 150u + 7u + infoBytes, cache.GetUsedSpace());

        // The 99 is a marker: the expected oldest time is 0, because of "noinfo", so a value left
        // unwritten would be noticed.
        uint64_t expiry = 0, oldest = 99;
        ASSERT_TRUE(ReadFolderInfo(GetCachePath("Shared", false), expiry, oldest));
        EXPECT_EQ(0u, oldest);
        EXPECT_NEAR((double)(now + Cache::kMaxExpirationDelay), (double)expiry, 5.0);
    }

    // A second start reads the expiry back from the folder info instead of starting over.
    WriteFolderInfoFile(GetCachePath("Shared", false), 123456, 0);
    Cache again;
    again.SetFolder("Shared", false);
    EXPECT_EQ(123456, again.GetExpiresAt());
}

TEST_F(StreamsCacheTest, ExpiryKeepsEntriesWithinTheDelayAndDeletesOlderOnes)
{
    Cache cache;
    cache.SetFolder("Shared", false);
    cache.SetExpirationDelay(1000);
    const int now = GetCacheTimeNow();
    // The boundary is compared with the clock at AddEntry; keep it one second clear of a tick.
    const std::string kept = MakeEntry("kept", {{"CAB-k", "k"}}, now - 1000 + 1);
    // Already 1002 old, so AddEntry deletes the folder instead of indexing it. "kept" is 999 old
    // and still within the delay of 1000 if the clock ticks once.
    const std::string gone = MakeEntry("gone", {{"CAB-g", "g"}}, now - 1001 - 1);
    cache.AddEntry(kept, 10);
    cache.AddEntry(gone, 10);
    EXPECT_TRUE(IsDirectory(kept));
    EXPECT_FALSE(IsDirectory(gone));
    EXPECT_EQ((std::vector<std::string>{"kept"}), EntryNames(cache));
    // The cache counts the size passed to AddEntry, not the one-byte file on disk.
    EXPECT_EQ(10u, cache.GetUsedSpace());
}

TEST_F(StreamsCacheTest, ExpirationDelayAboveTheLimitIsReportedAndClamped)
{
    Cache cache;
    cache.SetFolder("Shared", false);
    // The capture must exist before the call whose message it is to catch.
    LogCapture log;
    cache.SetExpirationDelay(Cache::kMaxExpirationDelay + 1);
    EXPECT_TRUE(log.Contains("Cache expiration may not be higher then 12960000"));
    EXPECT_EQ(Cache::kMaxExpirationDelay, cache.GetExpirationDelay());
}

TEST_F(StreamsCacheTest, FreeSpaceEvictsLeastRecentlyUsedAndSkipsEntriesInUse)
{
    const int now = GetCacheTimeNow();
    const std::string oldest = MakeEntry("oldest", {{"CAB-1", "1"}}, now - 30);
    const std::string inUse = MakeEntry("inuse", {{"CAB-2", "2"}}, now - 20);
    // Has the earliest time of the four, so without the TouchEntry below it would be the first to
    // go.
    const std::string touched = MakeEntry("touched", {{"CAB-3", "3"}}, now - 40);
    const std::string newest = MakeEntry("newest", {{"CAB-4", "4"}}, now - 10);

    Cache cache;
    cache.SetFolder("Shared", false);
    cache.SetMaximumSpace(400);
    for (const std::string& folder : {oldest, inUse, touched, newest})
        cache.AddEntry(folder, 100);
    cache.TouchEntry(touched, now); // moves from the oldest end to the newest
    EXPECT_EQ((std::vector<std::string>{"oldest", "inuse", "newest", "touched"}), EntryNames(cache));
    EXPECT_EQ(0, cache.GetFreeSpace());

    // A flock belongs to the open file, not the process, so it also holds against the cache in
    // this same process. It has to last to the end of the test, as both FreeSpace calls depend on
    // it.
    HeldLock lock(AppendPathName(inUse, "CAB-2"));
    // Starts with 0 of 400 free: "oldest" gives 100, "inuse" is locked and skipped, "newest" gives
    // the other 100.
    EXPECT_TRUE(cache.FreeSpace(200));
    EXPECT_FALSE(IsDirectory(oldest));
    EXPECT_TRUE(IsDirectory(inUse));
    EXPECT_FALSE(IsDirectory(newest));
    EXPECT_EQ((std::vector<std::string>{"inuse", "touched"}), EntryNames(cache));

    // Nothing left that may go: the answer says so and the entries stay.
    EXPECT_FALSE(cache.FreeSpace(350));
    EXPECT_EQ((std::vector<std::string>{"inuse"}), EntryNames(cache));
    EXPECT_EQ(100u, cache.GetUsedSpace());
}

TEST_F(StreamsCacheTest, UnlimitedCacheNeverEvictsAndReAddingAnEntryCountsItOnce)
{
    const std::string folder = MakeEntry("one", {{"CAB-1", "1"}}, GetCacheTimeNow());
    Cache cache;
    cache.SetFolder("Shared", false);
    cache.SetMaximumSpace(0x7FFFFFFFFFFFFFFFull);
    // The largest 32-bit size, added twice: the used bytes must stay 4294967295, neither doubled
    // nor wrapped.
    cache.AddEntry(folder, 0xFFFFFFFFu);
    cache.AddEntry(folder, 0xFFFFFFFFu);
    EXPECT_EQ(1u, cache.GetEntries().size());
    EXPECT_EQ(0xFFFFFFFFull, cache.GetUsedSpace());
    EXPECT_TRUE(cache.FreeSpace(0x7FFFFFFFull));
    EXPECT_TRUE(IsDirectory(folder));
}

TEST_F(StreamsCacheTest, CleanFailsWhileInUseAndKeepsTheIndex)
{
    const std::string folder = MakeEntry("one", {{"CAB-1", "1"}}, GetCacheTimeNow());
    Cache cache;
    cache.SetFolder("Shared", true);
    WaitForIndex(cache);
    // Taken once the index is ready, since a scan still running could change the number.
    const uint64_t used = cache.GetUsedSpace();
    {
        HeldLock lock(AppendPathName(folder, "CAB-1"));
        EXPECT_FALSE(cache.Clean());
        EXPECT_EQ(used, cache.GetUsedSpace());
        EXPECT_EQ(1u, cache.GetEntries().size());
    }
    // The lock ended with the scope above, so now the whole cache folder can go along with its
    // index.
    EXPECT_TRUE(cache.Clean());
    EXPECT_FALSE(IsDirectory(GetCachePath("Shared", false)));
    EXPECT_EQ(0u, cache.GetUsedSpace());
    EXPECT_TRUE(cache.GetEntries().empty());
}

// Run under ThreadSanitizer: the scan, downloads adding and touching entries, and eviction meet
// on the index and the used bytes.
TEST_F(StreamsCacheTest, CleanerScanRacesWithAddsTouchesAndEviction)
{
    const int now = GetCacheTimeNow();
    std::vector<std::string> scanned, added;
    for (int i = 0; i < 40; ++i)
        scanned.push_back(MakeEntry("s" + std::to_string(100 + i), {{"CAB", std::string(10, 's')}}, now - 500 + i));
    for (int i = 0; i < 20; ++i)
        added.push_back(MakeEntry("a" + std::to_string(100 + i), {{"CAB", std::string(10, 'a')}}, now - 100 + i));

    Cache cache;
    // Set before the scan starts, so that no entry is evicted while the entries are being counted.
    cache.SetMaximumSpace(0x7FFFFFFFFFFFFFFFull);
    cache.SetFolder("Shared", true);
    std::thread adder(
        [&]
        {
            for (const std::string& folder : added)
                cache.AddEntry(folder, GetFolderSize(folder));
        });
    std::thread toucher(
        [&]
        {
            // Goes round the 40 scanned folders five times, and may touch one that the scan has
            // not indexed yet.
            for (int i = 0; i < 200; ++i)
                cache.TouchEntry(scanned[i % scanned.size()], now);
        });
    adder.join();
    toucher.join();
    WaitForIndex(cache);

    // Every folder counted exactly once, whether the scan or the adder found it first.
    EXPECT_EQ(60u, cache.GetEntries().size());
    uint64_t sum = 0;
    for (const CacheEntry& entry : cache.GetEntries())
        sum += entry.size;
    EXPECT_EQ(sum, cache.GetUsedSpace());

    // With the limit equal to the used bytes, free space is 0 and the evictor has to delete
    // entries to reach half the sum.
    cache.SetMaximumSpace(cache.GetUsedSpace());
    std::thread evictor([&] { cache.FreeSpace(sum / 2); });
    // May run before, during or after the eviction, so the entry may already be gone.
    cache.TouchEntry(added.back(), now + 10);
    evictor.join();
    EXPECT_GE(cache.GetFreeSpace(), (int64_t)(sum / 2));
}

// Each cleaner is joined, not left behind: when the cache moves to another folder while its scan runs,
// and when the cache goes. ThreadSanitizer reports one left unjoined when the program ends.
TEST_F(StreamsCacheTest, CleanerIsJoinedOnAnotherFolderAndWhenTheCacheGoes)
{
    const int now = GetCacheTimeNow();
    // Many entries make it likely that the scan is still running when the folder changes.
    for (int i = 0; i < 200; ++i)
        MakeEntry("e" + std::to_string(1000 + i), {{"CAB", "x"}}, now - 10);
    {
        Cache cache;
        cache.SetFolder("Shared", true);
        cache.SetFolder("Other", true);
        // At most one: the cleaner of the earlier folder must be gone, while the current one may
        // be running or already done.
        EXPECT_GE(1, RunningCleaners());
        cache.SetFolder("Shared", true);
        EXPECT_GE(1, RunningCleaners());
        WaitForIndex(cache);
        // Exactly 200, so the first scan of "Shared", cut short or not, left nothing behind that
        // is counted twice.
        EXPECT_EQ(200u, cache.GetEntries().size());
        // Starts one more cleaner right before the cache is destroyed, so the destructor may meet
        // a running one.
        cache.SetFolder("Other", true);
    }
    EXPECT_EQ(0, RunningCleaners());
}
