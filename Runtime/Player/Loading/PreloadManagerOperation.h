#pragma once
// A load request run by the preload manager: Perform on the loading thread, then, when
// IsReadyToIntegrate, IntegrateMainThread on the main thread while the loading thread waits. Progress and
// the done flag are written by one thread at a time, progress first, and read from any thread.
#include <atomic>

#include "Runtime/Player/Async/AsyncOperation.h"

class PreloadManagerOperation : public AsyncOperation
{
  public:
    bool IsDone() override { return m_IsDone.load(std::memory_order_acquire); }
    float GetProgress() override { return m_Progress.load(std::memory_order_acquire); }
    int GetPriority() override { return m_Priority.load(std::memory_order_relaxed); }
    void SetPriority(int priority) override { m_Priority.store(priority, std::memory_order_relaxed); }

    // Loading thread.
    virtual void Perform() = 0;
    // Main thread; reached only when IsReadyToIntegrate answered true after Perform.
    virtual void IntegrateMainThread() = 0;
    virtual bool IsReadyToIntegrate() = 0;
    // True: the next frame's update waits until all loading is finished.
    virtual bool MustCompleteThisFrame() { return false; }

    // The threaded loaders write it directly.
    std::atomic<float>& ProgressTarget() { return m_Progress; }

  protected:
    ~PreloadManagerOperation() override = default;
    void SetProgress(float progress) { m_Progress.store(progress, std::memory_order_release); }
    // Progress 1.0, then (release) the done flag.
    void Finish()
    {
        m_Progress.store(1.0f, std::memory_order_release);
        m_IsDone.store(true, std::memory_order_release);
    }

  private:
    std::atomic<int> m_Priority{0};
    std::atomic<bool> m_IsDone{false};
    std::atomic<float> m_Progress{0.0f};
};
