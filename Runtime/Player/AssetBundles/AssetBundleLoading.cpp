/*
 * Makes bundles from three sources: bytes in memory, a web stream and an uncompressed file on
 * disk. Memory input is decoded into a stream and then goes the stream's way. The stream and file
 * ways check the inner file names, register each file with the persistent manager under its lock,
 * and end in GetOrCreateAssetBundleObject, which ties the stream or file list to the bundle
 * object. Registration has to come first, because that object is looked up through the manager by
 * the first file's name.
 */
#include "Runtime/Player/AssetBundles/AssetBundleLoading.h"

#include <cstring>
#include <set>
#include <vector>

#include "Runtime/Foundation/Files/File.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Streams/FileStream.h"
#include "Runtime/Foundation/Streams/WebStream.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Player/AssetBundles/UncompressedBundleHeader.h"

namespace
{
const char kNotABundle[] = "The norvo3d file is not a valid asset bundle.";
const char kWrongBuild[] =
    "The asset bundle '%s' can't be loaded because it was not built with the right version or build target.";
const uint32_t kCachedStreamOptions = 0x100;

// A text shorter than the prefix is simply unequal: compare clamps the length, so "CA" does not
// begin with "CAB".
bool BeginsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool NamesBundleFile(const std::string& name)
{
    return BeginsWith(name, "BuildPlayer-") || BeginsWith(name, "CustomAssetBundle") || BeginsWith(name, "CAB");
}

void UnregisterFiles(PersistentManager& manager, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        manager.UnloadStream(name);
}

// Parses the header the way the stream will, so bad bytes are refused before any thread starts.
bool CheckArchiveHeader(const void* bytes, uint32_t length)
{
    WebArchiveHeader header;
    const uint8_t* begin = static_cast<const uint8_t*>(bytes);
    const int result = WebStream::ParseHeader(header, begin, begin + length);
    if (result == kWebArchiveHeaderNeedsMoreData)
    {
        NORVO_ERROR("Asset bundle is incomplete");
        return false;
    }
    if (result != kWebArchiveHeaderComplete)
    {
        NORVO_ERROR("Error parsing asset bundle");
        return false;
    }
    return true;
}
} // namespace

AssetBundle* CreateAssetBundleFromMemoryImmediate(const void* bytes, uint32_t length, bool checkCompatibility)
{
    if (!bytes || length == 0 || !CheckArchiveHeader(bytes, length))
        return nullptr;
    WebStream* stream = new WebStream(std::string(), 0, 0);
    // Our own reference for the duration; the bundle takes one of its own.
    stream->Retain();
    stream->FeedDownloadedData(bytes, length, WebStream::kFeedLast);
    // CreateAssetBundleFromStream reads the stream's error state and file list, so decoding has to
    // be over first.
    stream->FinishDecoding();
    AssetBundle* bundle = CreateAssetBundleFromStream(stream, "<unknown>", checkCompatibility);
    stream->Release();
    return bundle;
}

AssetBundle* CreateAssetBundleFromStream(WebStream* stream, const std::string& bundleName, bool checkCompatibility)
{
    if (!stream || !stream->GetDecoder())
        return nullptr;
    // A stream that failed (a CRC mismatch, a broken archive) must not yield a bundle from
    // whatever it managed to list.
    if (stream->HasError())
    {
        NORVO_ERROR(stream->GetError().c_str());
        return nullptr;
    }
    FileStream* decoder = stream->GetDecoder();
    std::vector<ArchiveFileEntry> files;
    {
        // Copied under the decoder's mutex, so the rest works on a fixed list without holding it.
        Mutex::AutoLock lock(decoder->GetMutex());
        files = decoder->GetFiles();
    }
    // The stream remembers the bundle made from it. A second call returns that bundle instead of
    // failing below because its files are already loaded; an ID whose object is gone falls through
    // and loads anew.
    if (!files.empty() && stream->GetAssetBundleInstanceID() != 0)
        if (AssetBundle* existing = PPtr<AssetBundle>::FromInstanceID(stream->GetAssetBundleInstanceID()).Get())
            return existing;

    // A "BuildPlayer-" file may stand first or second, the other two prefixes only first: "x",
    // "BuildPlayer-a" is accepted, "x", "CAB-a" is not. The empty test must come first, as
    // files[0] is read after it.
    const bool accepted =
        !files.empty() && (BeginsWith(files[0].name, "BuildPlayer-") ||
                           (files.size() >= 2 && BeginsWith(files[1].name, "BuildPlayer-")) ||
                           BeginsWith(files[0].name, "CustomAssetBundle") || BeginsWith(files[0].name, "CAB"));
    if (!accepted)
    {
        NORVO_ERROR(kNotABundle);
        return nullptr;
    }

    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    // All names are tested before one is registered, so a clash leaves the manager as it was. The
    // lock spans both loops, which keeps test and registration together; it is not scoped, so each
    // early return must unlock by hand.
    for (const ArchiveFileEntry& entry : files)
    {
        if (manager.IsFileLoaded(entry.name))
        {
            manager.Unlock();
            NORVO_ERROR(Format("The asset bundle '%s' can't be loaded because another asset bundle with the same "
                               "files are already loaded",
                               bundleName.c_str())
                            .c_str());
            return nullptr;
        }
    }
    std::vector<std::string> registered;
    for (const ArchiveFileEntry& entry : files)
    {
        if (!manager.LoadMemoryBlockStream(entry.name, reinterpret_cast<uint8_t* const*>(entry.blocks), entry.start,
                                           entry.end))
        {
            // Leave nothing half-registered, so a later attempt can succeed.
            UnregisterFiles(manager, registered);
            manager.Unlock();
            NORVO_ERROR(Format(kWrongBuild, bundleName.c_str()).c_str());
            return nullptr;
        }
        registered.push_back(entry.name);
    }
    manager.Unlock();
    return GetOrCreateAssetBundleObject(bundleName, files[0].name, nullptr, stream, checkCompatibility);
}

AssetBundle* CreateAssetBundleFromFile(const std::string& path)
{
    File file;
    if (!file.Open(path, kReadPermission, kFileFlagSilent | kFileFlagRegularOnly))
        return nullptr;
    // Owned by this function until the last call: each failure on the way frees the list, then
    // GetOrCreateAssetBundleObject takes it over, even if that call fails.
    AssetBundleFileList* files = NORVO_NEW(AssetBundleFileList, kMemFile);
    const UncompressedBundleHeaderResult result = ReadUncompressedBundleHeader(file, *files);
    file.Close();
    if (result != kUncompressedBundleHeaderOk)
    {
        NORVO_DELETE(files, kMemFile);
        return nullptr;
    }
    if (files->empty() || !NamesBundleFile((*files)[0].name))
    {
        NORVO_DELETE(files, kMemFile);
        NORVO_ERROR(kNotABundle);
        return nullptr;
    }

    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    for (const AssetBundleFileEntry& entry : *files)
    {
        if (manager.IsFileLoaded(entry.name))
        {
            manager.Unlock();
            NORVO_DELETE(files, kMemFile);
            NORVO_ERROR(Format("The asset bundle '%s' can't be loaded because another asset bundle with the same "
                               "files are already loaded.",
                               path.c_str())
                            .c_str());
            return nullptr;
        }
    }
    std::vector<std::string> registered;
    for (const AssetBundleFileEntry& entry : *files)
    {
        // Each inner file is given as the bundle's path plus its offset, not through the handle
        // closed above.
        if (!manager.LoadCachedStream(entry.name, path, kCachedStreamOptions, entry.offset))
        {
            UnregisterFiles(manager, registered);
            manager.Unlock();
            NORVO_DELETE(files, kMemFile);
            NORVO_ERROR(Format(kWrongBuild, path.c_str()).c_str());
            return nullptr;
        }
        registered.push_back(entry.name);
    }
    manager.Unlock();
    // Copied because the list may be freed inside the call, which would leave a reference into it
    // dangling.
    const std::string firstName = (*files)[0].name;
    return GetOrCreateAssetBundleObject(path, firstName, files, nullptr, true);
}

// Finds the bundle object in the registered files or makes a blank one, attaches its source, then
// checks it. Takes ownership of files, while the stream only gains a reference; whichever source
// was not used is null.
AssetBundle* GetOrCreateAssetBundleObject(const std::string& bundleName, const std::string& firstFileName,
                                          AssetBundleFileList* files, WebStream* stream, bool checkCompatibility)
{
    PersistentManager& manager = GetPersistentManager();
    int instanceID = 0;
    // The bundle object is looked for under file ID 1, then 2, of the first file; if neither has
    // this class, the ID stays 0.
    if (manager.GetClassIDFromPathAndFileID(firstFileName, 1) == AssetBundle::kClassID)
        instanceID = manager.GetInstanceIDFromPathAndFileID(firstFileName, 1);
    else if (manager.GetClassIDFromPathAndFileID(firstFileName, 2) == AssetBundle::kClassID)
        instanceID = manager.GetInstanceIDFromPathAndFileID(firstFileName, 2);

    AssetBundle* bundle = nullptr;
    if (Object* object = PPtr<Object>::FromInstanceID(instanceID).Get())
        if (Object::IsDerivedFromClassID(object->GetClassID(), AssetBundle::kClassID))
            bundle = static_cast<AssetBundle*>(object);
    if (!bundle)
    {
        bundle =
            static_cast<AssetBundle*>(Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        if (!bundle)
        {
            NORVO_DELETE(files, kMemFile);
            return nullptr;
        }
        bundle->ResetToDefaults();
        bundle->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Marks an object that came from no file. With the check on, CheckCompatibility refuses it
        // for this 0; with it off, the caller gets a bundle without assets.
        bundle->m_RuntimeCompatibility = 0;
    }

    // Attached before the check, so that the unload on failure also finds the list.
    bundle->SetFileList(files);
    if (stream)
    {
        bundle->SetSourceStream(stream);
        // Lets CreateAssetBundleFromStream find this bundle when the same stream comes again.
        stream->SetAssetBundleInstanceID(bundle->GetInstanceID());
    }

    if (checkCompatibility)
    {
        std::string error;
        if (!bundle->CheckCompatibility(bundleName, error))
        {
            NORVO_ERROR(error.c_str());
            UnloadAssetBundle(bundle, true);
            return nullptr;
        }
    }
    return bundle;
}
