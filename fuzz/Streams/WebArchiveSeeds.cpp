// Seeds of the web-archive parser target, one per way the target reads its input (the first byte):
// whole archives for the header parser (stored and LZMA, one level and streamed levels), and the
// decoded directory-and-files section for the block-fed stream and the directory parser.
#include "WebArchiveSeeds.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "tools/WebArchive/WebArchiveWriter.h"

namespace
{
// These must stay in step with the target, which takes the first byte modulo 3: 0 parses a header,
// 1 feeds the stream in two pieces, and 2 parses the directory directly.
const uint8_t kReadHeader = 0;
const uint8_t kReadStream = 1;
const uint8_t kReadDirectory = 2;

// Takes the options by value, so the overrides below stay out of the caller's copy, which is used
// for several seeds. A failed write ends the process with status 1 instead of leaving a partial
// corpus that looks complete.
WebArchiveWriteResult Write(const std::vector<WebArchiveFile>& files, WebArchiveWriteOptions options)
{
    options.lzmaPreset = 1;
    options.dictionarySize = 1 << 16;
    WebArchiveWriteResult result;
    if (!WriteWebArchive(files, options, result))
        std::exit(1);
    return result;
}

// The target strips the selector again, so a section of 300 bytes becomes a seed of 301 and is
// parsed as 300.
std::vector<uint8_t> Seed(uint8_t mode, const std::string& bytes)
{
    return FuzzSupport::Prefixed(mode, bytes);
}
} // namespace

void WriteWebArchiveSeeds(const std::string& directory)
{
    const std::vector<WebArchiveFile> game = {
        {"mainData", std::string(300, 'm')}, {"level0", "level zero"}, {"sharedassets0.assets", "assets"}};
    const std::vector<WebArchiveFile> single = {{"mainData", std::string(5000, 'a') + "tail"}};

    WebArchiveWriteOptions stored;
    stored.compressed = false;
    WebArchiveWriteOptions streamed;
    // One file for each of three levels, which accounts for the three files of game; a change to
    // that list has to be matched here.
    streamed.filesPerLevel = {1, 1, 1};
    streamed.levelsBeforeStreaming = 2;
    WebArchiveWriteOptions oldFormat;
    oldFormat.compressed = false;
    oldFormat.formatVersion = 1;
    oldFormat.headerPadding = 12;

    FuzzSupport::WriteSeed(directory, "header-stored", Seed(kReadHeader, Write(game, stored).archive));
    FuzzSupport::WriteSeed(directory, "header-lzma",
                           Seed(kReadHeader, Write(single, WebArchiveWriteOptions()).archive));
    FuzzSupport::WriteSeed(directory, "header-streamed-levels", Seed(kReadHeader, Write(game, streamed).archive));
    FuzzSupport::WriteSeed(directory, "header-version-1", Seed(kReadHeader, Write(single, oldFormat).archive));

    // The header-less decoded bytes are used from here on, since modes 1 and 2 expect the
    // directory at the first byte after the selector.
    const WebArchiveWriteResult gameData = Write(game, stored);
    FuzzSupport::WriteSeed(directory, "stream-game", Seed(kReadStream, gameData.decoded));
    FuzzSupport::WriteSeed(directory, "stream-single", Seed(kReadStream, Write(single, stored).decoded));
    FuzzSupport::WriteSeed(directory, "stream-empty", Seed(kReadStream, Write({}, stored).decoded));
    FuzzSupport::WriteSeed(directory, "directory-game", Seed(kReadDirectory, gameData.decoded));
    FuzzSupport::WriteSeed(directory, "directory-single", Seed(kReadDirectory, Write(single, stored).decoded));
}
