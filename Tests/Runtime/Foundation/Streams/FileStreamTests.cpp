#include "StreamsTestSupport.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Streams/ArchiveFileName.h"
#include "Runtime/Foundation/Streams/CompressedFileStreamMemory.h"
#include "Runtime/Foundation/Streams/LzmaAllocator.h"
#include "Runtime/Foundation/Streams/UncompressedFileStream.h"
#include "Tests/Support/LogCapture.h"

#include <memory>
#include <tuple>

namespace
{
std::unique_ptr<FileStream> MakeStream(const WebArchiveWriteResult& written, bool compressed)
{
    if (compressed)
        return std::make_unique<CompressedFileStreamMemory>();
    auto stream = std::make_unique<UncompressedFileStream>();
    stream->SetExpectedSize((uint32_t)written.dataSection.size());
    return stream;
}

void FeedAll(FileStream& stream, const std::string& data, size_t first, size_t chunk)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data.data());
    size_t position = 0;
    while (position < data.size())
    {
        size_t count = std::min(position == 0 ? first : chunk, data.size() - position);
        stream.Feed(bytes + position, (uint32_t)count);
        position += count;
    }
}

// A stored data section made by hand: a directory of (name, offset, size), padded to `size`.
std::string HandMadeSection(const std::vector<std::tuple<std::string, uint32_t, uint32_t>>& entries, size_t size)
{
    std::string out;
    auto put = [&out](uint32_t v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back((char)(v >> shift));
    };
    put((uint32_t)entries.size());
    for (const auto& entry : entries)
    {
        out += std::get<0>(entry);
        out.push_back('\0');
        put(std::get<1>(entry));
        put(std::get<2>(entry));
    }
    out.resize(std::max(size, out.size()), 'x');
    return out;
}

std::string FinishStored(const std::string& section)
{
    UncompressedFileStream stream;
    stream.SetExpectedSize((uint32_t)section.size());
    stream.Feed(reinterpret_cast<const uint8_t*>(section.data()), (uint32_t)section.size());
    stream.Finish();
    Mutex::AutoLock lock(stream.GetMutex());
    return stream.GetError() + (stream.GetFiles().empty() ? "" : " (files listed)");
}
} // namespace

class StreamsFileStreamChunks : public StreamsFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(StreamsFileStreamChunks, AnyChunkingGivesTheSameFilesAndListsEachFileOnceComplete)
{
    const bool compressed = GetParam();
    const std::vector<WebArchiveFile> files = StreamsTestFiles();
    const WebArchiveWriteResult written = WriteStreamsTestArchive(compressed);
    const std::string& data = written.dataSection;

    // Where each file ends in the decoded data.
    std::vector<uint32_t> ends;
    for (size_t i = 0; i < files.size(); ++i)
        ends.push_back(written.fileStarts[i] + (uint32_t)files[i].data.size());

    const size_t chunks[] = {1, 7, 65536, data.size()};
    for (size_t chunk : chunks)
    {
        SCOPED_TRACE(chunk);
        std::unique_ptr<FileStream> stream = MakeStream(written, compressed);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data.data());
        size_t position = 0;
        uint32_t lastProcessed = 0;
        while (position < data.size())
        {
            // The first compressed piece must carry the whole 13-byte LZMA header.
            size_t count = position == 0 && compressed ? std::max<size_t>(chunk, 13) : chunk;
            count = std::min(count, data.size() - position);
            stream->Feed(bytes + position, (uint32_t)count);
            position += count;
            ASSERT_FALSE(stream->HasError()) << stream->GetError();
            const uint32_t processed = stream->GetProcessedSize();
            ASSERT_GE(processed, lastProcessed);
            lastProcessed = processed;

            // A directory read lists exactly the files whose last byte has been decoded.
            if (!stream->ReadDirectoryFromBlocks(false))
                continue;
            std::vector<std::string> listed, expected;
            for (size_t i = 0; i < files.size(); ++i)
                if (ends[i] <= processed)
                    expected.push_back(files[i].name);
            Mutex::AutoLock lock(stream->GetMutex());
            for (const ArchiveFileEntry& entry : stream->GetFiles())
                listed.push_back(entry.name);
            ASSERT_EQ(expected, listed) << "after " << processed << " decoded bytes";
        }
        stream->Finish();
        EXPECT_EQ("", stream->GetError());
        EXPECT_EQ(written.decoded.size(), stream->GetProcessedSize());
        EXPECT_EQ(written.decoded.size(), stream->GetTotalSize());
        EXPECT_EQ(StreamsExpectedFiles(files), StreamsListedFiles(*stream));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StreamsFileStreamChunks, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Compressed" : "Uncompressed"; });

// Archives the project writes start every file at a multiple of 4 of the decoded data, so a serialized
// file inside reads the same whether alignment counts from its own first byte or from the stream's.
TEST_F(StreamsFixture, StreamsFileStreamWrittenArchivesStartEveryFileAtAMultipleOfFour)
{
    // Names and sizes of every remainder modulo 4, and an empty file between two others.
    const std::vector<std::vector<WebArchiveFile>> sets = {
        {{"CAB-1", "abcde"}},
        {{"a", "1"}, {"bb", "22"}, {"ccc", ""}, {"dddd", "333"}, {"eeeee", "4444"}},
        {{"sharedassets0.assets", StreamsTestBytes(102403, 5)}, {"CAB-7", StreamsTestBytes(7, 6)}},
    };
    for (bool compressed : {true, false})
        for (const std::vector<WebArchiveFile>& files : sets)
        {
            SCOPED_TRACE(::testing::Message() << compressed << " " << files.front().name);
            WebArchiveWriteOptions options;
            options.filesPerLevel = {(uint32_t)files.size()};
            const WebArchiveWriteResult written = WriteStreamsTestArchive(compressed, options, files);
            std::unique_ptr<FileStream> stream = MakeStream(written, compressed);
            // The padding between files stays out of the checksum.
            stream->SetExpectedCrc(written.contentCrc);
            FeedAll(*stream, written.dataSection, 65536, 65536);
            stream->Finish();
            EXPECT_EQ("", stream->GetError());
            EXPECT_EQ(StreamsExpectedFiles(files), StreamsListedFiles(*stream));
            Mutex::AutoLock lock(stream->GetMutex());
            ASSERT_EQ(files.size(), stream->GetFiles().size());
            for (size_t i = 0; i < files.size(); ++i)
            {
                EXPECT_EQ(0u, stream->GetFiles()[i].start % 4) << files[i].name;
                EXPECT_EQ(written.fileStarts[i], stream->GetFiles()[i].start) << files[i].name;
            }
        }
}

TEST_F(StreamsFixture, StreamsFileStreamCrcIsCheckedOverFileContentsOnly)
{
    for (bool compressed : {true, false})
    {
        SCOPED_TRACE(compressed);
        const WebArchiveWriteResult written = WriteStreamsTestArchive(compressed);
        struct Case
        {
            uint32_t expected;
            std::string error;
        };
        const uint32_t wrong = written.contentCrc ^ 0x1u;
        const Case cases[] = {
            {0, ""},
            {written.contentCrc, ""},
            {wrong, Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                           wrong, written.contentCrc)},
        };
        for (const Case& c : cases)
        {
            std::unique_ptr<FileStream> stream = MakeStream(written, compressed);
            stream->SetExpectedCrc(c.expected);
            FeedAll(*stream, written.dataSection, 65536, 65536);
            stream->Finish();
            EXPECT_EQ(c.error, stream->GetError());
        }
    }
}

TEST_F(StreamsFixture, StreamsFileStreamLzmaHeaderAndDataFailures)
{
    const WebArchiveWriteResult written = WriteStreamsTestArchive(true);
    const std::string& data = written.dataSection;
    auto firstPieceError = [](const std::string& piece)
    {
        CompressedFileStreamMemory stream;
        stream.Feed(reinterpret_cast<const uint8_t*>(piece.data()), (uint32_t)piece.size());
        return stream.GetError();
    };

    EXPECT_EQ("Invalid Norvo Web File (LZMA header to short, got 12, needed 13).", firstPieceError(data.substr(0, 12)));
    EXPECT_EQ("Invalid Norvo Web File (LZMA header to short, got 0, needed 13).", firstPieceError(""));

    std::string badProps = data;
    badProps[0] = (char)0xE1; // 225: beyond lc/lp/pb
    EXPECT_EQ(Format("Invalid Norvo Web File (Couldn't Decode LZMA Header, Error 8, props: e1%02x%02x%02x%02x)",
                     (uint8_t)data[1], (uint8_t)data[2], (uint8_t)data[3], (uint8_t)data[4]),
              firstPieceError(badProps));

    std::string huge = data;
    for (int i = 5; i < 13; ++i)
        huge[i] = (char)0xFF; // "size unknown" in other LZMA writers: far beyond the limit
    EXPECT_EQ("Invalid Norvo Web File (Decoded size 4294967295 is larger than the limit of 1073741824).",
              firstPieceError(huge));

    // A damaged dictionary size must not become a huge allocation; the strongest preset's 64 MB
    // still decodes.
    struct DictionaryCase
    {
        uint32_t size;
        const char* error;
    };
    for (const DictionaryCase& c :
         {DictionaryCase{0x4000001u,
                         "Invalid Norvo Web File (Dictionary size 67108865 is larger than the limit of 67108864)."},
          DictionaryCase{0xFFFFFFFFu,
                         "Invalid Norvo Web File (Dictionary size 4294967295 is larger than the limit of 67108864)."},
          DictionaryCase{0x4000000u, ""}})
    {
        SCOPED_TRACE(c.size);
        std::string dictionary = data;
        for (int i = 0; i < 4; ++i)
            dictionary[1 + i] = (char)(c.size >> (8 * i));
        CompressedFileStreamMemory stream;
        stream.Feed(reinterpret_cast<const uint8_t*>(dictionary.data()), (uint32_t)dictionary.size());
        EXPECT_EQ(c.error, stream.GetError());
        EXPECT_EQ(*c.error ? 0u : (uint32_t)written.decoded.size(), stream.GetProcessedSize());
    }

    // The writer refuses what the reader would refuse, rather than writing an archive nothing opens.
    for (uint32_t size : {0x4000001u, 0xFFFFFFFFu})
    {
        WebArchiveWriteOptions options;
        options.dictionarySize = size;
        WebArchiveWriteResult refused;
        std::string error;
        EXPECT_FALSE(WriteWebArchive(StreamsTestFiles(), options, refused, &error));
        EXPECT_EQ("LZMA dictionary size " + std::to_string(size) +
                      " is larger than the limit of 67108864 that archives are read with",
                  error);
        EXPECT_TRUE(refused.archive.empty());
    }

    std::string corrupt = data;
    corrupt[13] = (char)0xFF; // the range coder's first byte is always 0
    EXPECT_EQ("Invalid Norvo Web File (Decompression Failure).", firstPieceError(corrupt));

    // Exactly the header: the decoder starts, nothing is decoded; the rest then decodes normally
    // and a failure stops everything after it.
    CompressedFileStreamMemory stream;
    stream.Feed(reinterpret_cast<const uint8_t*>(data.data()), 13);
    EXPECT_EQ("", stream.GetError());
    EXPECT_EQ(0u, stream.GetProcessedSize());
    EXPECT_EQ(written.decoded.size(), stream.GetTotalSize());
    stream.Feed(reinterpret_cast<const uint8_t*>(data.data()) + 13, 1000);
    const uint32_t partly = stream.GetProcessedSize();
    EXPECT_GT(partly, 0u);
    stream.SetError("stopped");
    stream.Feed(reinterpret_cast<const uint8_t*>(data.data()) + 1013, (uint32_t)data.size() - 1013);
    EXPECT_EQ(partly, stream.GetProcessedSize());
}

TEST_F(StreamsFixture, StreamsFileStreamDirectoryLimits)
{
    // An empty directory is a valid archive.
    EXPECT_EQ("", FinishStored(HandMadeSection({}, 4)));

    // Entries must lie inside the decoded data and must not wrap around.
    const char kCantRead[] = "Invalid Norvo Web File (Can't read Directory).";
    EXPECT_EQ(kCantRead, FinishStored(HandMadeSection({{"CAB-a", 30, 71}}, 100)));
    EXPECT_EQ(kCantRead, FinishStored(HandMadeSection({{"CAB-a", 0xFFFFFFF0u, 0x20}}, 100)));
    EXPECT_EQ(" (files listed)", FinishStored(HandMadeSection({{"CAB-a", 30, 70}}, 100)));
    // Cut inside a name and inside a number.
    EXPECT_EQ(kCantRead, FinishStored(HandMadeSection({{"CAB-a", 30, 70}}, 0).substr(0, 7)));
    EXPECT_EQ(kCantRead, FinishStored(HandMadeSection({{"CAB-a", 30, 70}}, 0).substr(0, 14)));

    // A memory stream reads the directory from its first 100 KB block only.
    std::vector<WebArchiveFile> many;
    for (int i = 0; i < 1100; ++i)
        many.push_back({Format("CAB-%04d-", i) + std::string(90, 'n'), "x"});
    WebArchiveWriteOptions options;
    options.filesPerLevel = {1100};
    for (bool compressed : {true, false})
    {
        const WebArchiveWriteResult written = WriteStreamsTestArchive(compressed, options, many);
        ASSERT_GT(written.decoded.size() - many.size(), (size_t)kArchiveBlockSize);
        std::unique_ptr<FileStream> stream = MakeStream(written, compressed);
        FeedAll(*stream, written.dataSection, 65536, 65536);
        stream->Finish();
        EXPECT_EQ(kCantRead, stream->GetError()) << compressed;
    }
}

TEST(StreamsArchiveFileName, ConfinesNamesInsideTheArchive)
{
    struct Case
    {
        const char* name;
        bool allowed;
    };
    const Case cases[] = {
        {"CAB-0123", true},
        {"sharedassets0.assets", true},
        {"folder/file", true},
        {"level", true},
        {"level1a", true},
        {"mainData2", true},
        {"", false},
        {"/etc/passwd", false},
        {"folder/", false},
        {"a//b", false},
        {"..", false},
        {"../outside", false},
        {"a/../../b", false},
        {"./a", false},
        {"mainData", false},
        {"MAINDATA", false},
        {"level0", false},
        {"Level12", false},
        {"library/norvo default resources", false},
        {"Library/Norvo_Web_Old", false},
        {"library/norvo editor resources", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.allowed, IsAllowedArchiveFileName(c.name)) << '"' << c.name << '"';
}

TEST_F(StreamsFixture, StreamsFileStreamRefusesAnArchiveWithAConfinedName)
{
    std::vector<WebArchiveFile> files = {{"CAB-ok", "abc"}, {"../../escape", "def"}};
    WebArchiveWriteOptions options;
    options.filesPerLevel = {2};
    for (bool compressed : {true, false})
    {
        const WebArchiveWriteResult written = WriteStreamsTestArchive(compressed, options, files);
        std::unique_ptr<FileStream> stream = MakeStream(written, compressed);
        FeedAll(*stream, written.dataSection, 65536, 65536);
        // While streaming nothing is listed and no error is kept; at the end the archive is refused.
        EXPECT_FALSE(stream->ReadDirectoryFromBlocks(false));
        EXPECT_EQ("", stream->GetError());
        stream->Finish();
        EXPECT_EQ("Invalid Norvo Web File (File name '../../escape' is not allowed).", stream->GetError());
        EXPECT_TRUE(StreamsListedFiles(*stream).empty());
    }
}

TEST_F(StreamsFixture, StreamsFileStreamStoredDataBeyondTheExpectedSizeIsDropped)
{
    const WebArchiveWriteResult written = WriteStreamsTestArchive(false);
    UncompressedFileStream stream;
    const uint32_t expected = (uint32_t)written.dataSection.size() - 10;
    stream.SetExpectedSize(expected);
    // The whole last piece is over the limit, and it alone.
    ASSERT_GT(written.dataSection.size() % 65536, 10u);
    LogCapture log;
    FeedAll(stream, written.dataSection, 65536, 65536);
    EXPECT_EQ(1u, log.CountContaining("Processing more than expected"));
    EXPECT_TRUE(log.Contains(Format("Processing more than expected, %d < %d", expected + 10, expected)));
    EXPECT_EQ("", stream.GetError());
    EXPECT_EQ(expected + 10, stream.GetProcessedSize());
}

TEST_F(StreamsFixture, StreamsFileStreamSharesOneDictionaryBufferAtATime)
{
    const WebArchiveWriteResult written = WriteStreamsTestArchive(true); // 8 MB dictionary
    const uint8_t* data = reinterpret_cast<const uint8_t*>(written.dataSection.data());
    ASSERT_FALSE(IsLzmaSharedDictionaryInUse());
    {
        CompressedFileStreamMemory first, second;
        first.Feed(data, 13);
        EXPECT_TRUE(IsLzmaSharedDictionaryInUse());
        // A second decoder at the same time gets a dictionary of its own and decodes correctly.
        FeedAll(second, written.dataSection, 65536, 65536);
        FeedAll(first, written.dataSection.substr(13), 65536, 65536);
        second.Finish();
        EXPECT_TRUE(IsLzmaSharedDictionaryInUse());
        first.Finish();
        EXPECT_FALSE(IsLzmaSharedDictionaryInUse());
        EXPECT_EQ(StreamsListedFiles(first), StreamsListedFiles(second));
        EXPECT_EQ(StreamsExpectedFiles(StreamsTestFiles()), StreamsListedFiles(first));
    }
    // An aborted or destroyed decoder gives it back as well.
    {
        CompressedFileStreamMemory aborted;
        aborted.Feed(data, 13);
        aborted.Abort();
        CompressedFileStreamMemory destroyed;
        destroyed.Feed(data, 13);
        EXPECT_TRUE(IsLzmaSharedDictionaryInUse());
    }
    EXPECT_FALSE(IsLzmaSharedDictionaryInUse());
}
