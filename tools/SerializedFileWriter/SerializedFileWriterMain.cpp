// Command line: writes a serialized file from raw object data files.
//   norvo_serialized_file_writer OUTPUT [--version N] [--external PATH]... [--object PATHID CLASSID DATAFILE]...
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// Appends the file's contents to `bytes` and leaves what is already there in place. An empty file
// is a success that adds nothing; false means the file could not be opened.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    uint8_t buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + count);
    std::fclose(file);
    return true;
}

// Returns the exit code for bad arguments, so callers can write `return Usage()`. A data file that
// can't be read or a failed write exits with 1 instead.
int Usage()
{
    std::fprintf(stderr, "usage: norvo_serialized_file_writer OUTPUT [--version N] [--external PATH]... "
                         "[--object PATHID CLASSID DATAFILE]...\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    SerializedFileWriterSettings settings;
    // Externals and objects are gathered first because the writer takes its settings at
    // construction. This lets --version come after --external or --object on the command line.
    std::vector<std::string> externals;
    struct ObjectArgument
    {
        int pathID, classID;
        std::vector<uint8_t> data;
    };
    std::vector<ObjectArgument> objects;
    for (int i = 2; i < argc; ++i)
    {
        // The bounds tests keep the argument reads inside argv. An option with too few values
        // after it matches no branch and ends in Usage.
        if (!std::strcmp(argv[i], "--version") && i + 1 < argc)
            settings.version = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--external") && i + 1 < argc)
            externals.push_back(argv[++i]);
        else if (!std::strcmp(argv[i], "--object") && i + 3 < argc)
        {
            ObjectArgument object{std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), {}};
            if (!ReadWholeFile(argv[i + 3], object.data))
            {
                std::fprintf(stderr, "cannot read '%s'\n", argv[i + 3]);
                return 1;
            }
            objects.push_back(object);
            // Skips the three values; the loop's own increment then steps past --object itself.
            i += 3;
        }
        else
            return Usage();
    }
    if (settings.version != 0 && (settings.version < 2 || settings.version > 9))
    {
        std::fprintf(stderr, "version must be 0 or 2 to 9\n");
        return 2;
    }
    SerializedFileWriter writer(settings);
    // Added in command-line order, so the first --external gets file id 1, the second 2.
    for (const std::string& external : externals)
        writer.AddExternal(external);
    for (const ObjectArgument& object : objects)
        writer.AddObjectData(object.pathID, object.classID, object.data);
    if (!writer.WriteToFile(argv[1]))
    {
        std::fprintf(stderr, "cannot write '%s' (or two objects share a path id)\n", argv[1]);
        return 1;
    }
    return 0;
}
