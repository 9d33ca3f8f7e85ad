/*
 * Brings a cached bundle back in two steps. Perform finds the entry on disk, checks it and
 * registers its files, then has the installed hook produce the bundle object. IntegrateMainThread
 * then finishes that object on the main thread and publishes its id. Failures leave a text in
 * m_Error and still pass through integration, so a waiting caller sees the operation finish.
 */
#include "Runtime/Player/Caching/AsyncCachedNorvoWebStream.h"

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Streams/Cache/Cache.h"
#include "Runtime/Foundation/Streams/Cache/CacheInfoFiles.h"
#include "Runtime/Foundation/Streams/Cache/CachePaths.h"
#include "Runtime/Foundation/Streams/UrlForLog.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Player/Caching/CachingManager.h"

#include <memory>

namespace
{
std::atomic<const CachedBundleHooks*> s_CachedBundleHooks{nullptr};
}

void SetCachedBundleHooks(const CachedBundleHooks* hooks)
{
    // Stores the pointer, not a copy, so the hooks must outlive every load. Release here pairs
    // with the acquire on reading, which makes the hooks' contents visible to the loading thread.
    s_CachedBundleHooks.store(hooks, std::memory_order_release);
}

const CachedBundleHooks* GetCachedBundleHooks()
{
    return s_CachedBundleHooks.load(std::memory_order_acquire);
}

AsyncCachedNorvoWebStream::AsyncCachedNorvoWebStream(const std::string& url, int version, uint32_t expectedCrc)
    : m_Url(url), m_Version(version), m_ExpectedCrc(expectedCrc)
{
}

AsyncCachedNorvoWebStream::~AsyncCachedNorvoWebStream() = default;

void AsyncCachedNorvoWebStream::Perform()
{
    LoadFromCache();
    // Progress reaches 1 even after a failure, and before IsDone answers true; only integration
    // sets the done flag.
    m_Progress.store(1.0f, std::memory_order_release);
}

void AsyncCachedNorvoWebStream::LoadFromCache()
{
    // The shared pointer keeps this cache object alive for the whole load.
    std::shared_ptr<Cache> cache = GetCachingManager().AcquireCurrentCache();
    const std::string folder = cache ? cache->GetFilePath(Cache::GetEntryName(m_Url, m_Version), false) : "";
    if (folder.empty() || !IsDirectory(folder))
    {
        m_Error = "Cannot find cache folder for " + UrlForLog(m_Url);
        return;
    }
    std::vector<std::string> names;
    if (!ReadEntryInfo(folder, nullptr, &names))
    {
        m_Error = "Could not read __info file.";
        return;
    }
    const int now = GetCacheTimeNow();
    // The use time is refreshed both in the entry's info file and in the cache object.
    WriteEntryInfo(folder, names, now);
    cache->TouchEntry(folder, now);

    // An expected CRC of 0 means no check. On a mismatch the entry is removed from disk and from
    // the cache before any of its files is registered.
    if (m_ExpectedCrc != 0)
    {
        const uint32_t crc = ComputeCachedFilesCrc(folder, names);
        if (crc != m_ExpectedCrc)
        {
            DeleteFileOrDirectory(folder);
            cache->RemoveEntry(folder);
            m_Error = Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load cached "
                             "AssetBundle",
                             m_ExpectedCrc, crc);
            return;
        }
    }

    PersistentManager* manager = GetPersistentManagerPtr();
    if (!manager)
    {
        m_Error = "Cannot load cached AssetBundle.";
        return;
    }
    // Held across the test and the registration, so no other thread can take the same name in
    // between. It is released before the hook, which calls the manager itself.
    manager->Lock();
    for (const std::string& name : names)
    {
        if (manager->IsFileLoaded(name))
        {
            manager->Unlock();
            m_Error = "Cannot load cached AssetBundle. A file of the same name is already loaded from another "
                      "AssetBundle.";
            m_NameConflict = true;
            return;
        }
        if (!manager->LoadExternalStream(name, AppendPathName(folder, name)))
        {
            manager->Unlock();
            m_Error = "Cannot load cached AssetBundle.";
            return;
        }
    }
    manager->Unlock();

    if (const CachedBundleHooks* hooks = s_CachedBundleHooks.load(std::memory_order_acquire))
        if (hooks->produceBundle)
            m_LoadedBundle = hooks->produceBundle(names.front(), m_Version, names);
}

void AsyncCachedNorvoWebStream::IntegrateMainThread()
{
    // Objects read on the loading thread are integrated first, before the bundle's id is examined.
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->IntegrateAllThreadedObjects();
    if (m_LoadedBundle)
    {
        // A bundle read from its file already has an id; one made by the hook has 0 and gets its
        // id before it is woken.
        if (m_LoadedBundle->GetInstanceID() == 0)
        {
            Object::AssignNewInstanceID(m_LoadedBundle);
            // A bundle made on the loading thread is woken as a load on the main thread.
            m_LoadedBundle->AwakeFromLoad(kDidLoadFromDisk);
        }
        m_ResultInstanceID = m_LoadedBundle->GetInstanceID();
        m_LoadedBundle = nullptr;
    }
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // Set last: a reader that sees true through IsDone also sees the error, the conflict flag and
    // the bundle id.
    m_Done.store(true, std::memory_order_release);
}
