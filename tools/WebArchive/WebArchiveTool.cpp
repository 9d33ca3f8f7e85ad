// norvo_webarchive: packs files into a web archive.
//   norvo_webarchive -o OUT [--raw] [--format-version N] [--streaming-levels N] [--preset N]
//                    NAME=PATH... [--next-level NAME=PATH...]...
// Each --next-level starts a new level; NAME is the file's name inside the archive.
#include "tools/WebArchive/WebArchiveWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

static int Usage()
{
    fprintf(stderr, "usage: norvo_webarchive -o OUT [--raw] [--format-version N] [--streaming-levels N] "
                    "[--preset N] NAME=PATH... [--next-level NAME=PATH...]...\n");
    return 2;
}

// Exits with 2 for bad arguments and 1 when an input can't be read, the archive can't be built or
// the output can't be written.
int main(int argc, char** argv)
{
    WebArchiveWriteOptions options;
    std::vector<WebArchiveFile> files;
    std::string output;
    // Files seen since the last --next-level. The count moves into filesPerLevel when a level
    // closes, so the counts add up to files.size().
    uint32_t levelFiles = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "-o" && hasValue)
            output = argv[++i];
        else if (arg == "--raw")
            options.compressed = false;
        else if (arg == "--format-version" && hasValue)
            options.formatVersion = (uint32_t)strtoul(argv[++i], nullptr, 10);
        else if (arg == "--streaming-levels" && hasValue)
            options.levelsBeforeStreaming = (uint32_t)strtoul(argv[++i], nullptr, 10);
        else if (arg == "--preset" && hasValue)
            options.lzmaPreset = (uint32_t)strtoul(argv[++i], nullptr, 10);
        else if (arg == "--next-level")
        {
            // Closes the current level, even an empty one. For `A=x B=y --next-level C=z` this
            // stores 2, and the push after the loop stores 1, giving {2, 1}.
            options.filesPerLevel.push_back(levelFiles);
            levelFiles = 0;
        }
        else if (arg.find('=') != std::string::npos && arg[0] != '-')
        {
            // Splits at the first '=', so a path may contain further '=' characters but an archive
            // name can't. Arguments starting with '-' never get here.
            const size_t equals = arg.find('=');
            std::ifstream in(arg.substr(equals + 1), std::ios::binary);
            if (!in)
            {
                fprintf(stderr, "norvo_webarchive: cannot read %s\n", arg.substr(equals + 1).c_str());
                return 1;
            }
            std::ostringstream data;
            data << in.rdbuf();
            // An empty input file is kept as an entry with no data.
            files.push_back({arg.substr(0, equals), data.str()});
            ++levelFiles;
        }
        else
            return Usage();
    }
    if (output.empty() || files.empty())
        return Usage();
    // No --next-level follows the last level, so it is closed here.
    options.filesPerLevel.push_back(levelFiles);

    WebArchiveWriteResult result;
    std::string error;
    if (!WriteWebArchive(files, options, result, &error))
    {
        fprintf(stderr, "norvo_webarchive: %s\n", error.c_str());
        return 1;
    }
    // Opened only once the archive has been built, so a refused option leaves an existing output
    // file as it was.
    std::ofstream out(output, std::ios::binary);
    out.write(result.archive.data(), (std::streamsize)result.archive.size());
    if (!out)
    {
        fprintf(stderr, "norvo_webarchive: cannot write %s\n", output.c_str());
        return 1;
    }
    printf("%s: %zu files, %zu levels, %zu bytes, content CRC %08x\n", output.c_str(), files.size(),
           options.filesPerLevel.size(), result.archive.size(), result.contentCrc);
    return 0;
}
