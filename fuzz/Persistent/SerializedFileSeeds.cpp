// Seeds of the serialized-file header target, written by the project's serialized-file writer: the
// current format with short and long path ids, the older layouts, external references, a file whose
// engine version only built-in resources accept, and one behind a read offset.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// The target's first byte: the read offset in bits 0..2, bit 3 for built-in resources.
const uint8_t kBuiltinResources = 8;

std::vector<uint8_t> Bytes(size_t size, uint8_t fill)
{
    return std::vector<uint8_t>(size, fill);
}

std::vector<uint8_t> Seed(const SerializedFileWriterSettings& settings, uint8_t first, bool externals)
{
    SerializedFileWriter writer(settings);
    if (externals)
    {
        writer.AddExternal("library/norvo default resources");
        writer.AddExternal("sharedassets1.assets");
    }
    writer.AddObjectData(1, 1, Bytes(24, 0x11));
    writer.AddObjectData(2, 4, Bytes(61, 0x22));
    writer.AddObjectData(7, 198, Bytes(5, 0x33));
    if (settings.longPathIDs)
        writer.AddObjectData(-3, 114, Bytes(12, 0x44));
    std::vector<uint8_t> file;
    if (!writer.Write(file))
        std::exit(1);
    std::vector<uint8_t> seed(1 + (first & 7), 0);
    seed[0] = first;
    seed.insert(seed.end(), file.begin(), file.end());
    return seed;
}

void WriteSeeds(const std::string& directory)
{
    SerializedFileWriterSettings current;
    FuzzSupport::WriteSeed(directory, "version-9", Seed(current, 0, false));
    FuzzSupport::WriteSeed(directory, "version-9-externals", Seed(current, 0, true));
    FuzzSupport::WriteSeed(directory, "version-9-offset-5", Seed(current, 5, true));
    SerializedFileWriterSettings longIDs;
    longIDs.longPathIDs = true;
    FuzzSupport::WriteSeed(directory, "version-9-long-ids", Seed(longIDs, 0, true));
    SerializedFileWriterSettings builtin;
    builtin.engineVersion = "4.5.0f6";
    FuzzSupport::WriteSeed(directory, "builtin-other-engine", Seed(builtin, kBuiltinResources, false));
    for (int version : {8, 7, 6, 5, 2})
    {
        SerializedFileWriterSettings older;
        older.version = version;
        older.longPathIDs = version == 7;
        FuzzSupport::WriteSeed(directory, "version-" + std::to_string(version), Seed(older, 0, true));
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}
