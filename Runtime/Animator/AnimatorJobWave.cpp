#include "Runtime/Animator/AnimatorJobWave.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace
{
// Animators per take, a few microseconds each. The owner takes a quarter of what is left of its share,
// at most kOwnerChunk, so it swaps the share's bounds a few times per share rather than once per few
// animators, and its last takes are single animators, so a thread that runs out of work seldom waits
// for more than one animator still running elsewhere. A thief takes half of what is left, at most
// kThiefChunk.
const uint32_t kOwnerChunk = 8;
const uint32_t kThiefChunk = 4;

// The untaken part of one thread's share: front in the low half, back in the high half, so that the
// owner and a thief never take the same animator.
struct alignas(64) Share
{
    std::atomic<uint64_t> bounds{0};
    std::atomic<bool> owned{false};
};

// The share this thread owned in its last wave (0 on the calling thread, whose share is always the
// first). Whichever worker takes a runner job decides which share it owns: each asks for the one it had
// before, so that a worker keeps the same animators from wave to wave and frame to frame even though the
// runner jobs go to whichever worker comes first.
thread_local int t_Home = -1;

struct Wave
{
    Animator* const* animators;
    JobFunc job;
    uint8_t* results;
    Share* shares;
    int shareCount;
};

struct Runner
{
    Wave* wave;
    int home;
};

uint64_t Pack(uint32_t front, uint32_t back)
{
    return (static_cast<uint64_t>(back) << 32) | front;
}

bool Take(Share& share, bool fromFront, uint32_t& begin, uint32_t& end)
{
    uint64_t bounds = share.bounds.load(std::memory_order_relaxed);
    for (;;)
    {
        const uint32_t front = static_cast<uint32_t>(bounds);
        const uint32_t back = static_cast<uint32_t>(bounds >> 32);
        if (front >= back)
            return false;
        const uint32_t left = back - front;
        const uint32_t size =
            fromFront ? std::max(1u, std::min(kOwnerChunk, left / 4)) : std::max(1u, std::min(kThiefChunk, left / 2));
        const uint64_t rest = fromFront ? Pack(front + size, back) : Pack(front, back - size);
        if (share.bounds.compare_exchange_weak(bounds, rest, std::memory_order_relaxed))
        {
            begin = fromFront ? front : back - size;
            end = begin + size;
            return true;
        }
    }
}

void RunRange(const Wave& wave, uint32_t begin, uint32_t end)
{
    if (wave.results)
        for (uint32_t i = begin; i < end; ++i)
            wave.results[i] = static_cast<uint8_t>(wave.job(wave.animators[i]));
    else
        for (uint32_t i = begin; i < end; ++i)
            wave.job(wave.animators[i]);
}

void RunShares(const Wave& wave, int home)
{
    uint32_t begin = 0;
    uint32_t end = 0;
    while (Take(wave.shares[home], true, begin, end))
        RunRange(wave, begin, end);
    for (int other = 1; other < wave.shareCount; ++other)
    {
        Share& share = wave.shares[(home + other) % wave.shareCount];
        while (Take(share, false, begin, end))
            RunRange(wave, begin, end);
    }
}

// The share this runner owns: the one its thread had in the last wave when that is still free, or else the
// first free one (the runner's own when none is free: everything left is taken from the back anyway).
int ClaimHome(const Wave& wave, int fallback)
{
    const int last = t_Home;
    if (last > 0 && last < wave.shareCount && !wave.shares[last].owned.exchange(true, std::memory_order_relaxed))
        return last;
    for (int s = 1; s < wave.shareCount; ++s)
        if (!wave.shares[s].owned.load(std::memory_order_relaxed) &&
            !wave.shares[s].owned.exchange(true, std::memory_order_relaxed))
        {
            t_Home = s;
            return s;
        }
    return fallback;
}

int32_t RunnerJob(void* data)
{
    const Runner& runner = *static_cast<const Runner*>(data);
    RunShares(*runner.wave, ClaimHome(*runner.wave, runner.home));
    return 0;
}
} // namespace

void RunAnimatorJobWave(const std::vector<Animator*>& animators, JobFunc job, uint8_t* results)
{
    JobScheduler* scheduler = GetJobScheduler();
    const int count = static_cast<int>(animators.size());
    const int workers = scheduler ? scheduler->GetWorkerCount() : 0;
    const int shareCount = std::min(workers + 1, count);
    const int group = shareCount > 1 ? scheduler->BeginGroup(shareCount - 1) : -1;
    Wave wave{animators.data(), job, results, nullptr, shareCount};
    if (group < 0)
    {
        RunRange(wave, 0, static_cast<uint32_t>(count));
        return;
    }
    std::vector<Share> shares(static_cast<size_t>(shareCount));
    for (int s = 0; s < shareCount; ++s)
    {
        const int64_t begin = static_cast<int64_t>(count) * s / shareCount;
        const int64_t end = static_cast<int64_t>(count) * (s + 1) / shareCount;
        shares[static_cast<size_t>(s)].bounds.store(Pack(static_cast<uint32_t>(begin), static_cast<uint32_t>(end)),
                                                    std::memory_order_relaxed);
    }
    wave.shares = shares.data();
    std::vector<Runner> runners(static_cast<size_t>(shareCount));
    for (int s = 1; s < shareCount; ++s)
    {
        runners[static_cast<size_t>(s)] = Runner{&wave, s};
        scheduler->SubmitJob(group, &RunnerJob, &runners[static_cast<size_t>(s)], nullptr);
    }
    RunShares(wave, 0);
    scheduler->WaitForGroup(group);
}
