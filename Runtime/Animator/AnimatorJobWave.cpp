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
    // Animators its owner ran in the wave, from its own share and from the others'.
    std::atomic<uint32_t> ran{0};
};

// The share this thread owned in its last wave (0 on the calling thread, whose share is always the
// first). Whichever worker takes a runner job decides which share it owns: each asks for the one it had
// before, so that a worker keeps the same animators from wave to wave and frame to frame even though the
// runner jobs go to whichever worker comes first.
thread_local int t_Home = -1;

// How the calling thread cut its last wave of this length over this many shares, and the next cut: each
// share's size moves halfway towards what its owner ran last time. Work taken from another share runs on
// a core that does not have the animators' data (which costs about as much again as the work), so a
// split that leaves nothing to take keeps every animator where its data is; it follows a thread that
// starts late or runs slower (a busy core) within a few frames. The waves of a frame go over the same
// list with different jobs, whose costs on each thread differ (a pose write costs a worker more than a
// controller evaluation does), so the cut moves only once a frame, from what each owner ran on average
// over all its waves: each animator's later jobs of the frame run where its first ran, and the cut does
// not swing between what each job alone would ask for. A frame ends when the job that began it comes
// again (with one job only, every wave is a frame of its own).
//
// A worker's share whose owner ran nothing in kGiveUpAfter waves in a row is given up (size 0) and gets
// no runner job: that worker is not woken for the wave. A worker that keeps coming too late has no core
// of its own: the kernel put it on a core another thread holds (often the waiting thread's own, when a
// process of another program keeps the core it could have had busy), and waking it there only takes
// turns from that thread. Every kOfferEvery waves each given-up share is offered again, with a quarter
// of an even share taken from the largest: if its worker comes, the share grows back as it learns.
// A new scheduler (new workers) starts from an even cut.
const int kGiveUpAfter = 3;
const int kOfferEvery = 16;

struct Split
{
    uint32_t scheduler = 0;
    int count = 0;
    int shareCount = 0;
    std::vector<uint32_t> sizes;
    std::vector<uint8_t> misses;
    int wavesSinceOffer = 0;
    // The frame being run: the job of its first wave, its waves so far, and what each owner ran in them.
    JobFunc frameJob = nullptr;
    int frameWaves = 0;
    std::vector<uint32_t> frameRan;
};
thread_local Split t_Split;

void PlanSplit(Split& split, uint32_t scheduler, int count, int shareCount)
{
    if (split.scheduler == scheduler && split.count == count && split.shareCount == shareCount)
        return;
    split.scheduler = scheduler;
    split.count = count;
    split.shareCount = shareCount;
    split.wavesSinceOffer = 0;
    split.sizes.assign(static_cast<size_t>(shareCount), 0);
    split.misses.assign(static_cast<size_t>(shareCount), 0);
    split.frameJob = nullptr;
    split.frameWaves = 0;
    split.frameRan.assign(static_cast<size_t>(shareCount), 0);
    for (int s = 0; s < shareCount; ++s)
        split.sizes[static_cast<size_t>(s)] = static_cast<uint32_t>(static_cast<int64_t>(count) * (s + 1) / shareCount -
                                                                    static_cast<int64_t>(count) * s / shareCount);
}

// Every kOfferEvery frames while a share is given up, a few animators of the largest share for each.
void OfferGivenUpShares(Split& split)
{
    bool givenUp = false;
    for (size_t s = 1; s < split.sizes.size(); ++s)
        givenUp = givenUp || split.sizes[s] == 0;
    if (!givenUp || ++split.wavesSinceOffer < kOfferEvery)
        return;
    split.wavesSinceOffer = 0;
    const uint32_t offer = std::max(1u, static_cast<uint32_t>(split.count / split.shareCount / 4));
    for (size_t s = 1; s < split.sizes.size(); ++s)
    {
        if (split.sizes[s] != 0)
            continue;
        const size_t largest =
            static_cast<size_t>(std::max_element(split.sizes.begin(), split.sizes.end()) - split.sizes.begin());
        if (split.sizes[largest] <= offer)
            break;
        split.sizes[largest] -= offer;
        split.sizes[s] = offer;
    }
}

// After each wave: what each owner ran, and whether a worker came at all.
void CountWave(Split& split, const Share* shares)
{
    for (int s = 0; s < split.shareCount; ++s)
    {
        const uint32_t size = split.sizes[static_cast<size_t>(s)];
        uint8_t& misses = split.misses[static_cast<size_t>(s)];
        const uint32_t ran = shares[s].ran.load(std::memory_order_relaxed);
        // A share that was offered (had animators, so a runner job) and whose owner ran none of them.
        if (s > 0 && size > 0 && ran == 0)
            misses = static_cast<uint8_t>(std::min(misses + 1, kGiveUpAfter));
        else if (ran > 0)
            misses = 0;
        split.frameRan[static_cast<size_t>(s)] += ran;
    }
    ++split.frameWaves;
}

// Before the first wave of the next frame: the new cut from the frame's waves.
void LearnSplit(Split& split)
{
    const uint32_t waves = static_cast<uint32_t>(split.frameWaves);
    uint32_t total = 0;
    for (int s = 0; s < split.shareCount; ++s)
    {
        uint32_t& size = split.sizes[static_cast<size_t>(s)];
        uint32_t& frameRan = split.frameRan[static_cast<size_t>(s)];
        const uint32_t ran = (frameRan + waves / 2) / waves;
        frameRan = 0;
        size = s > 0 && split.misses[static_cast<size_t>(s)] >= kGiveUpAfter ? 0 : (size + ran + 1) / 2;
        total += size;
    }
    split.frameWaves = 0;
    // Rounding up leaves the sum a little above the count (the largest share gives the difference back);
    // a share given up leaves it below (the largest takes the rest).
    const uint32_t count = static_cast<uint32_t>(split.count);
    size_t largest = 0;
    for (size_t s = 1; s < split.sizes.size(); ++s)
        if (split.sizes[s] > split.sizes[largest])
            largest = s;
    if (total > count)
    {
        const uint32_t excess = std::min(total - count, split.sizes[largest]);
        split.sizes[largest] -= excess;
        total -= excess;
    }
    else if (total < count)
    {
        split.sizes[largest] += count - total;
        total = count;
    }
    if (total != count)
    {
        // Still off (the largest could not give enough): start even again.
        const int shareCount = split.shareCount;
        split.count = 0;
        PlanSplit(split, split.scheduler, static_cast<int>(count), shareCount);
    }
}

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

const int kLocalShares = 8;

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
    uint32_t ran = 0;
    while (Take(wave.shares[home], true, begin, end))
    {
        RunRange(wave, begin, end);
        ran += end - begin;
    }
    for (int other = 1; other < wave.shareCount; ++other)
    {
        Share& share = wave.shares[(home + other) % wave.shareCount];
        while (Take(share, false, begin, end))
        {
            RunRange(wave, begin, end);
            ran += end - begin;
        }
    }
    wave.shares[home].ran.fetch_add(ran, std::memory_order_relaxed);
}

bool HasAnimators(const Share& share)
{
    const uint64_t bounds = share.bounds.load(std::memory_order_relaxed);
    return static_cast<uint32_t>(bounds) < static_cast<uint32_t>(bounds >> 32);
}

bool Claim(Share& share)
{
    return !share.owned.load(std::memory_order_relaxed) && !share.owned.exchange(true, std::memory_order_relaxed);
}

// The share this runner owns: the one its thread had in the last wave when that still has animators and
// is free, or else the first free one with animators, or else the first free one (the runner's own when
// none is free: everything left is taken from the back anyway).
int ClaimHome(const Wave& wave, int fallback)
{
    const int last = t_Home;
    if (last > 0 && last < wave.shareCount && HasAnimators(wave.shares[last]) && Claim(wave.shares[last]))
        return last;
    for (int pass = 0; pass < 2; ++pass)
        for (int s = 1; s < wave.shareCount; ++s)
            if ((pass == 1 || HasAnimators(wave.shares[s])) && Claim(wave.shares[s]))
            {
                t_Home = s;
                return s;
            }
    return fallback;
}

// Set on a thread while it runs a wave of its own: a runner job it takes while it waits (no worker came
// for it) claims no share, so that the share's worker counts as not having come.
thread_local bool t_Calling = false;

int32_t RunnerJob(void* data)
{
    const Runner& runner = *static_cast<const Runner*>(data);
    RunShares(*runner.wave, t_Calling ? 0 : ClaimHome(*runner.wave, runner.home));
    return 0;
}
} // namespace

void RunAnimatorJobWave(const std::vector<Animator*>& animators, JobFunc job, uint8_t* results)
{
    JobScheduler* scheduler = GetJobScheduler();
    const int count = static_cast<int>(animators.size());
    const int workers = scheduler ? scheduler->GetWorkerCount() : 0;
    const int shareCount = std::min(workers + 1, count);
    Wave wave{animators.data(), job, results, nullptr, shareCount};
    if (shareCount < 2)
    {
        RunRange(wave, 0, static_cast<uint32_t>(count));
        return;
    }
    Split& split = t_Split;
    PlanSplit(split, scheduler->GetSerial(), count, shareCount);
    if (split.frameWaves > 0 && job == split.frameJob)
        LearnSplit(split);
    if (split.frameWaves == 0)
    {
        split.frameJob = job;
        OfferGivenUpShares(split);
    }
    int runnerCount = 0;
    for (int s = 1; s < shareCount; ++s)
        if (split.sizes[static_cast<size_t>(s)] > 0)
            ++runnerCount;
    const int group = runnerCount > 0 ? scheduler->BeginGroup(runnerCount) : -1;
    if (group < 0)
    {
        // Every worker's share given up (or every group taken): the calling thread runs them all.
        RunRange(wave, 0, static_cast<uint32_t>(count));
        return;
    }
    // On the stack for the usual few workers: a wave allocates nothing then.
    Share localShares[kLocalShares];
    Runner localRunners[kLocalShares];
    std::vector<Share> heapShares(shareCount > kLocalShares ? static_cast<size_t>(shareCount) : 0);
    std::vector<Runner> heapRunners(heapShares.size());
    Share* shares = shareCount > kLocalShares ? heapShares.data() : localShares;
    Runner* runners = shareCount > kLocalShares ? heapRunners.data() : localRunners;
    uint32_t begin = 0;
    for (int s = 0; s < shareCount; ++s)
    {
        const uint32_t end = begin + split.sizes[static_cast<size_t>(s)];
        shares[s].bounds.store(Pack(begin, end), std::memory_order_relaxed);
        begin = end;
    }
    wave.shares = shares;
    for (int s = 1; s < shareCount; ++s)
    {
        if (split.sizes[static_cast<size_t>(s)] == 0)
            continue;
        runners[s] = Runner{&wave, s};
        scheduler->SubmitJob(group, &RunnerJob, &runners[s], nullptr);
    }
    RunShares(wave, 0);
    const bool calling = t_Calling;
    t_Calling = true;
    scheduler->WaitForGroup(group);
    t_Calling = calling;
    CountWave(split, shares);
}
