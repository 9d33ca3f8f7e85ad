#include <set>
#include <string>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Streams/FileStream.h"
#include "Runtime/Foundation/Streams/WebStream.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Player/AssetBundles/AssetBundleLoading.h"
#include "Runtime/Player/Loading/PreloadManager.h"

namespace
{
// The bundle's serialized files, from whichever of its three sources it has.
bool CollectBundleFiles(AssetBundle& bundle, std::vector<std::string>& names)
{
    WebStream* stream = bundle.GetSourceStream();
    FileStream* decoder = stream ? stream->GetDecoder() : nullptr;
    if (decoder && (decoder->GetStreamKind() == kFileStreamCompressedMemory ||
                    decoder->GetStreamKind() == kFileStreamUncompressedMemory))
    {
        Mutex::AutoLock lock(decoder->GetMutex());
        for (const ArchiveFileEntry& entry : decoder->GetFiles())
            names.push_back(entry.name);
        return true;
    }
    if (CachedAssetBundleRecord* record = bundle.GetCachedRecord())
    {
        names = record->filePaths;
        return true;
    }
    if (AssetBundleFileList* files = bundle.GetFileList())
    {
        for (const AssetBundleFileEntry& entry : *files)
            names.push_back(entry.name);
        return true;
    }
    return false;
}
} // namespace

namespace
{
void UnloadAssetBundleFiles(AssetBundle* bundle, bool unloadAllLoadedObjects)
{
    std::vector<std::string> names;
    if (!CollectBundleFiles(*bundle, names))
    {
        NORVO_ERROR("Resource file has already been unloaded.");
        return;
    }
    const int bundleID = bundle->GetInstanceID();
    PersistentManager& manager = GetPersistentManager();
    for (const std::string& name : names)
    {
        std::set<int> loaded;
        manager.GetLoadedInstanceIDsAtPath(name, &loaded);
        for (int instanceID : loaded)
        {
            if (instanceID == bundleID)
                continue;
            if (unloadAllLoadedObjects)
                DestroyObjectFromInstanceID(instanceID);
            else
                // Detached: the object lives on as a run-time object; its file keeps its data.
                manager.MakeObjectUnpersistent(instanceID, 0);
        }
    }
    // The file list outlives the object: the files are closed after it is gone.
    AssetBundleFileList* files = bundle->TakeFileList();
    DestroyObjectFromInstanceID(bundleID);
    for (const std::string& name : names)
        manager.UnloadStream(name);
    NORVO_DELETE(files, kMemFile);
}
} // namespace

void UnloadAssetBundle(AssetBundle* bundle, bool unloadAllLoadedObjects)
{
    if (!bundle)
        return;
    // The loading thread must not read from the files while they are released. Waiting for it
    // integrates finished work (an unused-asset collection, completion callbacks that run scripts),
    // which may destroy the bundle: it is looked up again by id afterwards.
    const int bundleID = bundle->GetInstanceID();
    PreloadManager* preload = GetPreloadManagerPtr();
    if (preload)
        preload->LockLoading();
    Object* stillLoaded = Object::IDToPointer(bundleID);
    if (stillLoaded && stillLoaded->GetClassID() == AssetBundle::kClassID)
        UnloadAssetBundleFiles(static_cast<AssetBundle*>(stillLoaded), unloadAllLoadedObjects);
    if (preload)
        preload->UnlockLoading();
}
