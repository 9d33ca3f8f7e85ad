#pragma once
// Loads a bundle from the download cache: Perform runs on the loading thread (finds the entry,
// refreshes its use time, checks the CRC, registers its files with the persistent manager);
// IntegrateMainThread completes it on the main thread. The operation completes with its error set
// when any step fails.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Player/Loading/PreloadManagerOperation.h"

class Object;

// Bundle objects live above this library; whoever provides them installs these at start-up.
struct CachedBundleHooks
{
    // Loading thread, persistent manager unlocked, after every listed file was registered: finds
    // the bundle object in the first file (or creates one) and attaches the cached-files record
    // (version and names). Null when there is none.
    Object* (*produceBundle)(const std::string& firstFile, int version, const std::vector<std::string>& names);
};
void SetCachedBundleHooks(const CachedBundleHooks* hooks);
const CachedBundleHooks* GetCachedBundleHooks();

class AsyncCachedNorvoWebStream : public PreloadManagerOperation
{
  public:
    AsyncCachedNorvoWebStream(const std::string& url, int version, uint32_t expectedCrc);

    bool IsDone() override { return m_Done.load(std::memory_order_acquire); }
    float GetProgress() override { return m_Progress.load(std::memory_order_acquire); }
    int GetPriority() override { return m_Priority.load(); }
    void SetPriority(int priority) override { m_Priority.store(priority); }

    // Loading thread.
    void Perform() override;
    // Main thread, after Perform.
    void IntegrateMainThread() override;
    bool IsReadyToIntegrate() override { return true; }

    // Read after IsDone.
    const std::string& GetError() const { return m_Error; }
    bool HasNameConflict() const { return m_NameConflict; }
    int GetBundleInstanceID() const { return m_ResultInstanceID; }

  protected:
    ~AsyncCachedNorvoWebStream() override;

  private:
    void LoadFromCache();

    std::atomic<int> m_Priority{0};
    std::atomic<bool> m_Done{false};
    std::atomic<float> m_Progress{0.0f};
    int m_ResultInstanceID = 0;
    Object* m_LoadedBundle = nullptr;
    std::string m_Url;
    std::string m_Error;
    int m_Version;
    uint32_t m_ExpectedCrc;
    bool m_NameConflict = false;
};
