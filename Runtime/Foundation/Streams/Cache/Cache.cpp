/*
 * Tracks the entry folders of one cache on disk and deletes old ones to make room. SetFolder
 * starts a thread that feeds each subfolder to AddEntry, while other threads may call the same
 * methods; m_Mutex guards the index and the byte count. The index is sorted by last use, so
 * eviction and the folder info both start from its first element. m_IndexReady tells callers that
 * the scan is over and also tells the scan to stop.
 */
#include "Runtime/Foundation/Streams/Cache/Cache.h"

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Streams/Cache/CacheInfoFiles.h"
#include "Runtime/Foundation/Streams/Cache/CachePaths.h"
#include "Runtime/Foundation/Streams/Sha1.h"

#include <climits>
#include <cstdlib>

namespace
{
int VersionFromFolderName(const std::string& folder)
{
    const std::string name = GetLastPathComponent(folder);
    const size_t at = name.rfind('@');
    return at == std::string::npos ? 0 : atoi(name.c_str() + at + 1);
}
} // namespace

Cache::Cache() : m_ExpiresAt(INT_MAX)
{
    m_Cleaner.SetName("NorvoCacheCleaner");
}

Cache::~Cache()
{
    StopCleaner();
}

// Setting the flag makes RunCleaner return at its next entry, which leaves the index partial. The
// caller must not hold m_Mutex, since the cleaner may need it to finish and the wait would never
// end.
void Cache::StopCleaner()
{
    m_IndexReady.store(true, std::memory_order_release);
    m_Cleaner.WaitForExit(true);
}

std::string Cache::GetFilePath(const std::string& name, bool create) const
{
    return GetCachePath(AppendPathName(m_Name, name), create);
}

std::string Cache::GetEntryName(const std::string& url, int version)
{
    // The whole URL is the key: two downloads that only share a file name must not share an entry.
    std::string text = url;
    if (version != 0)
        text += Format("@%d", version);
    return ComputeSha1Hex(text.data(), text.size());
}

void Cache::SetFolder(const std::string& name, bool startCleaner)
{
    // The cleaner reads m_Name without a lock, so it must have ended before the name changes.
    StopCleaner();
    m_Name = name;
    // This default holds only if the folder has no readable info; otherwise the stored expiry
    // replaces it.
    m_ExpiresAt.store(GetCacheTimeNow() + m_ExpirationDelay.load());
    uint64_t expiry = 0, oldest = 0;
    if (ReadFolderInfo(GetCachePath(m_Name, false), expiry, oldest))
        m_ExpiresAt.store((int)expiry);
    if (!startCleaner)
    {
        m_IndexReady.store(true, std::memory_order_release);
        return;
    }
    {
        Mutex::AutoLock lock(m_Mutex);
        // Must be false before the thread runs, or RunCleaner would take it for a stop signal and
        // return at the first entry.
        m_IndexReady.store(false, std::memory_order_release);
        m_UsedBytes = 0;
        m_Index.clear();
    }
    m_Cleaner.Run(CleanerEntry, this);
}

void* Cache::CleanerEntry(void* cache)
{
    static_cast<Cache*>(cache)->RunCleaner();
    return nullptr;
}

// Folders are listed and measured without the lock, and AddEntry locks for each one, so downloads
// can work on the index in between.
void Cache::RunCleaner()
{
    std::set<std::string> contents;
    GetFolderContents(GetCachePath(m_Name, false), contents);
    for (const std::string& path : contents)
    {
        if (IsIndexReady() || m_Cleaner.IsQuitSignaled())
            return;
        if (IsDirectory(path))
            AddEntry(path, (uint32_t)GetFolderSize(path));
    }
    // The info is written before the flag is raised, so whoever sees a finished scan also finds
    // its info written. WriteFolderInfo locks again, which needs the recursive mutex.
    Mutex::AutoLock lock(m_Mutex);
    WriteFolderInfo(false);
    m_IndexReady.store(true, std::memory_order_release);
}

void Cache::WriteFolderInfo(bool updateExpiry)
{
    Mutex::AutoLock lock(m_Mutex);
    const std::string folder = GetCachePath(m_Name, false);
    if (folder.empty() || !IsDirectory(folder))
        return;
    if (updateExpiry)
        m_ExpiresAt.store(GetCacheTimeNow() + m_ExpirationDelay.load());
    // The step through uint32_t stops a negative int from filling the upper 32 bits of the stored
    // value.
    const uint64_t oldest = m_Index.empty() ? 0 : (uint64_t)(uint32_t)m_Index.begin()->lastUse;
    WriteFolderInfoFile(folder, (uint64_t)(uint32_t)m_ExpiresAt.load(), oldest);
}

// The caller holds m_Mutex. The search is linear because the index is sorted by time, not by path.
bool Cache::EraseEntryLocked(const std::string& folder)
{
    for (Index::iterator it = m_Index.begin(); it != m_Index.end(); ++it)
    {
        if (it->path == folder)
        {
            m_UsedBytes -= it->size;
            m_Index.erase(it);
            return true;
        }
    }
    return false;
}

void Cache::AddEntry(const std::string& folder, uint32_t size)
{
    // An entry without readable info gets time 0: it is not expired here, but it sorts first and
    // is evicted first.
    int time = 0;
    if (!ReadEntryInfo(folder, &time, nullptr))
        time = 0;
    // With the time at 1000000 and a delay of 3600, an entry last used at 996399 is deleted and
    // one at 996400 stays.
    if (time > 0 && time < GetCacheTimeNow() - m_ExpirationDelay.load())
    {
        DeleteFileOrDirectory(folder);
        return;
    }
    Mutex::AutoLock lock(m_Mutex);
    // A replaced entry, or one the scan and a download both found, is counted once.
    EraseEntryLocked(folder);
    m_UsedBytes += size;
    m_Index.insert(CacheEntry{folder, size, VersionFromFolderName(folder), time});
}

void Cache::TouchEntry(const std::string& folder, int time)
{
    Mutex::AutoLock lock(m_Mutex);
    for (Index::iterator it = m_Index.begin(); it != m_Index.end(); ++it)
    {
        if (it->path == folder)
        {
            // Elements of a set cannot be changed in place, as lastUse decides their position, so
            // a changed copy is inserted. An unknown path changes nothing.
            CacheEntry entry = *it;
            entry.lastUse = time;
            m_Index.erase(it);
            m_Index.insert(entry);
            return;
        }
    }
}

void Cache::RemoveEntry(const std::string& folder)
{
    Mutex::AutoLock lock(m_Mutex);
    EraseEntryLocked(folder);
}

// With a maximum of 100, 90 used and 30 wanted, dropping an oldest entry of 25 leaves 35 free and
// ends the loop. Asking for more than the maximum evicts all it can and still returns false.
bool Cache::FreeSpace(uint64_t bytes)
{
    Mutex::AutoLock lock(m_Mutex);
    Index::iterator it = m_Index.begin();
    while (it != m_Index.end() && GetFreeSpace() < (int64_t)bytes)
    {
        // Taken first, because erasing invalidates the iterator.
        Index::iterator next = std::next(it);
        // A folder that has already gone is just dropped from the index. One that is locked or
        // cannot be deleted stays counted, and the loop moves on to the next.
        if (!IsDirectory(it->path) || (!IsPathLocked(it->path) && DeleteFileOrDirectory(it->path)))
        {
            m_UsedBytes -= it->size;
            m_Index.erase(it);
        }
        it = next;
    }
    return GetFreeSpace() >= (int64_t)bytes;
}

int64_t Cache::GetFreeSpace() const
{
    Mutex::AutoLock lock(m_Mutex);
    // The unsigned difference wraps and the cast makes it negative: 100 - 130 gives -30.
    return (int64_t)(m_MaximumBytes - m_UsedBytes);
}

void Cache::SetExpirationDelay(int seconds)
{
    if (seconds > kMaxExpirationDelay)
    {
        NORVO_ERROR(Format("Cache expiration may not be higher then %d", (int)kMaxExpirationDelay));
        seconds = kMaxExpirationDelay;
    }
    // Stored first, because WriteFolderInfo computes the new expiry from it. Without a cache
    // folder that call returns early and m_ExpiresAt keeps its value.
    m_ExpirationDelay.store(seconds);
    WriteFolderInfo(true);
}

// Evicts nothing by itself; a lower limit takes effect at the next FreeSpace.
void Cache::SetMaximumSpace(uint64_t bytes)
{
    Mutex::AutoLock lock(m_Mutex);
    m_MaximumBytes = bytes;
}

uint64_t Cache::GetMaximumSpace() const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_MaximumBytes;
}

uint64_t Cache::GetUsedSpace() const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_UsedBytes;
}

bool Cache::Clean()
{
    // Done before locking, as StopCleaner requires.
    if (!IsIndexReady())
        StopCleaner();
    Mutex::AutoLock lock(m_Mutex);
    const bool cleaned = DeleteCacheFolderIfUnused(m_Name);
    // If the folder was in use, the index and byte count stay as they are.
    if (cleaned)
    {
        m_UsedBytes = 0;
        m_Index.clear();
    }
    return cleaned;
}

std::vector<CacheEntry> Cache::GetEntries() const
{
    Mutex::AutoLock lock(m_Mutex);
    return std::vector<CacheEntry>(m_Index.begin(), m_Index.end());
}
