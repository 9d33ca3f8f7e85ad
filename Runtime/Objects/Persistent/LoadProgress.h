#pragma once
// Progress of a threaded load, owned by the operation that runs it; one step per object considered. The
// reported value is read from other threads while the loading thread steps.
#include <atomic>

struct LoadProgress
{
    std::atomic<float>* progress = nullptr; // updated on each step when set
    float scale = 1.0f;
    float totalSteps = 0.0f;
    float stepsDone = 0.0f;

    void Step()
    {
        stepsDone = stepsDone + 1.0f < totalSteps ? stepsDone + 1.0f : totalSteps;
        if (progress)
            progress->store(totalSteps == 0.0f ? 1.0f : stepsDone * scale / totalSteps, std::memory_order_release);
    }
};
