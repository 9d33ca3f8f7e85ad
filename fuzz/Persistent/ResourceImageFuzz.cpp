// Feeds arbitrary bytes to the resource images of a serialized file: the input names which side files
// exist (".resG", ".res", ".resS") and which blobs a transfer asks of them, and its rest is the side
// files' content. Whatever the requests, a fetched blob lies wholly inside its image and holds the
// file's bytes, a refused one gives none, and a streamed image hands out its path only.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/Objects/Serialize/CachedReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/ResourceImage.h"

namespace
{
// Each input is turned into real side files in a temporary folder, loaded as a resource image
// group and queried through a CachedReader. The input itself is the reference: what the images
// return is compared with its trailing bytes. The index into this table is the mode, which is also
// the bit in the input's first byte and the index into the group's images. Files outlive an input,
// so each run rewrites or removes all of them before loading.
const char* const kExtensions[kResourceImageCount] = {".resG", ".res", ".resS"};
const size_t kRequestSize = 9; // mode byte, offset and size as little-endian int32
// Set once at start. No file is created under this name itself, only under the name plus an
// extension.
std::string s_SerializedFile;

// Copies the bytes because requests are 9 bytes apart and so mostly unaligned.
int32_t ReadInt32(const uint8_t* bytes)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes, 4);
    return static_cast<int32_t>(value);
}

void AppendInt32(std::vector<uint8_t>& bytes, int32_t value)
{
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + 4);
}

// Layout: byte 0 = which side files exist (bit per mode), byte 1 = request count (at most 16), the
// requests, then the side files' bytes.
std::vector<uint8_t> MakeSeed(uint8_t present, const std::vector<int32_t>& requests, size_t imageSize)
{
    // The requests come as flat triples of mode, offset and size, so nine numbers give a count of
    // 3.
    std::vector<uint8_t> seed = {present, static_cast<uint8_t>(requests.size() / 3)};
    for (size_t i = 0; i + 2 < requests.size(); i += 3)
    {
        seed.push_back(static_cast<uint8_t>(requests[i]));
        AppendInt32(seed, requests[i + 1]);
        AppendInt32(seed, requests[i + 2]);
    }
    // As 7 is odd, any 256 consecutive bytes are all different, so a blob taken from a wrong
    // nearby offset shows up in the comparison.
    for (size_t i = 0; i < imageSize; ++i)
        seed.push_back(static_cast<uint8_t>(i * 7));
    return seed;
}

void WriteSeeds(const std::string& directory)
{
    // Against 64 bytes of ".res", the requests cover the whole image, its exact second half, and
    // 60 + 8 = 68, which runs past the end.
    FuzzSupport::WriteSeed(directory, "default-image", MakeSeed(2, {1, 0, 64, 1, 32, 32, 1, 60, 8}, 64));
    FuzzSupport::WriteSeed(directory, "all-images", MakeSeed(7, {0, 0, 16, 1, 8, 8, 2, 0, 100, 3, 0, 1}, 256));
    // Covers an offset right at the end, a negative offset, and 0x7fffffff + 2, which overflows 32
    // bits.
    FuzzSupport::WriteSeed(directory, "past-the-end", MakeSeed(3, {1, 100, 1, 0, -8, 8, 1, 0x7fffffff, 2}, 100));
    FuzzSupport::WriteSeed(directory, "empty-image", MakeSeed(2, {1, 0, 0, 1, 0, 1}, 0));
}

void WriteSideFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    // An empty image still needs its file, so only the write is skipped.
    if (size)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    // mkdtemp replaces the XXXXXX in place, so this must be a writable array. Each process gets
    // its own folder.
    char pattern[] = "/tmp/norvo-resource-image-fuzz-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder)
        std::abort();
    s_SerializedFile = std::string(folder) + "/sharedassets0.assets";
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t present = data[0];
    // Only the low four bits count, giving 0 to 15 requests; 16 reads as none.
    const size_t requestCount = data[1] & 15;
    if (size < 2 + requestCount * kRequestSize)
        return 0;
    const uint8_t* requests = data + 2;
    const uint8_t* content = requests + requestCount * kRequestSize;
    const size_t contentSize = size - 2 - requestCount * kRequestSize;

    for (int mode = 0; mode < kResourceImageCount; ++mode)
    {
        const std::string path = s_SerializedFile + kExtensions[mode];
        // A file left by the previous input must go when its bit is clear, or the group would load
        // an image this input does not have.
        if (present & (1 << mode))
            WriteSideFile(path, content, contentSize);
        else
            unlink(path.c_str());
    }
    ResourceImageGroup group;
    LoadResourceImageGroup(s_SerializedFile, group);
    for (int mode = 0; mode < kResourceImageCount; ++mode)
    {
        const ResourceImage* image = group.resourceImages[mode];
        FuzzSupport::Require((image != nullptr) == ((present & (1 << mode)) != 0));
        if (image && mode != kStreamedResourceImage)
            FuzzSupport::Require(!image->IsStreamed() && image->GetSize() == static_cast<int>(contentSize) &&
                                 (contentSize == 0 || std::memcmp(image->GetData(), content, contentSize) == 0));
    }

    std::vector<uint8_t> object(16, 0);
    MemoryCacheReader reader(object);
    CachedReader cursor;
    cursor.InitRead(reader, 0, object.size());
    cursor.SetResourceImageGroup(group);
    for (size_t i = 0; i < requestCount; ++i)
    {
        const uint8_t* request = requests + i * kRequestSize;
        // Mode 3 matches no image, so a blob fetched with it fails the check below.
        const int mode = request[0] & 3;
        const int32_t offset = ReadInt32(request + 1);
        const int32_t length = ReadInt32(request + 5);
        cursor.SetActiveResourceImage(static_cast<ResourceImageMode>(mode));
        const ResourceImage* image = mode < kResourceImageCount ? group.resourceImages[mode] : nullptr;
        if (image && image->IsStreamed())
        {
            StreamedResourceInfo info;
            // The offset and length come back as asked, even when negative or past the end, as no
            // data is read here.
            FuzzSupport::Require(cursor.GetStreamedResourceInfo(offset, length, info));
            FuzzSupport::Require(info.path == image->GetPath() && info.offset == offset && info.size == length);
            continue;
        }
        const uint8_t* blob = cursor.FetchResourceImageData(offset, length);
        if (!blob)
            continue;
        // The sign tests come first, so the sum is taken on non-negative values in size_t and
        // cannot wrap.
        FuzzSupport::Require(image && offset >= 0 && length >= 0 &&
                             static_cast<size_t>(offset) + static_cast<size_t>(length) <= contentSize);
        // The blob must point into the image itself, not to a copy, so it is valid only until the
        // group is unloaded.
        FuzzSupport::Require(blob == image->GetData() + offset);
        FuzzSupport::Require(length == 0 || std::memcmp(blob, content + offset, static_cast<size_t>(length)) == 0);
        cursor.ClearActiveResourceImage();
    }
    cursor.EndRead();
    UnloadResourceImageGroup(group);
    return 0;
}
