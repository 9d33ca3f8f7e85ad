/*
 * Swaps the queue out before running it, so work may queue more without disturbing the loop.
 */
#include "Platform/UIKit/RunLoop.h"

#include <utility>

void RunLoop::PerformOnNextPass(std::function<void()> work)
{
    m_Queued.push_back(std::move(work));
}

int RunLoop::RunPass()
{
    std::vector<std::function<void()>> pass;
    pass.swap(m_Queued);
    for (std::function<void()>& work : pass)
        work();
    return static_cast<int>(pass.size());
}
