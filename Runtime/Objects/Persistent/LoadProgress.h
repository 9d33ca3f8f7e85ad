#pragma once
// Progress of a threaded load, owned by the operation that runs it; one step per object considered.
struct LoadProgress
{
    float* progress = nullptr; // updated on each step when set
    float scale = 1.0f;
    float totalSteps = 0.0f;
    float stepsDone = 0.0f;

    void Step()
    {
        stepsDone = stepsDone + 1.0f < totalSteps ? stepsDone + 1.0f : totalSteps;
        if (progress)
            *progress = totalSteps == 0.0f ? 1.0f : stepsDone * scale / totalSteps;
    }
};
