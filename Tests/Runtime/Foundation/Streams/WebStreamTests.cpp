#include "StreamsTestSupport.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Streams/CompressedFileStreamMemory.h"
#include "Runtime/Foundation/Streams/UncompressedFileStream.h"
#include "Runtime/Foundation/Streams/WebStream.h"
#include "Runtime/Foundation/Streams/WebStreamBlockPool.h"
#include "Runtime/Foundation/Streams/WebStreamHooks.h"
#include "Tests/Support/LogCapture.h"

#include <atomic>
#include <chrono>
#include <map>
#include <semaphore.h>
#include <thread>

namespace
{
// Stands in for the persistent manager: records which contained files were made loadable.
struct FakeRegistry
{
    Mutex mutex;
    std::map<std::string, int> loads; // name -> number of registrations
    std::map<std::string, std::string> contents;
    int lockDepth = 0;
    bool loadedWithoutLock = false;
};
FakeRegistry* s_Registry = nullptr;

const WebStreamFileRegistry kFakeRegistry = {
    [] { s_Registry->mutex.Lock(), ++s_Registry->lockDepth; },
    [] { --s_Registry->lockDepth, s_Registry->mutex.Unlock(); },
    [](const std::string& name)
    {
        Mutex::AutoLock lock(s_Registry->mutex);
        return s_Registry->loads.count(name) != 0;
    },
    [](const std::string& name, char** blocks, uint32_t start, uint32_t end)
    {
        Mutex::AutoLock lock(s_Registry->mutex);
        s_Registry->loadedWithoutLock |= s_Registry->lockDepth == 0;
        ++s_Registry->loads[name];
        s_Registry->contents[name] = StreamsEntryBytes(ArchiveFileEntry{name, end, blocks, start});
        return true;
    },
};

// A download-cache decoder stand-in: it can hold the worker on a chosen call (until released)
// and fail on a chosen call, and otherwise decodes in memory.
struct FakeCacheControl
{
    int gateOnCall = -1;
    int failOnCall = -1;
    std::string failure = "Not enough space in cache to write file.";
    std::atomic<int> calls{0};
    std::atomic<int> created{0};
    std::atomic<bool> atGate{false};
    sem_t gate;
    FakeCacheControl() { sem_init(&gate, 0, 0); }
    ~FakeCacheControl() { sem_destroy(&gate); }
};
FakeCacheControl* s_Cache = nullptr;

template <class Base, int Kind> class FakeCacheStream : public Base
{
  public:
    int GetStreamKind() const override { return Kind; }
    void Feed(const uint8_t* data, uint32_t length) override
    {
        const int call = s_Cache->calls.fetch_add(1);
        if (call == s_Cache->gateOnCall)
        {
            s_Cache->atGate = true;
            sem_wait(&s_Cache->gate);
        }
        if (call == s_Cache->failOnCall)
            this->SetError(s_Cache->failure);
        else
            Base::Feed(data, length);
    }
};

typedef FakeCacheStream<CompressedFileStreamMemory, kFileStreamCompressedDiskCache> FakeCompressedCacheStream;
typedef FakeCacheStream<UncompressedFileStream, kFileStreamUncompressedDiskCache> FakeUncompressedCacheStream;

const WebStreamDiskCacheFactory kFakeCacheFactory = {
    [](const std::string&, int) -> CompressedFileStream*
    {
        ++s_Cache->created;
        return NORVO_NEW(FakeCompressedCacheStream, kMemFile);
    },
    [](const std::string&, int) -> UncompressedFileStream*
    {
        ++s_Cache->created;
        return NORVO_NEW(FakeUncompressedCacheStream, kMemFile);
    },
};

void Feed(WebStream& stream, const std::string& bytes, size_t chunk, bool last = true)
{
    for (size_t position = 0; position < bytes.size(); position += chunk)
    {
        const size_t count = std::min(chunk, bytes.size() - position);
        const bool end = last && position + count == bytes.size();
        stream.FeedDownloadedData(bytes.data() + position, (uint32_t)count,
                                  end ? WebStream::kFeedLast : WebStream::kFeedMore);
    }
    if (bytes.empty() && last)
        stream.FeedDownloadedData(nullptr, 0, WebStream::kFeedLast);
}

template <class Condition> bool WaitFor(Condition condition, double seconds = 10.0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Owns one reference for the test's lifetime.
struct StreamRef
{
    WebStream* stream;
    explicit StreamRef(const std::string& url = "", uint32_t crc = 0) : stream(new WebStream(url, 1, crc))
    {
        stream->Retain();
    }
    ~StreamRef() { stream->Release(); }
    WebStream* operator->() const { return stream; }
    WebStream& operator*() const { return *stream; }
};
} // namespace

class StreamsWebStreamTest : public StreamsFixture
{
  protected:
    void SetUp() override
    {
        StreamsFixture::SetUp();
        s_Registry = &m_Registry;
        s_Cache = &m_Cache;
        SetWebStreamFileRegistry(&kFakeRegistry);
        SetWebStreamDiskCacheFactory(&kFakeCacheFactory);
        m_LiveBefore = GetLiveWebStreamCount();
    }
    void TearDown() override
    {
        EXPECT_EQ(m_LiveBefore, GetLiveWebStreamCount());
        SetWebStreamFileRegistry(nullptr);
        SetWebStreamDiskCacheFactory(nullptr);
        s_Registry = nullptr;
        s_Cache = nullptr;
    }

    FakeRegistry m_Registry;
    FakeCacheControl m_Cache;
    int m_LiveBefore = 0;
};

class StreamsWebStreamChunks : public StreamsWebStreamTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(StreamsWebStreamChunks, AnyChunkingGivesTheSameFilesLevelsAndProgress)
{
    const bool compressed = GetParam();
    const std::vector<WebArchiveFile> files = StreamsTestFiles();
    const WebArchiveWriteResult written = WriteStreamsTestArchive(compressed);
    const size_t chunks[] = {1, 7, 65536, written.archive.size()};
    for (size_t chunk : chunks)
    {
        SCOPED_TRACE(chunk);
        m_Registry.loads.clear();
        StreamRef stream;
        stream->SetRegisterFiles(true);
        // Feed from another thread while this one runs the per-frame update, as a download would.
        std::thread feeder([&] { Feed(*stream, written.archive, chunk); });
        float lastProgress = 0.0f;
        while (!stream->IsDecodingFinished() && !stream->HasError())
        {
            UpdateAllWebStreams();
            const float progress = stream->GetProgress();
            EXPECT_GE(progress, lastProgress);
            EXPECT_LE(progress, 1.0f);
            lastProgress = progress;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        feeder.join();
        stream->FinishDecoding();

        EXPECT_EQ("", stream->GetError());
        EXPECT_TRUE(stream->IsReady());
        EXPECT_EQ(3, stream->GetCompleteLevelCount());
        EXPECT_EQ((int)written.dataSection.size(), stream->GetBytesFed());
        for (int level = 0; level < 3; ++level)
            EXPECT_FLOAT_EQ(1.0f, stream->GetProgressForLevel(level)) << level; // exact: clamped to 1
        ASSERT_NE(nullptr, stream->GetDecoder());
        EXPECT_EQ(compressed ? kFileStreamCompressedMemory : kFileStreamUncompressedMemory,
                  stream->GetDecoder()->GetStreamKind());
        EXPECT_EQ(StreamsExpectedFiles(files), StreamsListedFiles(*stream->GetDecoder()));
        // Every file registered exactly once, with its own bytes.
        ASSERT_EQ(files.size(), m_Registry.loads.size());
        for (const WebArchiveFile& file : files)
        {
            EXPECT_EQ(1, m_Registry.loads[file.name]) << file.name;
            EXPECT_EQ(file.data, m_Registry.contents[file.name]) << file.name;
        }
        EXPECT_FALSE(m_Registry.loadedWithoutLock);
        // Every level complete: the stream has left the live list.
        EXPECT_EQ(m_LiveBefore, GetLiveWebStreamCount());
        EXPECT_LE(GetWebStreamSpareBlockCount(), (int)kWebStreamMaxSpareBlocks);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StreamsWebStreamChunks, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Compressed" : "Uncompressed"; });

TEST_F(StreamsWebStreamTest, FilesBecomeLoadableLevelByLevelAndACrcHoldsReadinessBack)
{
    const WebArchiveWriteResult written = WriteStreamsTestArchive(true);
    WebArchiveHeader header;
    ASSERT_EQ(
        0, WebStream::ParseHeader(header, reinterpret_cast<const uint8_t*>(written.archive.data()),
                                  reinterpret_cast<const uint8_t*>(written.archive.data()) + written.archive.size()));
    // The first full block holds the first two levels but not the third.
    ASSERT_LE(header.headerSize + header.levels[1].compressedEnd, kWebStreamBlockSize);
    ASSERT_GT(header.headerSize + header.levels[2].compressedEnd, kWebStreamBlockSize);

    for (uint32_t crc : {0u, written.contentCrc})
    {
        SCOPED_TRACE(crc);
        m_Registry.loads.clear();
        StreamRef stream("", crc);
        stream->SetRegisterFiles(true);
        EXPECT_EQ(0.0f, stream->GetProgress());
        Feed(*stream, written.archive.substr(0, kWebStreamBlockSize + 10), 4096, false);
        ASSERT_TRUE(WaitFor(
            [&]
            {
                stream->UpdateLoadedFiles();
                // Bytes fed are counted once the block has been decoded whole.
                return stream->GetCompleteLevelCount() >= 1 && stream->GetBytesFed() > 0;
            }));
        EXPECT_EQ(2, stream->GetCompleteLevelCount());
        EXPECT_TRUE(stream->IsReadyForStreaming());
        EXPECT_EQ(crc == 0, stream->IsReady());
        EXPECT_EQ(3u, m_Registry.loads.size());
        EXPECT_EQ(1, m_Registry.loads["sharedassets0.assets"]);
        EXPECT_EQ(1, m_Registry.loads["CAB-empty"]);
        EXPECT_EQ(0u, m_Registry.loads.count("CAB-second"));
        EXPECT_FLOAT_EQ(1.0f, stream->GetProgress());
        // Progress toward level 2: data-section bytes so far over its compressed end (float ratio).
        const float expected = (float)(kWebStreamBlockSize - header.headerSize) / header.levels[2].compressedEnd;
        EXPECT_NEAR(expected, stream->GetProgressForLevel(2), 1e-6);

        Feed(*stream, written.archive.substr(kWebStreamBlockSize + 10), 4096);
        stream->FinishDecoding();
        EXPECT_EQ("", stream->GetError());
        EXPECT_TRUE(stream->IsReady());
        EXPECT_EQ(5u, m_Registry.loads.size());
    }
}

TEST_F(StreamsWebStreamTest, BadArchivesStopTheStreamWithTheirMessage)
{
    const WebArchiveWriteResult compressed = WriteStreamsTestArchive(true);
    const WebArchiveWriteResult stored = WriteStreamsTestArchive(false);
    WebArchiveWriteOptions padded;
    padded.headerPadding = kWebStreamBlockSize; // the header no longer fits in the first block
    std::string wrongSignature = stored.archive;
    wrongSignature.replace(0, 8, "NorvoZip");

    struct Case
    {
        const char* what;
        std::string bytes;
        uint32_t crc;
        std::string error;
    };
    const std::string kHeader = "Invalid Norvo Web File (Can't parse header).";
    const Case cases[] = {
        {"wrong signature", wrongSignature, 0, kHeader},
        {"header beyond the first block", WriteStreamsTestArchive(true, padded).archive, 0, kHeader},
        {"download ends inside the header", compressed.archive.substr(0, 30), 0, kHeader},
        {"nothing downloaded", "", 0, kHeader},
        {"stored archive cut short", stored.archive.substr(0, stored.archive.size() - 100), 0, "Bad file length."},
        {"compressed archive cut short", compressed.archive.substr(0, compressed.archive.size() - 100), 0,
         "Bad file length."},
        {"wrong checksum", stored.archive, stored.contentCrc + 1,
         Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                stored.contentCrc + 1, stored.contentCrc)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StreamRef stream("", c.crc);
        Feed(*stream, c.bytes, 65536);
        stream->FinishDecoding();
        EXPECT_TRUE(stream->HasError());
        EXPECT_EQ(c.error, stream->GetError());
        EXPECT_TRUE(stream->IsReady()); // owners stop waiting on an error
        // The stream stays in the live list until released; the update leaves it alone.
        UpdateAllWebStreams();
        EXPECT_EQ(0, stream->GetCompleteLevelCount());
    }
}

TEST_F(StreamsWebStreamTest, FeederWaitsAtNineBlocksUntilTheWorkerCatchesUp)
{
    const WebArchiveWriteResult written =
        WriteStreamsTestArchive(false, {}, {{"CAB-big", StreamsTestBytes(1600000, 9)}});
    m_Cache.gateOnCall = 1; // hold the worker on its second block
    StreamRef stream("https://cdn.example/bundle", 0);
    std::atomic<bool> fed{false};
    std::thread feeder(
        [&]
        {
            Feed(*stream, written.archive, kWebStreamBlockSize);
            fed = true;
        });
    ASSERT_TRUE(WaitFor([&] { return m_Cache.atGate.load(); }));
    // The worker holds one block, the queue the other eight; the feeder waits for the tenth.
    ASSERT_TRUE(WaitFor([&] { return stream->GetBlocksInFlight() == WebStream::kMaxBlocksInFlight; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fed.load());
    EXPECT_EQ(WebStream::kMaxBlocksInFlight, stream->GetBlocksInFlight());

    sem_post(&m_Cache.gate);
    feeder.join();
    stream->FinishDecoding();
    EXPECT_EQ("", stream->GetError());
    EXPECT_EQ(kFileStreamUncompressedDiskCache, stream->GetDecoder()->GetStreamKind());
    EXPECT_EQ(0, stream->GetBlocksInFlight());
}

TEST_F(StreamsWebStreamTest, AnErrorReleasesAWaitingFeeder)
{
    const WebArchiveWriteResult written =
        WriteStreamsTestArchive(false, {}, {{"CAB-big", StreamsTestBytes(1600000, 9)}});
    m_Cache.gateOnCall = 1;
    m_Cache.failOnCall = 1;
    m_Cache.failure = "Couldn't write to cache file!";
    StreamRef stream("https://cdn.example/bundle", 0);
    std::atomic<bool> fed{false};
    std::thread feeder(
        [&]
        {
            Feed(*stream, written.archive, kWebStreamBlockSize);
            fed = true;
        });
    ASSERT_TRUE(WaitFor([&] { return stream->GetBlocksInFlight() == WebStream::kMaxBlocksInFlight; }));
    EXPECT_FALSE(fed.load());
    sem_post(&m_Cache.gate);
    feeder.join(); // gives up instead of waiting for blocks that will never be released
    stream->FinishDecoding();
    EXPECT_EQ("Couldn't write to cache file!", stream->GetError());
    EXPECT_LT(stream->GetBytesFed(), (int)written.dataSection.size());
}

TEST_F(StreamsWebStreamTest, ACacheDecoderFailingOnItsFirstDataFallsBackToMemory)
{
    for (bool compressed : {true, false})
    {
        SCOPED_TRACE(compressed);
        const WebArchiveWriteResult written = WriteStreamsTestArchive(compressed);
        m_Cache.calls = 0;
        m_Cache.created = 0;
        m_Cache.failOnCall = 0;
        StreamRef stream("https://cdn.example/bundle?token=secret");
        Feed(*stream, written.archive, 65536);
        stream->FinishDecoding();
        EXPECT_EQ("", stream->GetError());
        EXPECT_EQ(1, m_Cache.created.load());
        EXPECT_EQ(compressed ? kFileStreamCompressedMemory : kFileStreamUncompressedMemory,
                  stream->GetDecoder()->GetStreamKind());
        EXPECT_EQ(StreamsExpectedFiles(StreamsTestFiles()), StreamsListedFiles(*stream->GetDecoder()));
    }
}

TEST_F(StreamsWebStreamTest, ProgressIndexOutOfRangeIsReported)
{
    WebArchiveWriteOptions options;
    options.levelsBeforeStreaming = 0;
    const WebArchiveWriteResult written = WriteStreamsTestArchive(false, options);
    StreamRef stream;
    {
        LogCapture log;
        EXPECT_EQ(0.0f, stream->GetProgressForLevel(0)); // no header yet
        EXPECT_EQ(1u, log.CountContaining("GetProgressForLevel level index is out of range"));
    }
    Feed(*stream, written.archive, 65536);
    stream->FinishDecoding();
    LogCapture log;
    EXPECT_EQ(0.0f, stream->GetProgress()); // asks for level -1
    EXPECT_EQ(0.0f, stream->GetProgressForLevel(3));
    EXPECT_EQ(2u, log.CountContaining("GetProgressForLevel level index is out of range"));
    EXPECT_FLOAT_EQ(1.0f, stream->GetProgressForLevel(2));
}

TEST_F(StreamsWebStreamTest, QuitAllStopsUnfinishedStreamsAndDestructionReleasesTheRequest)
{
    const WebArchiveWriteResult written = WriteStreamsTestArchive(true);
    std::atomic<int> released{0};
    {
        StreamRef first, second;
        first->SetHeldRequest(&released, [](void* counter) { ++*static_cast<std::atomic<int>*>(counter); });
        Feed(*first, written.archive.substr(0, 200000), 65536, false);
        Feed(*second, written.archive.substr(0, 1000), 65536, false);
        EXPECT_EQ(m_LiveBefore + 2, GetLiveWebStreamCount());
        QuitAllWebStreams();
        EXPECT_EQ(m_LiveBefore, GetLiveWebStreamCount());
        EXPECT_FALSE(first->IsDecodingFinished());
        EXPECT_EQ(0, released.load());
    }
    EXPECT_EQ(1, released.load());
}
