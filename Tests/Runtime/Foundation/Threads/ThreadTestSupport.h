#pragma once
// Runs one function on several engine threads at once and joins them all.
#include <functional>
#include <memory>
#include <vector>

#include "Runtime/Foundation/Threads/Thread.h"

inline void RunOnThreads(int count, const std::function<void(int index)>& work)
{
    struct Job
    {
        const std::function<void(int)>* work;
        int index;
        Thread thread;
    };
    std::vector<std::unique_ptr<Job>> jobs;
    for (int i = 0; i < count; ++i)
    {
        jobs.emplace_back(new Job{&work, i, {}});
        jobs.back()->thread.Run(
            [](void* data) -> void*
            {
                Job* job = static_cast<Job*>(data);
                (*job->work)(job->index);
                return nullptr;
            },
            jobs.back().get());
    }
    for (std::unique_ptr<Job>& job : jobs)
        job->thread.WaitForExit(false);
}
