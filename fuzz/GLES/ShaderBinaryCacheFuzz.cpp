// Feeds arbitrary bytes to the shader binary cache's reader: the bytes stand as one cached program file,
// then are read as the GLES devices read them before handing a binary to the driver. Whatever the file,
// the reader either refuses it or answers exactly the binary its header describes, and what it accepts
// writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/GfxDevices/GLES/ShaderBinaryCache.h"

namespace
{
const size_t kHeaderSize = 24;
std::string s_Folder;

std::string CachedFile()
{
    return s_Folder + "program.bin";
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteSeeds(const std::string& directory)
{
    const std::vector<std::vector<uint8_t>> binaries = {{1}, {0, 1, 2, 3, 4, 5, 6, 7}, std::vector<uint8_t>(300, 0xAB)};
    int index = 0;
    for (const std::vector<uint8_t>& binary : binaries)
    {
        FuzzSupport::Require(WriteShaderBinary(CachedFile(), 0x8740u + index, binary));
        FuzzSupport::WriteSeed(directory, "program-" + std::to_string(index++), ReadFile(CachedFile()));
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    char pattern[] = "/tmp/norvo-shader-cache-fuzz-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder)
        std::abort();
    s_Folder = std::string(folder) + "/";
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream file(CachedFile(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    uint32_t format = 0;
    std::vector<uint8_t> binary;
    if (!ReadShaderBinary(CachedFile(), format, binary))
    {
        FuzzSupport::Require(binary.empty() && format == 0);
        return 0;
    }
    FuzzSupport::Require(!binary.empty() && binary.size() + kHeaderSize == size);
    FuzzSupport::Require(std::equal(binary.begin(), binary.end(), data + kHeaderSize));
    FuzzSupport::Require(WriteShaderBinary(CachedFile(), format, binary));
    const std::vector<uint8_t> written = ReadFile(CachedFile());
    FuzzSupport::Require(written.size() == size && std::equal(written.begin(), written.end(), data));
    return 0;
}
