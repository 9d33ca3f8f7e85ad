/*
 * Reads the folders under the cache root into Cache objects and keeps the result in one static
 * slot. GetCacheList fills the slot on its first call and ClearCacheList empties it. Flag and list
 * share no lock, so callers must stay on one thread.
 */
#include "Runtime/Player/Caching/CacheList.h"

#include <set>
#include <string>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Streams/Cache/Cache.h"
#include "Runtime/Foundation/Streams/Cache/CachePaths.h"

namespace
{
struct CacheListSlot
{
    // Kept apart from the list because an empty list is also a finished result, for instance when
    // the root folder does not exist.
    bool built = false;
    CacheList list;
};

CacheListSlot& Slot()
{
    static CacheListSlot slot;
    return slot;
}
} // namespace

void BuildCacheList(CacheList& list, bool scan)
{
    list.clear();
    const std::string root = GetCachePath("", false);
    std::set<std::string> contents;
    if (!IsDirectory(root) || !GetFolderContents(root, contents))
        return;
    for (const std::string& path : contents)
    {
        std::string name = GetLastPathComponent(path);
        if (!IsDirectory(path) || name == "Temp")
            continue;
        std::unique_ptr<Cache> cache(new Cache());
        cache->SetFolder(name, scan);
        if (cache->GetExpiresAt() < GetCacheTimeNow())
        {
            // The Cache object for this folder goes first, so none is attached to the folder while
            // it is deleted.
            cache.reset();
            DeleteFileOrDirectoryRecursive(path);
            continue;
        }
        list.push_back(std::move(cache));
    }
}

const CacheList& GetCacheList()
{
    CacheListSlot& slot = Slot();
    if (!slot.built)
    {
        BuildCacheList(slot.list, true);
        slot.built = true;
    }
    return slot.list;
}

void ClearCacheList()
{
    // Assigning a fresh slot destroys the Cache objects too, so pointers taken from the old list
    // end here.
    Slot() = CacheListSlot();
}
