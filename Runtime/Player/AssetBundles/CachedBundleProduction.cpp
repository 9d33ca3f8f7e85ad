/*
 * Supplies the bundle object for a cache load: the hook runs on the loading thread once the
 * entry's files are registered, prefers a stored AssetBundle over a new one, and leaves waking it
 * to IntegrateMainThread.
 */
#include "Runtime/Player/AssetBundles/CachedBundleProduction.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "Runtime/Player/Caching/AsyncCachedNorvoWebStream.h"

namespace
{
// Loading thread, persistent manager unlocked; the main thread's integration wakes the object (and
// gives a bundle made here its instance id).
Object* ProduceCachedBundle(const std::string& firstFile, int, const std::vector<std::string>& names)
{
    PersistentManager& manager = GetPersistentManager();
    AssetBundle* bundle = nullptr;
    for (int pathID : {1, 2})
    {
        if (manager.GetClassIDFromPathAndFileID(firstFile, pathID) != AssetBundle::kClassID)
            continue;
        int instanceID = manager.GetInstanceIDFromPathAndFileID(firstFile, pathID);
        bundle = dynamic_cast<AssetBundle*>(manager.ReadObjectThreaded(instanceID));
        break;
    }
    // Also reached when a matching object was found but could not be read as an AssetBundle; the
    // other path id is not tried then.
    if (!bundle)
    {
        // Instance id 0 is what IntegrateMainThread tests to recognise a bundle made here.
        bundle = static_cast<AssetBundle*>(
            Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectFromNonMainThread));
        if (!bundle)
            return nullptr;
        bundle->ResetToDefaults();
        bundle->m_RuntimeCompatibility = 0;
    }
    // UnloadAssetBundle takes the names of the files to close from this record.
    auto* record = NORVO_NEW(CachedAssetBundleRecord, kMemFile);
    record->filePaths = names;
    bundle->SetCachedRecord(record);
    return bundle;
}

const CachedBundleHooks kCachedBundleHooks = {&ProduceCachedBundle};
} // namespace

void InstallCachingBundleHooks()
{
    SetCachedBundleHooks(&kCachedBundleHooks);
}
