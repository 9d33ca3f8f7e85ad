#pragma once
// The asynchronous load of an archive held in memory. Construction (main thread) parses the header
// and, when it is sound, starts decoding; the loading thread's work step waits for the decoding to
// finish; main-thread integration makes the bundle. The result is published before the done flag.
// A request whose header was refused is done at once and needs no loading thread.
#include <atomic>
#include <cstdint>

#include "Runtime/Player/Loading/PreloadManagerOperation.h"

class AssetBundle;
class WebStream;

class AssetBundleCreateRequest : public PreloadManagerOperation
{
  public:
    // The bytes are copied before the constructor returns.
    AssetBundleCreateRequest(const void* bytes, uint32_t length);

    bool IsDone() override { return m_Done.load(std::memory_order_acquire); }
    // Main thread.
    float GetProgress() override;
    int GetPriority() override { return m_Priority.load(); }
    void SetPriority(int priority) override { m_Priority.store(priority); }

    // False when the request finished at construction; otherwise the loading thread must run
    // Perform and the main thread IntegrateMainThread.
    bool NeedsLoadingThread() const { return m_Stream != nullptr; }
    // Loading thread: waits until the archive is decoded.
    void Perform() override;
    bool IsReadyToIntegrate() override { return true; }
    // Main thread, after Perform.
    void IntegrateMainThread() override;

    // Null while nothing was made (or after it was unloaded).
    AssetBundle* GetAssetBundle() const;
    // Matters only before integration.
    void DisableCompatibilityChecks() { m_EnableCompatibilityChecks.store(false); }

  protected:
    ~AssetBundleCreateRequest() override;

  private:
    void Finish(int bundleID);

    WebStream* m_Stream = nullptr; // one reference, released by the destructor
    std::atomic<int> m_AssetBundle{0};
    std::atomic<bool> m_EnableCompatibilityChecks{true};
    std::atomic<int> m_Priority{0};
    std::atomic<float> m_Progress{0};
    std::atomic<bool> m_Done{false};
};
