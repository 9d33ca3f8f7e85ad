#include "StreamsTestSupport.h"

#include "Runtime/Foundation/Streams/WebArchiveHeader.h"

namespace
{
int Parse(const std::string& bytes, WebArchiveHeader& header)
{
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(bytes.data());
    return ParseWebArchiveHeader(header, begin, begin + bytes.size());
}

std::string HeaderBytes(WebArchiveWriteOptions options, bool compressed = true)
{
    return WriteStreamsTestArchive(compressed, options).archive;
}

void PutU32At(std::string& bytes, size_t at, uint32_t value)
{
    bytes[at] = (char)(value >> 24);
    bytes[at + 1] = (char)(value >> 16);
    bytes[at + 2] = (char)(value >> 8);
    bytes[at + 3] = (char)value;
}
} // namespace

TEST(StreamsWebArchiveHeader, ReadsEveryFieldOfEachFormatVersion)
{
    for (uint32_t version : {1u, 2u, 3u, 7u})
    {
        WebArchiveWriteOptions options;
        options.formatVersion = version;
        options.firstVersionText = "first";
        options.secondVersionText = "second.1";
        options.unknownValue = 77;
        options.levelsBeforeStreaming = 2;
        WebArchiveWriteResult written = WriteStreamsTestArchive(true, options);

        WebArchiveHeader header;
        ASSERT_EQ(kWebArchiveHeaderComplete, Parse(written.archive, header)) << version;
        EXPECT_TRUE(header.compressed);
        EXPECT_EQ("NorvoWeb", header.signature);
        EXPECT_EQ(version, header.formatVersion);
        EXPECT_EQ("first", header.firstVersionText);
        EXPECT_EQ("second.1", header.secondVersionText);
        EXPECT_EQ(77u, header.unknownValue);
        EXPECT_EQ(written.headerSize, header.headerSize);
        EXPECT_EQ(2u, header.levelsBeforeStreaming);
        ASSERT_EQ(3u, header.levels.size());
        EXPECT_EQ(written.decoded.size(), header.levels[2].uncompressedEnd);
        EXPECT_EQ(written.dataSection.size(), header.levels[2].compressedEnd);
        EXPECT_EQ(version >= 2 ? written.archive.size() : 0u, header.completeFileSize) << version;
    }
    WebArchiveHeader raw;
    ASSERT_EQ(kWebArchiveHeaderComplete, Parse(HeaderBytes({}, false), raw));
    EXPECT_FALSE(raw.compressed);
    EXPECT_EQ(raw.levels[0].compressedEnd, raw.levels[0].uncompressedEnd);
}

TEST(StreamsWebArchiveHeader, EveryTruncationAsksForMoreData)
{
    WebArchiveWriteOptions options;
    options.headerPadding = 5;
    const std::string archive = HeaderBytes(options);
    WebArchiveHeader header;
    ASSERT_EQ(kWebArchiveHeaderComplete, Parse(archive, header));
    // Cut inside a string, a number, the level table and the padding before the header size.
    for (uint32_t length = 0; length < header.headerSize; ++length)
    {
        WebArchiveHeader partial;
        EXPECT_EQ(kWebArchiveHeaderNeedsMoreData, Parse(archive.substr(0, length), partial)) << length;
    }
}

// A download is judged from its first bytes: text that cannot begin a signature is no archive at once,
// however long it is and though it holds no terminator, while a true beginning may still be one.
TEST(StreamsWebArchiveHeader, ABodyIsNoArchiveAsSoonAsItsFirstBytesDifferFromBothSignatures)
{
    struct Case
    {
        std::string bytes;
        bool couldBe;
    };
    const Case cases[] = {
        {"{\"score\": 1}", false},
        {std::string(1 << 20, 'a'), false},
        {"", true},
        {"N", true},
        {"NorvoR", true},
        {"NorvoWeb", true},
        {"NorvoWebX", false},
        {"NorvoX", false},
    };
    for (const Case& c : cases)
    {
        const uint8_t* begin = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(c.couldBe, CouldBeWebArchive(begin, begin + c.bytes.size())) << c.bytes.substr(0, 16);
    }
    const std::string archive = HeaderBytes({});
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(archive.data());
    EXPECT_TRUE(CouldBeWebArchive(begin, begin + archive.size()));
}

TEST(StreamsWebArchiveHeader, RefusesInconsistentHeaders)
{
    const std::string good = HeaderBytes({});
    WebArchiveHeader parsed;
    ASSERT_EQ(kWebArchiveHeaderComplete, Parse(good, parsed));
    const size_t sizeAt = 9 + 4 + 4 + 6 + 4; // "NorvoWeb\0", version, "1.0\0", "1.0.0\0", value
    const size_t levelsBeforeAt = sizeAt + 4;
    const size_t levelCountAt = sizeAt + 8;
    const size_t completeAt = levelCountAt + 4 + 3 * 8;

    struct Case
    {
        const char* what;
        size_t at; // SIZE_MAX: replace the signature
        uint32_t value;
    };
    const Case cases[] = {
        {"unknown signature", SIZE_MAX, 0},
        {"level count below levels before streaming", levelsBeforeAt, 4},
        {"header size smaller than its fields", sizeAt, 10},
        {"level table beyond the header size", levelCountAt, 1000000},
        {"complete size of 0 in a sized version", completeAt, 0},
        {"complete size smaller than the header", completeAt, 20},
    };
    for (const Case& c : cases)
    {
        std::string bytes = good;
        if (c.at == SIZE_MAX)
            bytes.replace(0, 8, "NorvoZip");
        else
            PutU32At(bytes, c.at, c.value);
        WebArchiveHeader header;
        EXPECT_EQ(kWebArchiveHeaderInvalid, Parse(bytes, header)) << c.what;
    }

    // A stored archive of version 1 has no complete size, so its data could not be sized.
    WebArchiveWriteOptions version1;
    version1.formatVersion = 1;
    WebArchiveHeader header;
    EXPECT_EQ(kWebArchiveHeaderInvalid, Parse(HeaderBytes(version1, false), header));
    EXPECT_EQ(kWebArchiveHeaderComplete, Parse(HeaderBytes(version1, true), header));
}
