/*
 * Downloads archives of generated files into a disk cache in a test folder and checks what is left
 * on disk, in the cache's entry list and in its used-space count. The parameterized tests run once
 * for compressed and once for uncompressed data: build an archive, feed its data section to a
 * stream, then finish, abort or destroy the stream. Data first goes to a folder under Temp, and
 * Finish moves it to the entry folder named by URL and version. The later tests drive the same
 * cache through WebStream, through DiskCacheWriter directly, and from two threads at once.
 */
#include "Tests/Runtime/Foundation/Streams/Cache/CacheTestSupport.h"

#include <memory>
#include <set>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Streams/Cache/CompressedFileStreamDiskCache.h"
#include "Runtime/Foundation/Streams/Cache/NoBackupFlag.h"
#include "Runtime/Foundation/Streams/Cache/UncompressedFileStreamDiskCache.h"
#include "Runtime/Foundation/Streams/WebStream.h"
#include "Runtime/Foundation/Streams/WebStreamHooks.h"
#include "Tests/Runtime/Foundation/Streams/StreamsTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const char kUrl[] = "https://cdn.example/bundles/pack.bundle";

// The file sizes add up to 500030 bytes, so an uncompressed download also spans more than one 256
// KB piece in total.
std::vector<WebArchiveFile> CacheTestFiles()
{
    // Larger than one 256 KB piece, a zero-length file, and an entry listed before the one it follows.
    return {{"sharedassets0.assets", StreamsTestBytes(300000, 1)},
            {"CAB-empty", ""},
            {"CAB-second", StreamsTestBytes(200000, 3)},
            {"CAB-small", StreamsTestBytes(30, 2)}};
}

// A failed read is a non-fatal expectation that prints the path, so the caller's comparison still
// runs and shows which file differs.
std::string ReadAll(const std::string& path)
{
    std::string text;
    EXPECT_TRUE(ReadStringFromFile(&text, path)) << path;
    return text;
}

// Keeps only the last path component and returns a set, so comparisons don't depend on the order
// in which the file system lists a folder.
std::set<std::string> FolderNames(const std::string& folder)
{
    std::set<std::string> contents, names;
    GetFolderContents(folder, contents);
    for (const std::string& path : contents)
        names.insert(GetLastPathComponent(path));
    return names;
}

// Only the uncompressed stream is told the size of the whole data section up front. The defaults
// give streams made without a URL and version the same cache entry, which the replacement tests
// rely on.
std::unique_ptr<FileStream> MakeDiskStream(bool compressed, const WebArchiveWriteResult& written,
                                           const std::shared_ptr<Cache>& cache, const std::string& url = kUrl,
                                           int version = 1)
{
    if (compressed)
        return std::unique_ptr<FileStream>(new CompressedFileStreamDiskCache(url, version, cache));
    auto* stream = new UncompressedFileStreamDiskCache(url, version, cache);
    stream->SetExpectedSize((uint32_t)written.dataSection.size());
    return std::unique_ptr<FileStream>(stream);
}

// Stops at the first error and leaves Finish or Abort to the caller. The last feed may be shorter:
// 100000 bytes with a chunk of 65536 arrive as 65536 and 34464. The chunk must not be zero, or the
// position would not advance.
void FeedAll(FileStream& stream, const std::string& data, size_t chunk)
{
    for (size_t position = 0; position < data.size() && !stream.HasError(); position += chunk)
        stream.Feed(reinterpret_cast<const uint8_t*>(data.data()) + position,
                    (uint32_t)std::min(chunk, data.size() - position));
}

// The bool parameter is true for compressed and false for uncompressed data. It has to go to both
// the archive writer and MakeDiskStream, so that the stream matches the bytes it is fed.
class StreamsDiskCacheStreamTest : public StreamsCacheTest, public ::testing::WithParamInterface<bool>
{
  protected:
    void SetUp() override
    {
        StreamsCacheTest::SetUp();
        m_Cache = std::make_shared<Cache>();
        // The largest signed 64-bit value, so the space limit doesn't get in the way unless a test
        // lowers it.
        m_Cache->SetMaximumSpace(0x7FFFFFFFFFFFFFFFull);
        m_Cache->SetFolder("Shared", false);
    }

    // Gives the path whether or not the entry exists. Tests pass it to IsDirectory to show that
    // nothing was cached, so the lookup itself must not create the folder.
    std::string EntryFolder(const std::string& url = kUrl, int version = 1)
    {
        return m_Cache->GetFilePath(Cache::GetEntryName(url, version), false);
    }

    std::string TempFolderPath() { return GetCachePath("Temp", false); }

    std::shared_ptr<Cache> m_Cache;
};
} // namespace

TEST_P(StreamsDiskCacheStreamTest, DownloadLandsInTheCacheByRenameAndIsFoundAgain)
{
    const WebArchiveWriteResult written = WriteStreamsTestArchive(GetParam(), {}, CacheTestFiles());
    LogCapture log;
    std::unique_ptr<FileStream> stream = MakeDiskStream(GetParam(), written, m_Cache);
    stream->SetExpectedCrc(written.contentCrc);
    EXPECT_EQ(GetParam() ? kFileStreamCompressedDiskCache : kFileStreamUncompressedDiskCache, stream->GetStreamKind());

    // Feeds of 70000 bytes don't line up with 256 KB: for uncompressed data the fourth one covers
    // bytes 210000 to 280000 and crosses 262144.
    FeedAll(*stream, written.dataSection, 70000);
    // Nothing is visible in the cache folder until the final rename.
    EXPECT_FALSE(IsDirectory(EntryFolder()));
    EXPECT_EQ(1u, FolderNames(TempFolderPath()).size());
    stream->Finish();
    ASSERT_EQ("", stream->GetError());

    const std::string folder = EntryFolder();
    ASSERT_TRUE(IsDirectory(folder));
    // The finished folder holds the archive's files plus "__info". A "__lock" file, as a running
    // download keeps in its temp folder, must not be left here.
    EXPECT_EQ((std::set<std::string>{"__info", "sharedassets0.assets", "CAB-empty", "CAB-second", "CAB-small"}),
              FolderNames(folder));
    for (const WebArchiveFile& file : CacheTestFiles())
        EXPECT_EQ(file.data, ReadAll(AppendPathName(folder, file.name))) << file.name;
    EXPECT_TRUE(FolderNames(TempFolderPath()).empty());

    // A vector, unlike the set above, also checks the order: the info file lists the names as the
    // archive's directory does.
    std::vector<std::string> names;
    int time = 0;
    ASSERT_TRUE(ReadEntryInfo(folder, &time, &names));
    EXPECT_EQ((std::vector<std::string>{"sharedassets0.assets", "CAB-empty", "CAB-second", "CAB-small"}), names);
    // The clock can move on between writing the info file and this check, hence the tolerance.
    EXPECT_NEAR(GetCacheTimeNow(), time, 5);

    // An entry's size is that of its whole folder, "__info" included. With a single entry it must
    // also equal the cache's used space.
    const std::vector<CacheEntry> entries = m_Cache->GetEntries();
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(folder, entries[0].path);
    EXPECT_EQ(GetFolderSize(folder), entries[0].size);
    EXPECT_EQ(GetFolderSize(folder), m_Cache->GetUsedSpace());
    EXPECT_TRUE(log.Contains(std::string(kUrl) + " cached to " + folder));

    // File systems without user attributes keep no mark; where they have them, every file has it.
    if (SetNoBackupFlag(AppendPathName(folder, "__info")))
    {
        EXPECT_TRUE(HasNoBackupFlag(AppendPathName(folder, "CAB-second")));
    }
}

TEST_P(StreamsDiskCacheStreamTest, CrcMismatchKeepsTheDownloadOutOfTheCache)
{
    const WebArchiveWriteResult written = WriteStreamsTestArchive(GetParam(), {}, CacheTestFiles());
    std::unique_ptr<FileStream> stream = MakeDiskStream(GetParam(), written, m_Cache);
    // Flipping the lowest bit gives an expected value that is sure to differ from the real
    // checksum.
    stream->SetExpectedCrc(written.contentCrc ^ 1);
    FeedAll(*stream, written.dataSection, 65536);
    stream->Finish();
    EXPECT_EQ(Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                     written.contentCrc ^ 1, written.contentCrc),
              stream->GetError());
    EXPECT_FALSE(IsDirectory(EntryFolder()));
    EXPECT_TRUE(m_Cache->GetEntries().empty());
    // Abort is not called here, so the temp folder has to be gone once the stream is destroyed
    // after its failed Finish.
    stream.reset();
    EXPECT_TRUE(FolderNames(TempFolderPath()).empty());
}

TEST_P(StreamsDiskCacheStreamTest, FinishReplacesAnExistingEntryAndAbortKeepsIt)
{
    // Both archives go to the same URL and version but hold different file names, so a file left
    // over from the first would show up in the folder listing.
    const WebArchiveWriteResult first = WriteStreamsTestArchive(GetParam(), {}, {{"CAB-a", "old bytes"}});
    const WebArchiveWriteResult second = WriteStreamsTestArchive(GetParam(), {}, {{"CAB-b", "new bytes"}});
    for (const WebArchiveWriteResult* written : {&first, &second})
    {
        std::unique_ptr<FileStream> stream = MakeDiskStream(GetParam(), *written, m_Cache);
        FeedAll(*stream, written->dataSection, 4096);
        stream->Finish();
        ASSERT_EQ("", stream->GetError());
    }
    // The second download replaces the folder as a whole; merging would have left "CAB-a" next to
    // "CAB-b".
    EXPECT_EQ((std::set<std::string>{"__info", "CAB-b"}), FolderNames(EntryFolder()));
    ASSERT_EQ(1u, m_Cache->GetEntries().size());
    // The replaced entry must no longer count: used space equals the size of the new folder alone.
    EXPECT_EQ(GetFolderSize(EntryFolder()), m_Cache->GetUsedSpace());

    // A failed re-download of the same entry only drops its own unfinished folder.
    std::unique_ptr<FileStream> aborted = MakeDiskStream(GetParam(), first, m_Cache);
    // One byte short of the full data section, so the download is still incomplete when it is
    // aborted.
    FeedAll(*aborted, first.dataSection.substr(0, first.dataSection.size() - 1), 4096);
    aborted->Abort();
    EXPECT_TRUE(FolderNames(TempFolderPath()).empty());
    EXPECT_EQ("new bytes", ReadAll(AppendPathName(EntryFolder(), "CAB-b")));
}

TEST_P(StreamsDiskCacheStreamTest, StreamDestroyedBeforeFinishLeavesNoTempFolder)
{
    const WebArchiveWriteResult written = WriteStreamsTestArchive(GetParam(), {}, CacheTestFiles());
    {
        std::unique_ptr<FileStream> stream = MakeDiskStream(GetParam(), written, m_Cache);
        FeedAll(*stream, written.dataSection.substr(0, 100000), 65536);
        // Checked while the stream is alive, so that the empty folder below shows a removal and
        // not a download that had written nothing.
        EXPECT_EQ(1u, FolderNames(TempFolderPath()).size());
    }
    EXPECT_TRUE(FolderNames(TempFolderPath()).empty());
    EXPECT_FALSE(IsDirectory(EntryFolder()));
}

TEST_P(StreamsDiskCacheStreamTest, FirstDataRefusedForSpaceOrUnsafeNames)
{
    // One refused download: the files to pack, the cache's space limit in bytes and the exact
    // error expected.
    struct Case
    {
        const char* what;
        std::vector<WebArchiveFile> files;
        uint64_t maximum;
        const char* error;
    };
    // The first case needs 5000 bytes where 100 are allowed. The others have ample space and fail
    // on the name alone: "__info" and "__lock" are names the cache uses for its own files, and a
    // name with a slash would lead out of the flat entry folder.
    const Case cases[] = {
        {"full cache", {{"CAB-a", std::string(5000, 'a')}}, 100, "Not enough space in cache to write file."},
        {"info name", {{"__info", "x"}}, ~0ull >> 1, "Invalid Norvo Web File (File name '__info' is not allowed)."},
        {"lock name", {{"__lock", "x"}}, ~0ull >> 1, "Invalid Norvo Web File (File name '__lock' is not allowed)."},
        {"sub-folder", {{"sub/CAB", "x"}}, ~0ull >> 1, "Invalid Norvo Web File (File name 'sub/CAB' is not allowed)."},
        {"parent", {{"../CAB", "x"}}, ~0ull >> 1, "Invalid Norvo Web File (File name '../CAB' is not allowed)."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Cache->SetMaximumSpace(c.maximum);
        const WebArchiveWriteResult written = WriteStreamsTestArchive(GetParam(), {}, c.files);
        std::unique_ptr<FileStream> stream = MakeDiskStream(GetParam(), written, m_Cache);
        // The chunk of 1048576 bytes is larger than these archives, so everything arrives in one
        // feed. The error must be set by then, since Finish is not called.
        FeedAll(*stream, written.dataSection, 1 << 20);
        EXPECT_EQ(c.error, stream->GetError());
        stream->Abort();
        EXPECT_FALSE(IsDirectory(EntryFolder()));
        EXPECT_TRUE(FolderNames(TempFolderPath()).empty());
    }
}

TEST_P(StreamsDiskCacheStreamTest, DirectoryMustLieInTheFirstPiece)
{
    // Enough names that the directory alone passes 256 KB.
    std::vector<WebArchiveFile> files;
    // Each name has at least 4 + 120 + 1 = 125 characters, so 2200 of them take at least 275000
    // bytes, more than the 262144 of one piece.
    for (int i = 0; i < 2200; ++i)
        files.push_back({"CAB-" + std::string(120, 'n') + std::to_string(i), "x"});
    const WebArchiveWriteResult written = WriteStreamsTestArchive(GetParam(), {}, files);
    std::unique_ptr<FileStream> stream = MakeDiskStream(GetParam(), written, m_Cache);
    // The uncompressed stream gets its first 256 KB in two feeds of 131072 bytes, so the directory
    // is still incomplete when that piece is full.
    FeedAll(*stream, written.dataSection, GetParam() ? 1 << 20 : 131072);
    EXPECT_EQ("Invalid Norvo Web File (Can't read Directory).", stream->GetError());
}

// The generator names the two runs by kind, where the default would number them.
INSTANTIATE_TEST_SUITE_P(StreamsCacheKinds, StreamsDiskCacheStreamTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Compressed" : "Uncompressed"; });

namespace
{
// The factory holds plain function pointers, which can't carry a cache with them, so the functions
// below take it from this variable. It must be set before a download starts.
std::shared_ptr<Cache> s_FactoryCache;
CompressedFileStream* FactoryCompressed(const std::string& url, int version)
{
    return NORVO_NEW(CompressedFileStreamDiskCache, kMemFile, url, version, s_FactoryCache);
}
UncompressedFileStream* FactoryUncompressed(const std::string& url, int version)
{
    return NORVO_NEW(UncompressedFileStreamDiskCache, kMemFile, url, version, s_FactoryCache);
}
// Registered by address, so it has to outlive its registration; at namespace scope it does.
const WebStreamDiskCacheFactory kFactory = {FactoryCompressed, FactoryUncompressed};
} // namespace

TEST_F(StreamsCacheTest, WebStreamWritesIntoTheCacheAndFallsBackToMemoryWhenItIsFull)
{
    s_FactoryCache = std::make_shared<Cache>();
    s_FactoryCache->SetFolder("Shared", false);
    SetWebStreamDiskCacheFactory(&kFactory);
    const WebArchiveWriteResult written = WriteStreamsTestArchive(true, {}, CacheTestFiles());
    // The first limit leaves room for the entry. The second, 10 bytes, is too small for it and
    // must bring the in-memory stream into use.
    for (uint64_t maximum : {0x7FFFFFFFFFFFFFFFull, 10ull})
    {
        SCOPED_TRACE(maximum);
        s_FactoryCache->SetMaximumSpace(maximum);
        // The full-cache round uses version 2. With version 1 the entry folder of the first round
        // would already exist and the IsDirectory check below would fail.
        WebStream* stream = new WebStream(kUrl, maximum == 10 ? 2 : 1, written.contentCrc);
        stream->Retain();
        for (size_t position = 0; position < written.archive.size(); position += 50000)
        {
            const size_t count = std::min<size_t>(50000, written.archive.size() - position);
            // The whole archive is fed here, not just its data section as in the tests above. The
            // feed that reaches the end carries kFeedLast; 50000 bytes is the most one feed
            // brings.
            stream->FeedDownloadedData(written.archive.data() + position, (uint32_t)count,
                                       position + count == written.archive.size() ? WebStream::kFeedLast
                                                                                  : WebStream::kFeedMore);
        }
        stream->FinishDecoding();
        // A cache without room is no error for the download: the error stays empty and only the
        // kind of decoder changes.
        EXPECT_EQ("", stream->GetError());
        const bool cached = maximum != 10;
        EXPECT_EQ(cached ? kFileStreamCompressedDiskCache : kFileStreamCompressedMemory,
                  stream->GetDecoder()->GetStreamKind());
        EXPECT_EQ(cached, IsDirectory(s_FactoryCache->GetFilePath(Cache::GetEntryName(kUrl, cached ? 1 : 2), false)));
        stream->Release();
    }
    EXPECT_TRUE(FolderNames(GetCachePath("Temp", false)).empty());
    // Unregistered before the cache is dropped, so no later WebStream can reach the factory
    // functions while s_FactoryCache is null.
    SetWebStreamDiskCacheFactory(nullptr);
    s_FactoryCache.reset();
}

TEST_F(StreamsCacheTest, TempFoldersOfRunningDownloadsSurviveTheCleanup)
{
    // Three temp folders are compared: this one has no "__lock" file, the next has one that nobody
    // holds, and the third belongs to a live DiskCacheWriter. Only the last may survive, so the
    // mere presence of a lock file must not protect a folder.
    const std::string stale = CreateTempFolder();
    ASSERT_FALSE(stale.empty());
    const std::string name = GetLastPathComponent(stale);
    EXPECT_EQ(32u, name.size());
    EXPECT_EQ(std::string::npos, name.find_first_not_of("0123456789abcdef"));
    const std::string unlocked = CreateTempFolder();
    WriteTestFile(AppendPathName(unlocked, "__lock"), "");
    EXPECT_NE(stale, unlocked);

    auto cache = std::make_shared<Cache>();
    cache->SetFolder("Shared", false);
    DiskCacheWriter running(kUrl, 1, cache);
    ASSERT_TRUE(running.IsReady());
    CleanupTempFolders();
    EXPECT_FALSE(IsDirectory(stale));
    EXPECT_FALSE(IsDirectory(unlocked));
    EXPECT_TRUE(IsDirectory(running.GetTempFolder()));
    EXPECT_TRUE(IsRegularFile(AppendPathName(running.GetTempFolder(), "__lock")));
}

// Run under ThreadSanitizer: two downloads of the same entry finish at the same time; the cache's
// lock makes one replace the other, so exactly one complete entry is left and counted once.
TEST_F(StreamsCacheTest, TwoDownloadsOfOneEntryAreSerializedByTheLock)
{
    auto cache = std::make_shared<Cache>();
    cache->SetMaximumSpace(0x7FFFFFFFFFFFFFFFull);
    cache->SetFolder("Shared", true);
    // Same file name and same size, but a different letter: a mix of both downloads would show in
    // the content, and the used space is the same whichever finishes last.
    const WebArchiveWriteResult a = WriteStreamsTestArchive(false, {}, {{"CAB-x", std::string(40000, 'a')}});
    const WebArchiveWriteResult b = WriteStreamsTestArchive(false, {}, {{"CAB-x", std::string(40000, 'b')}});
    // From the second round on, both threads also meet the entry that the round before left
    // behind.
    for (int round = 0; round < 8; ++round)
    {
        // Each thread writes only its own slot, and the slots are read after both joins, so they
        // need no lock. The index is captured by value because the loop goes on changing it.
        std::string errors[2];
        std::thread threads[2];
        const WebArchiveWriteResult* archives[2] = {&a, &b};
        for (int i = 0; i < 2; ++i)
            threads[i] = std::thread(
                [&, i]
                {
                    std::unique_ptr<FileStream> stream = MakeDiskStream(false, *archives[i], cache);
                    FeedAll(*stream, archives[i]->dataSection, 8192);
                    stream->Finish();
                    errors[i] = stream->GetError();
                });
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ("", errors[0]);
        EXPECT_EQ("", errors[1]);
        const std::string folder = cache->GetFilePath(Cache::GetEntryName(kUrl, 1), false);
        const std::string content = ReadAll(AppendPathName(folder, "CAB-x"));
        EXPECT_TRUE(content == std::string(40000, 'a') || content == std::string(40000, 'b'));
    }
    // The folder was set with true here, so the index is awaited before the entries are counted;
    // the tests that pass false read them straight away.
    WaitForIndex(*cache);
    ASSERT_EQ(1u, cache->GetEntries().size());
    EXPECT_EQ(GetFolderSize(cache->GetEntries()[0].path), cache->GetUsedSpace());
    EXPECT_TRUE(FolderNames(GetCachePath("Temp", false)).empty());
}

TEST_F(StreamsCacheTest, PiecesReachFilesListedOutOfOffsetOrderAndOverlapsAreRefused)
{
    auto cache = std::make_shared<Cache>();
    cache->SetFolder("Shared", false);
    std::string decoded(400, '\0');
    for (size_t i = 0; i < decoded.size(); ++i)
        decoded[i] = (char)('a' + i % 26);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(decoded.data());

    // "late" is listed first but follows "middle", which is still open when the second piece
    // arrives; "edge" is empty and sits exactly at the end of the second piece.
    {
        // Serves only to receive the errors that the writer reports; no data is fed to it.
        UncompressedFileStream errors;
        DiskCacheWriter writer(kUrl, 1, cache);
        // The second value is where a file ends and the fourth where it starts: "middle" covers
        // bytes 100 to 300 and "late" 300 to 400.
        const std::vector<ArchiveFileEntry> files = {
            {"late", 400, nullptr, 300}, {"middle", 300, nullptr, 100}, {"edge", 400, nullptr, 400}};
        // Bytes 0 to 200 hold just the first half of "middle", so "late" must not exist yet. The
        // next piece completes "middle" up to 300 and then fills "late".
        writer.WritePiece(errors, files, 0, bytes, 200);
        EXPECT_FALSE(IsRegularFile(AppendPathName(writer.GetTempFolder(), "late")));
        writer.WritePiece(errors, files, 200, bytes + 200, 200);
        EXPECT_EQ("", errors.GetError());
        EXPECT_EQ(decoded.substr(100, 200), ReadAll(AppendPathName(writer.GetTempFolder(), "middle")));
        EXPECT_EQ(decoded.substr(300, 100), ReadAll(AppendPathName(writer.GetTempFolder(), "late")));
        EXPECT_TRUE(IsRegularFile(AppendPathName(writer.GetTempFolder(), "edge")));
        EXPECT_EQ(0, GetFileLength(AppendPathName(writer.GetTempFolder(), "edge")));
    }
    {
        UncompressedFileStream errors;
        DiskCacheWriter writer(kUrl, 1, cache);
        // "b" covers bytes 150 to 250, entirely inside "a" with 100 to 300, and the first piece of
        // 200 bytes reaches the start of both.
        const std::vector<ArchiveFileEntry> overlapping = {{"a", 300, nullptr, 100}, {"b", 250, nullptr, 150}};
        writer.WritePiece(errors, overlapping, 0, bytes, 200);
        EXPECT_EQ("Couldn't write to cache file!", errors.GetError());
    }
}
