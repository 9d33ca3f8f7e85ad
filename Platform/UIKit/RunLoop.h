#pragma once
// The main run loop's queue of work "performed after a delay of 0": each call runs on the loop's
// next pass, in the order it was queued. Work queued while a pass runs waits for the pass after.
// Main thread only.
#include <functional>
#include <vector>

class RunLoop
{
  public:
    void PerformOnNextPass(std::function<void()> work);
    // Runs the work queued before this pass began; answers how much ran.
    int RunPass();
    bool HasPendingWork() const { return !m_Queued.empty(); }

  private:
    std::vector<std::function<void()>> m_Queued;
};
