#pragma once
// One cache folder of downloaded archives: an index of its entry folders ordered by last use,
// used bytes against a maximum, least-recently-used eviction and expiry. A cleaner thread scans
// the folder after SetFolder while downloads add, touch and evict entries; the index, used bytes
// and the folder info file change only under GetMutex() (recursive).
#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Foundation/Threads/Thread.h"

struct CacheEntry
{
    std::string path; // the entry folder's full path
    uint32_t size;    // bytes
    int version;      // from the folder name after its last "@", 0 without one
    int lastUse;      // seconds since the epoch
};

class Cache
{
  public:
    enum : int
    {
        kMaxExpirationDelay = 12960000, // 150 days, in seconds
    };

    Cache();
    // Stops the cleaner and waits for it.
    ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    void SetFolder(const std::string& name, bool startCleaner);
    const std::string& GetName() const { return m_Name; }
    // GetCachePath of the cache's name joined with the given name.
    std::string GetFilePath(const std::string& name, bool create) const;
    // 40 hex characters: SHA-1 of the whole URL, with "@<version>" appended when the version is not 0.
    static std::string GetEntryName(const std::string& url, int version);

    // Writes nothing when the cache folder does not exist.
    void WriteFolderInfo(bool updateExpiry);
    // Indexes an entry folder (replacing an index entry of the same path), or deletes it when expired.
    void AddEntry(const std::string& folder, uint32_t size);
    void TouchEntry(const std::string& folder, int time);
    // Drops an entry folder from the index (after its folder was replaced or deleted).
    void RemoveEntry(const std::string& folder);
    // Evicts least recently used entries that are not in use until `bytes` are free.
    bool FreeSpace(uint64_t bytes);
    // Maximum minus used; negative when the cache is over its limit.
    int64_t GetFreeSpace() const;

    void SetExpirationDelay(int seconds);
    int GetExpirationDelay() const { return m_ExpirationDelay.load(); }
    int GetExpiresAt() const { return m_ExpiresAt.load(); }
    void SetMaximumSpace(uint64_t bytes);
    uint64_t GetMaximumSpace() const;
    uint64_t GetUsedSpace() const;

    // Stops the cleaner, then deletes the folder with everything in it unless it is in use.
    bool Clean();

    bool IsIndexReady() const { return m_IndexReady.load(std::memory_order_acquire); }
    // A copy of the index, oldest first.
    std::vector<CacheEntry> GetEntries() const;
    Mutex& GetMutex() const { return m_Mutex; }

  private:
    struct OlderFirst
    {
        bool operator()(const CacheEntry& a, const CacheEntry& b) const { return a.lastUse < b.lastUse; }
    };
    typedef std::multiset<CacheEntry, OlderFirst> Index;

    static void* CleanerEntry(void* cache);
    void RunCleaner();
    void StopCleaner();
    bool EraseEntryLocked(const std::string& folder);

    std::string m_Name;
    std::atomic<int> m_ExpiresAt;
    uint64_t m_UsedBytes = 0;
    uint64_t m_MaximumBytes = 0;
    std::atomic<int> m_ExpirationDelay{kMaxExpirationDelay};
    Thread m_Cleaner;
    mutable Mutex m_Mutex;
    std::atomic<bool> m_IndexReady{true};
    Index m_Index;
};
