// The main of a fuzz target in the regular build: instead of fuzzing, it runs the target once on an
// empty input and once on every file it is given (files, or the files of directories, in name order),
// so a replay of the seed corpus and the regression inputs is an ordinary test that needs no libFuzzer.
//   norvo_<name>_fuzz <file or directory>...
// A crash or an abort fails the run as it would under the fuzzer; an argument that cannot be read too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bytes.clear();
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// The files to run for one argument: itself, or a directory's regular files sorted by name.
bool Expand(const std::string& path, std::vector<std::string>& files)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode))
    {
        files.push_back(path);
        return true;
    }
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return false;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir))
    {
        const std::string child = path + "/" + entry->d_name;
        if (stat(child.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            names.push_back(child);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    files.insert(files.end(), names.begin(), names.end());
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
        if (!Expand(argv[i], files))
        {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
    LLVMFuzzerTestOneInput(nullptr, 0);
    std::vector<uint8_t> bytes;
    for (const std::string& file : files)
    {
        if (!ReadFile(file, bytes))
        {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 1;
        }
        std::fprintf(stderr, "%s (%zu bytes)\n", file.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::fprintf(stderr, "%zu inputs and the empty one ran\n", files.size());
    return 0;
}
