#pragma once
// The process-wide owner of the current download cache ("Shared" in "NorvoCache" by default).
// Created on first use (GetCachingManager), which also clears stale temp folders; while it exists,
// web streams write downloads with a cache URL straight into the current cache. Any thread; the
// current cache is swapped under the manager's mutex and shared with running downloads, so a
// replaced cache stays alive until the last download into it has ended.
#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Foundation/Threads/Mutex.h"

class Cache;
class AsyncCachedNorvoWebStream;

class CachingManager
{
  public:
    CachingManager();
    ~CachingManager();
    CachingManager(const CachingManager&) = delete;
    CachingManager& operator=(const CachingManager&) = delete;

    // Destroys the current cache, then makes and scans the named one (maximum in bytes).
    void CreateCache(const std::string& name, uint64_t maximumBytes);
    // Valid until the next CreateCache; downloads hold AcquireCurrentCache instead.
    Cache* GetCurrentCache();
    std::shared_ptr<Cache> AcquireCurrentCache();
    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

    // Deletes the named cache folder unless something in it is in use.
    static bool CleanNamedCache(const std::string& name);
    bool IsVersionCached(const std::string& url, int version);
    bool MarkAsUsed(const std::string& url, int version);
    void SetNoBackupFlag(const std::string& url, int version);
    void ResetNoBackupFlag(const std::string& url, int version);

    // Queued with the loading thread; the caller owns the one reference it returns.
    AsyncCachedNorvoWebStream* LoadCachedBundleAsync(const std::string& url, int version, uint32_t expectedCrc);

  private:
    std::string GetEntryFolder(const std::string& url, int version);
    void ApplyNoBackupFlag(const std::string& url, int version, bool set);

    Mutex m_Mutex;
    std::shared_ptr<Cache> m_Current;
    bool m_Enabled = false;
};

CachingManager& GetCachingManager();
// Destroys the manager (tests, shutdown); the next GetCachingManager makes a new one.
void DestroyCachingManager();
bool CachingManagerExists();
// Hands web streams the disk-cache decoders; part of InstallPlayerServices. They answer null (decode
// in memory) while no manager exists.
void InstallCachingServices();
