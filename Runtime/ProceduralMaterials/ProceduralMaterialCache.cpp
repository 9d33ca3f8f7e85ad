// Output cache files: materials whose loading behaviour asks for it keep each generated output in a
// file "<package output UID>.cache" of a folder of the asset cache named by the material's hash, so the
// next load reads the pixels instead of computing them. A file is the 12-byte output record (its
// pointer word written as zeros), the pixel byte count N and the N bytes of the whole mip chain.
// Runs on the generation worker, except IsCachedDataAvailable (the caller's thread).
#include <algorithm>
#include <cstring>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Foundation/Files/File.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Streams/Cache/Cache.h"
#include "Runtime/Foundation/Streams/Cache/CacheInfoFiles.h"
#include "Runtime/Foundation/Streams/Cache/CachePaths.h"
#include "Runtime/Foundation/Streams/Cache/NoBackupFlag.h"
#include "Runtime/Player/Caching/CachingManager.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceSystem.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"

namespace
{
const size_t kRecordBytes = 12;
const size_t kHeaderBytes = kRecordBytes + 4;
// Larger than any output the kit makes; keeps a damaged file from asking for a huge allocation.
const int kMaxCachedSide = 4096;

// Fields are copied one by one at fixed offsets, so the stored 12 bytes do not depend on the
// struct's padding or on the pointer's width. Bytes 0-3 stay zero from the memset, since an
// address means nothing to a later run. DecodeRecord must use the same offsets.
void EncodeRecord(const PKOutputRecord& record, uint8_t out[kRecordBytes])
{
    std::memset(out, 0, kRecordBytes);
    std::memcpy(out + 4, &record.width, 2);
    std::memcpy(out + 6, &record.height, 2);
    std::memcpy(out + 8, record.reserved0, 2);
    out[10] = record.mipCount;
    out[11] = record.reserved1;
}

// The pixel pointer starts as null because the file has none; ReadCacheFileIn allocates the block
// once the size has passed its check.
void DecodeRecord(const uint8_t in[kRecordBytes], PKOutputRecord& record)
{
    record.pixels = nullptr;
    std::memcpy(&record.width, in + 4, 2);
    std::memcpy(&record.height, in + 6, 2);
    std::memcpy(record.reserved0, in + 8, 2);
    record.mipCount = in[10];
    record.reserved1 = in[11];
}

// The bytes of the mip chain the record describes in the texture's format; 0 for a shape no output has.
uint32_t MipChainBytes(const PKOutputRecord& record, int format)
{
    if (record.width == 0 || record.height == 0 || record.width > kMaxCachedSide || record.height > kMaxCachedSide)
        return 0;
    // A mip count of 0 stands for the full chain: a 256 x 256 record with 0 is sized as 9 levels,
    // while one claiming 10 is rejected just below.
    const int full = CalculateMipMapCount3D(record.width, record.height, 1);
    const int mips = record.mipCount == 0 ? full : record.mipCount;
    if (mips > full)
        return 0;
    const int size = CalculateMipChainSize(record.width, record.height, static_cast<TextureFormat>(format), mips);
    return size > 0 ? static_cast<uint32_t>(size) : 0;
}

Cache* CurrentCache()
{
    return GetCachingManager().GetCurrentCache();
}

// No folder, an unreadable entry and an empty entry all give an empty list, so callers have one
// test for "nothing cached".
std::vector<std::string> ReadFileList(const std::string& folder)
{
    std::vector<std::string> names;
    if (folder.empty() || !ReadEntryInfo(folder, nullptr, &names))
        names.clear();
    return names;
}

// The list is written even when there is no current cache; only the time stamp needs one.
void UpdateEntry(const std::string& folder, const std::vector<std::string>& names)
{
    WriteEntryInfoNow(folder, names);
    if (Cache* cache = CurrentCache())
        cache->TouchEntry(folder, GetCacheTimeNow());
}

void RemoveName(std::vector<std::string>& names, const std::string& name)
{
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
}
} // namespace

// The name is the decimal value of each hash byte run together, so bytes 7, 0, 255 begin it with
// "70255". Changing this format would leave existing folders unfound. The result is empty without
// a current cache, which every caller has to test before building a path.
std::string ProceduralMaterial::GetCacheFolder() const
{
    std::string name;
    for (uint8_t byte : m_Hash.bytes)
        name += Format("%d", byte);
    Cache* cache = CurrentCache();
    return cache ? cache->GetFilePath(name, true) : std::string();
}

// The "__info" list names the files by their names in the folder (the cache's reader accepts no
// path separators in it).
static std::string CacheFileName(const ProceduralTexture& texture)
{
    return Format("%u.cache", texture.GetPackageUID());
}

std::string ProceduralMaterial::GetCacheFilePath(const std::string& folder, const ProceduralTexture& texture) const
{
    return AppendPathName(folder, CacheFileName(texture));
}

bool ProceduralMaterial::ReadCacheFile(std::map<ProceduralTexture*, PKOutputRecord>& outputs,
                                       ProceduralTexture* texture, bool checkOnly)
{
    return ReadCacheFileIn(GetCacheFolder(), outputs, texture, checkOnly);
}

// With checkOnly the map is left alone and only the header and file length are examined. Otherwise
// success leaves an entry in the map whose pixel block the caller must pass on or free with
// FreeKitMemory.
bool ProceduralMaterial::ReadCacheFileIn(const std::string& folder,
                                         std::map<ProceduralTexture*, PKOutputRecord>& outputs,
                                         ProceduralTexture* texture, bool checkOnly)
{
    if (folder.empty() || !texture)
        return false;
    const std::string path = GetCacheFilePath(folder, *texture);
    File file;
    if (!file.Open(path, kReadPermission, kFileFlagSilent))
        return false;
    uint8_t header[kHeaderBytes];
    PKOutputRecord record;
    uint32_t size = 0;
    bool ok = file.Read(header, kHeaderBytes) == kHeaderBytes;
    if (ok)
    {
        DecodeRecord(header, record);
        std::memcpy(&size, header + kRecordBytes, 4);
        // N must be the stored shape's mip chain: the upload reads exactly that many bytes.
        ok = size != 0 && size == MipChainBytes(record, texture->GetChosenFormat());
    }
    // Comparing lengths proves the pixels are all there without reading them: N = 1000 needs a
    // file of exactly 1016 bytes. The sum is done in 64 bits so that a large N cannot wrap.
    if (ok && checkOnly)
        ok = static_cast<int64_t>(GetFileLength(path)) ==
             static_cast<int64_t>(size) + static_cast<int64_t>(kHeaderBytes);
    else if (ok)
    {
        // The block comes from the kit allocator because the code that later releases output
        // pixels uses FreeKitMemory.
        record.pixels = SubstanceSystem::AllocateKitMemory(size, 16);
        uint8_t beyond;
        // The file must end right after the N bytes: one more read finds nothing.
        ok = record.pixels && file.Read(record.pixels, size) == size && file.Read(&beyond, 1) == 0;
        // An entry may already hold pixels from an earlier read; they are released before the new
        // record overwrites the pointer.
        PKOutputRecord& slot = outputs[texture];
        SubstanceSystem::FreeKitMemory(slot.pixels);
        slot = record;
        // After a short read or a surplus byte the entry is removed again, so the map never offers
        // partly filled pixels.
        if (!ok)
        {
            SubstanceSystem::FreeKitMemory(slot.pixels);
            outputs.erase(texture);
        }
    }
    file.Close();
    return ok;
}

// True means the texture has a file to list, whether written now or kept from before. On false a
// partial file may remain, and SaveCachedOutputs deletes it.
bool ProceduralMaterial::WriteCacheFile(ProceduralTexture* texture, const PKOutputRecord& output)
{
    const std::string folder = GetCacheFolder();
    if (folder.empty() || !texture || !output.pixels)
        return false;
    const std::string path = GetCacheFilePath(folder, *texture);
    const int state = texture->GetUploadState();
    if (IsRegularFile(path) && (state == kProceduralUploadBaked || state == kProceduralUploadGenerated))
        return true;
    // The size comes from the same calculation that ReadCacheFileIn checks against, with the same
    // chosen format. If the two differed, each file would be rejected on the next load.
    const uint32_t size = MipChainBytes(output, texture->GetChosenFormat());
    Cache* cache = CurrentCache();
    if (size == 0 || !cache || !cache->FreeSpace(static_cast<uint64_t>(size) + kHeaderBytes))
        return false;
    File file;
    if (!file.Open(path, kWritePermission, kFileFlagSilent))
        return false;
    uint8_t header[kHeaderBytes];
    EncodeRecord(output, header);
    std::memcpy(header + kRecordBytes, &size, 4);
    const bool ok =
        file.Write(header, kRecordBytes) && file.Write(header + kRecordBytes, 4) && file.Write(output.pixels, size);
    file.Close();
    SetNoBackupFlag(path);
    return ok;
}

// The list only has to be non-empty; the answer comes from checking each resolved texture's own
// file. One missing or misfitting file makes it false, and null textures are skipped.
bool ProceduralMaterial::IsCachedDataAvailable()
{
    const std::string folder = GetCacheFolder();
    if (ReadFileList(folder).empty())
        return false;
    std::map<ProceduralTexture*, PKOutputRecord> unused;
    for (ProceduralTexture* texture : m_ResolvedTextures)
        if (texture && !ReadCacheFileIn(folder, unused, texture, true))
            return false;
    return true;
}

// True means every resolved texture was read. A partial hit returns false but still fills
// cachedUIDs: with three textures and one damaged file, two UIDs are added and GenerateOutputs
// asks the kit for the third alone.
bool ProceduralMaterial::LoadCachedOutputs(std::set<uint32_t>& cachedUIDs)
{
    // Once an input has changed, the stored pixels belong to other input values, so the flag rules
    // the files out.
    if ((m_LoadingBehavior != 4 && m_LoadingBehavior != 5) || HasFlag(kProceduralInputChangedUncached))
        return false;
    const std::string folder = GetCacheFolder();
    std::vector<std::string> names = ReadFileList(folder);
    if (names.empty())
        return false;
    std::map<ProceduralTexture*, PKOutputRecord> outputs;
    bool all = true;
    for (ProceduralTexture* texture : m_ResolvedTextures)
    {
        if (!texture)
            continue;
        if (ReadCacheFileIn(folder, outputs, texture, false))
            cachedUIDs.insert(texture->GetPackageUID());
        else
        {
            // Dropping both the file and its listed name lets SaveCachedOutputs write a fresh one
            // after the computation.
            DeleteFileOrDirectory(GetCacheFilePath(folder, *texture));
            RemoveName(names, CacheFileName(*texture));
            all = false;
        }
    }
    // The system receives whatever was read, even on a partial hit. Without a system nothing takes
    // the blocks, so they are freed here.
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->SetCurrentOutputs(outputs);
    else
        for (auto& output : outputs)
            SubstanceSystem::FreeKitMemory(output.second.pixels);
    if (names.empty())
    {
        DeleteFileOrDirectory(folder);
        return false;
    }
    UpdateEntry(folder, names);
    return all;
}

void ProceduralMaterial::SaveCachedOutputs(const std::map<ProceduralTexture*, PKOutputRecord>& outputs,
                                           const std::set<uint32_t>& cachedUIDs)
{
    // HasFlag is true if either bit is set, so files already written and changed inputs each stop
    // the save.
    if ((m_LoadingBehavior != 4 && m_LoadingBehavior != 5) ||
        HasFlag(kProceduralCacheWritten | kProceduralInputChangedUncached))
        return;
    const std::string folder = GetCacheFolder();
    if (folder.empty())
        return;
    std::vector<std::string> names = ReadFileList(folder);
    for (const auto& output : outputs)
    {
        ProceduralTexture* texture = output.first;
        // Outputs that were just read from the cache already have their files.
        if (!texture || cachedUIDs.count(texture->GetPackageUID()))
            continue;
        const std::string name = CacheFileName(*texture);
        if (WriteCacheFile(texture, output.second))
        {
            // A rewritten file may be listed already; the search keeps its name from appearing
            // twice.
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
        else
        {
            DeleteFileOrDirectory(GetCacheFilePath(folder, *texture));
            RemoveName(names, name);
        }
    }
    // This return comes before the flag is set, so a later computation may try again. Once at
    // least one file is listed, the flag stops further saves.
    if (names.empty())
    {
        DeleteFileOrDirectory(folder);
        return;
    }
    UpdateEntry(folder, names);
    SetFlags(kProceduralCacheWritten);
}
