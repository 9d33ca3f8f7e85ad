/*
 * Builds a web archive in memory: a big-endian header followed by a data section that holds a
 * directory and the file contents, stored as is or LZMA-compressed. WriteWebArchive lays out the
 * decoded data first, then works out where each level ends in it, and writes the header last
 * because that needs the final sizes. For compressed archives the finished section is decoded
 * again to find how many of its bytes each level needs. The helpers append to the strings they are
 * given, so the caller clears them first.
 */
#include "tools/WebArchive/WebArchiveWriter.h"

#include <lzma.h>

#include <algorithm>

#include "Runtime/Foundation/Streams/LzmaAllocator.h"

namespace
{
// Most significant byte first: 0x01020304 becomes 01 02 03 04. The LZMA header in Compress uses
// the opposite order.
void PutU32(std::string& out, uint32_t value)
{
    out.push_back((char)(value >> 24));
    out.push_back((char)(value >> 16));
    out.push_back((char)(value >> 8));
    out.push_back((char)value);
}

// Rounds up to a multiple of 4: 13 becomes 16, and 16 stays 16.
uint32_t AlignToFour(uint32_t offset)
{
    return (offset + 3u) & ~3u;
}

void PutString(std::string& out, const std::string& text)
{
    out += text;
    out.push_back('\0');
}

// Runs one CRC over the files' data as if joined together; names, offsets and padding don't count.
// With no data at all the result is 0.
uint32_t ContentCrc(const std::vector<WebArchiveFile>& files)
{
    static uint32_t table[256];
    // The table is filled on first use. Entry 1 serves as the marker because it is nonzero once
    // filled, while entry 0 is zero even then.
    if (table[1] == 0)
        for (uint32_t i = 0; i < 256; ++i)
        {
            uint32_t value = i;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
            table[i] = value;
        }
    uint32_t crc = 0xFFFFFFFFu;
    for (const WebArchiveFile& file : files)
        for (unsigned char c : file.data)
            crc = table[(crc ^ c) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

bool Compress(const std::string& decoded, const WebArchiveWriteOptions& options, std::string& out, std::string* error)
{
    lzma_options_lzma lzmaOptions;
    // Unlike most liblzma calls, this one returns true on failure.
    if (lzma_lzma_preset(&lzmaOptions, options.lzmaPreset))
    {
        if (error)
            *error = "unsupported LZMA preset";
        return false;
    }
    // An archive the engine would refuse to open is no use to anyone.
    if (options.dictionarySize > kLzmaMaxDictionarySize)
    {
        if (error)
            *error = "LZMA dictionary size " + std::to_string(options.dictionarySize) +
                     " is larger than the limit of " + std::to_string((uint32_t)kLzmaMaxDictionarySize) +
                     " that archives are read with";
        return false;
    }
    lzmaOptions.dict_size = options.dictionarySize;
    lzmaOptions.ext_flags = 0; // no end marker: the size is in the header
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &lzmaOptions}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream stream = LZMA_STREAM_INIT;
    lzma_ret ret = lzma_raw_encoder(&stream, filters);
    if (ret != LZMA_OK)
    {
        if (error)
            *error = "LZMA encoder refused the options (" + std::to_string((int)ret) + ")";
        return false;
    }

    // Packs the three LZMA parameters into one byte. With lc 3, lp 0 and pb 2 it is (2 * 5 + 0) *
    // 9 + 3 = 93, which CompressedEnds takes apart again.
    const uint32_t props = (lzmaOptions.pb * 5 + lzmaOptions.lp) * 9 + lzmaOptions.lc;
    out.push_back((char)props);
    // Dictionary size and decoded size go out least significant byte first. With the props byte
    // they make 1 + 4 + 8 = 13 bytes, the offset at which CompressedEnds starts decoding.
    for (int i = 0; i < 4; ++i)
        out.push_back((char)(lzmaOptions.dict_size >> (8 * i)));
    const uint64_t size = decoded.size();
    for (int i = 0; i < 8; ++i)
        out.push_back((char)(size >> (8 * i)));

    stream.next_in = reinterpret_cast<const uint8_t*>(decoded.data());
    stream.avail_in = decoded.size();
    uint8_t buffer[65536];
    // All input is supplied up front, so LZMA_FINISH is passed from the first call. Each round
    // empties the buffer into `out`, and the loop runs until the encoder reports the end or an
    // error.
    do
    {
        stream.next_out = buffer;
        stream.avail_out = sizeof(buffer);
        ret = lzma_code(&stream, LZMA_FINISH);
        out.append(reinterpret_cast<const char*>(buffer), sizeof(buffer) - stream.avail_out);
    } while (ret == LZMA_OK);
    lzma_end(&stream);
    if (ret != LZMA_STREAM_END)
    {
        if (error)
            *error = "LZMA encoding failed (" + std::to_string((int)ret) + ")";
        return false;
    }
    return true;
}

// For each decoded end, the data-section length after which a decoder has produced it (rounded up
// to the scan step).
std::vector<uint32_t> CompressedEnds(const std::string& section, const std::vector<uint32_t>& decodedEnds)
{
    // Every level starts out needing the whole section. That value stays for levels the scan
    // doesn't reach, and for all of them if the decoder can't be set up.
    std::vector<uint32_t> ends(decodedEnds.size(), (uint32_t)section.size());
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 0);
    const uint8_t* props = reinterpret_cast<const uint8_t*>(section.data());
    // Undoes the packing in Compress: 93 gives lc 93 % 9 = 3, lp 10 % 5 = 0 and pb 93 / 45 = 2.
    uint32_t d = props[0];
    options.lc = d % 9;
    options.lp = (d / 9) % 5;
    options.pb = d / 45;
    options.dict_size = props[1] | props[2] << 8 | props[3] << 16 | (uint32_t)props[4] << 24;
    options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    // The stream carries no end marker, so the decoder needs the decoded size from the header to
    // know where to stop.
    options.ext_size_low = props[5] | props[6] << 8 | props[7] << 16 | (uint32_t)props[8] << 24;
    options.ext_size_high = 0;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_decoder(&stream, filters) != LZMA_OK)
        return ends;

    // Input is fed in small pieces, and a level's end is noted after the piece that completes it.
    // A level completed by the second piece gets 13 + 512 = 525. A smaller step gives tighter ends
    // for more decoder calls.
    const size_t step = 256;
    std::vector<uint8_t> sink(1 << 20);
    size_t consumed = 13, level = 0;
    uint64_t produced = 0;
    while (level < decodedEnds.size() && consumed < section.size())
    {
        const size_t piece = std::min(step, section.size() - consumed);
        stream.next_in = reinterpret_cast<const uint8_t*>(section.data()) + consumed;
        stream.avail_in = piece;
        lzma_ret ret;
        // A full output buffer may mean more output is waiting for the same input, so the piece is
        // drained before its total is compared. The decoded bytes themselves are dropped; only
        // their count matters.
        do
        {
            stream.next_out = sink.data();
            stream.avail_out = sink.size();
            ret = lzma_code(&stream, LZMA_RUN);
            produced += sink.size() - stream.avail_out;
        } while (ret == LZMA_OK && stream.avail_out == 0);
        consumed += piece - stream.avail_in;
        // One piece can complete several levels. A single index is enough because the decoded ends
        // never decrease.
        while (level < decodedEnds.size() && produced >= decodedEnds[level])
            ends[level++] = (uint32_t)consumed;
        if (ret != LZMA_OK)
            break;
    }
    lzma_end(&stream);
    // The last level is complete only with the whole section.
    if (!ends.empty())
        ends.back() = (uint32_t)section.size();
    return ends;
}
} // namespace

bool WriteWebArchive(const std::vector<WebArchiveFile>& files, const WebArchiveWriteOptions& options,
                     WebArchiveWriteResult& result, std::string* error)
{
    // Directory, then the files, each starting at a multiple of 4 so that alignment inside a file reads
    // the same whether it is counted from the file's first byte or from the start of the decoded data.
    uint32_t directorySize = 4;
    // Each entry takes its name, a terminating zero and two 4-byte numbers. The size must be known
    // before any entry is written, since the entries hold offsets past the directory. One file
    // named "a" gives 4 + 1 + 1 + 8 = 14, so its data starts at 16.
    for (const WebArchiveFile& file : files)
        directorySize += (uint32_t)file.name.size() + 1 + 8;
    std::string& decoded = result.decoded;
    decoded.clear();
    PutU32(decoded, (uint32_t)files.size());
    std::vector<uint32_t>& fileStarts = result.fileStarts;
    fileStarts.clear();
    std::vector<uint32_t> fileEnds;
    uint32_t offset = directorySize;
    for (const WebArchiveFile& file : files)
    {
        offset = AlignToFour(offset);
        PutString(decoded, file.name);
        PutU32(decoded, offset);
        PutU32(decoded, (uint32_t)file.data.size());
        fileStarts.push_back(offset);
        offset += (uint32_t)file.data.size();
        fileEnds.push_back(offset);
    }
    for (size_t i = 0; i < files.size(); ++i)
    {
        // Fills the gap before the file with zero bytes. Nothing is added after the last file.
        decoded.resize(fileStarts[i], '\0');
        decoded += files[i].data;
    }

    std::vector<uint32_t> perLevel = options.filesPerLevel;
    if (perLevel.empty())
        perLevel.push_back((uint32_t)files.size());
    std::vector<uint32_t> levelEnds;
    size_t filesSoFar = 0;
    for (uint32_t count : perLevel)
    {
        // Counts are running totals capped at the number of files: with 3 files, {2, 5} ends the
        // levels after files 2 and 3. A level with no files up to that point ends at the
        // directory.
        filesSoFar = std::min(files.size(), filesSoFar + count);
        levelEnds.push_back(filesSoFar ? fileEnds[filesSoFar - 1] : directorySize);
    }

    // Compress appends, so data left from an earlier use of `result` has to go.
    result.dataSection.clear();
    std::vector<uint32_t> compressedEnds = levelEnds;
    if (options.compressed)
    {
        if (!Compress(decoded, options, result.dataSection, error))
            return false;
        compressedEnds = CompressedEnds(result.dataSection, levelEnds);
    }
    else
        result.dataSection = decoded;

    std::string header;
    PutString(header, options.compressed ? "NorvoWeb" : "NorvoRaw");
    PutU32(header, options.formatVersion);
    PutString(header, options.firstVersionText);
    PutString(header, options.secondVersionText);
    PutU32(header, options.unknownValue);
    // Counts the fields still to be written, this one included, so it must change along with the
    // writes below. With the default options and one level, 27 bytes are already there, and 4 + 8
    // + 8 + 4 + 4 more make 55.
    uint32_t headerSize = (uint32_t)header.size() + 4 + 8 + 8 * (uint32_t)levelEnds.size() +
                          (options.formatVersion >= 2 ? 4 : 0) + (options.formatVersion >= 3 ? 4 : 0) +
                          options.headerPadding;
    PutU32(header, headerSize);
    PutU32(header, options.levelsBeforeStreaming);
    PutU32(header, (uint32_t)levelEnds.size());
    for (size_t i = 0; i < levelEnds.size(); ++i)
    {
        // Each level is a pair: the data-section bytes needed to have it, then its end in the
        // decoded data. In a stored archive the two are equal.
        PutU32(header, compressedEnds[i]);
        PutU32(header, levelEnds[i]);
    }
    // The length of the whole archive, header included.
    if (options.formatVersion >= 2)
        PutU32(header, headerSize + (uint32_t)result.dataSection.size());
    if (options.formatVersion >= 3)
        PutU32(header, 0);
    header.append(options.headerPadding, '\0');

    result.headerSize = headerSize;
    result.archive = header + result.dataSection;
    result.contentCrc = ContentCrc(files);
    return true;
}
