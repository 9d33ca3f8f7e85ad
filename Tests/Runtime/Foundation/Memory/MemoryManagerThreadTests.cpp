// Allocation from several threads at once: ownership bits, leaves and counters must come out exact.
// Meant to be run under ThreadSanitizer as well.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Foundation/Memory/BaseAllocator.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Tests/Runtime/Foundation/Memory/MemoryTestFixture.h"

// Six threads allocate and free through five labels for 400 rounds, releasing some blocks
// themselves and passing others on. Afterwards the counters of three shared allocators must be
// exactly where they began, which a lost or doubled update would break.
TEST_F(MemoryManagerFixture, MemoryThreadsHammerAllocateAndFree)
{
    const MemLabel labels[] = {kMemDefault, kMemTexture, kMemBaseObject, kMemNewDelete, kMemTempAlloc};
    BaseAllocator* counted[] = {Manager().GetAllocator(kMemDefault), Manager().GetAllocator(kMemTexture),
                                Manager().GetAllocator(kMemBaseObject)};
    size_t bytesBefore[3];
    int countBefore[3];
    for (int i = 0; i < 3; ++i)
    {
        bytesBefore[i] = counted[i]->GetAllocatedMemorySize();
        countBefore[i] = counted[i]->GetNumberOfAllocations();
    }

    const int kThreads = 6;
    const int kRounds = 400;
    // Each thread hands half of its blocks to its neighbour, which frees them with the same label.
    struct Handoff
    {
        // The label is a plain field guarded by this pointer: it is written before the release
        // store and read only after an acquire exchange has returned a block.
        std::atomic<void*> ptr{nullptr};
        MemLabel label = 0;
    };
    // One slot per receiving thread and round, 2400 in all. A slot is filled at most once, so a
    // block not yet collected cannot be overwritten.
    std::vector<Handoff> slots(kThreads * kRounds);
    std::atomic<int> badContent{0};
    std::atomic<int> notOwned{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                GetMemoryManager().ThreadInitialize(t % 2 ? 0 : 4096);
                struct Kept
                {
                    // A ring of eight held blocks. It starts zeroed, so the first pass through it
                    // frees null pointers.
                    void* ptr;
                    MemLabel label;
                } kept[8] = {};
                for (int round = 0; round < kRounds; ++round)
                {
                    // Threads start at different labels and rotate: thread 2 in round 4 takes
                    // index 6 % 5 = 1, kMemTexture.
                    MemLabel label = labels[(round + t) % 5];
                    // Sizes run from 16 to 615. Round 20 on thread 1 gives 751 % 600 + 16 = 167.
                    size_t size = 16 + (size_t)((round * 37 + t * 11) % 600);
                    unsigned char* ptr = static_cast<unsigned char*>(MallocWithLabel(size, 16, label, 0, "", 0));
                    memset(ptr, t + 1, size);
                    if (!GetMemoryManager().GetAllocatorContainingPtr(ptr))
                        notOwned.fetch_add(1);
                    // Temporary blocks are kept back because they live on the stack of the thread
                    // that allocated them.
                    if (label != kMemTempAlloc && round % 2)
                    {
                        // Thread 5 in round 3 writes slot 0 * 400 + 3, which thread 0 looks at in
                        // its own round 3.
                        Handoff& slot = slots[((t + 1) % kThreads) * kRounds + round];
                        slot.label = label;
                        slot.ptr.store(ptr, std::memory_order_release);
                    }
                    else
                    {
                        // Temporary blocks stay on their own thread; some are freed out of order.
                        Kept& keep = kept[round % 8];
                        // The previous holder of this place must be freed before it is
                        // overwritten, or its block would be lost.
                        FreeWithLabel(keep.ptr, keep.label);
                        keep = {ptr, label};
                    }
                    // Collect what the neighbour handed over, once it is there.
                    Handoff& mine = slots[t * kRounds + round];
                    // Null means the neighbour has not reached this round yet. The thread does not
                    // come back to the slot; the main thread empties it after the joins.
                    if (void* given = mine.ptr.exchange(nullptr, std::memory_order_acquire))
                    {
                        unsigned char first = *static_cast<unsigned char*>(given);
                        // The giver is the previous thread, and it filled with its number plus
                        // one: thread 0 expects 6, written by thread 5.
                        if (first != (unsigned char)((t + kThreads - 1) % kThreads + 1))
                            badContent.fetch_add(1);
                        FreeWithLabel(given, mine.label);
                    }
                }
                // Must come before ThreadCleanup, as some of these blocks may lie on this thread's
                // stack.
                for (int i = 7; i >= 0; --i)
                    FreeWithLabel(kept[i].ptr, kept[i].label);
                GetMemoryManager().ThreadCleanup();
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Frees what was handed over too late to be collected; without this the counters below could
    // not return to their start.
    for (Handoff& slot : slots)
        if (void* left = slot.ptr.exchange(nullptr))
            FreeWithLabel(left, slot.label);

    EXPECT_EQ(badContent.load(), 0);
    EXPECT_EQ(notOwned.load(), 0);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(counted[i]->GetName());
        EXPECT_EQ(counted[i]->GetAllocatedMemorySize(), bytesBefore[i]);
        EXPECT_EQ(counted[i]->GetNumberOfAllocations(), countBefore[i]);
    }
}

// Ownership questions and reports from one thread while others allocate and free in the same
// allocator: blocks that stay live are always owned, and the counts come back exactly.
TEST_F(MemoryManagerFixture, MemoryOwnershipAnswersHoldWhileOtherThreadsChurn)
{
    BaseAllocator* allocator = Manager().GetAllocator(kMemDefault);
    const size_t bytesBefore = allocator->GetAllocatedMemorySize();
    std::vector<void*> live;
    for (int i = 0; i < 64; ++i)
        live.push_back(MallocWithLabel(48, 16, kMemDefault, 0, "", 0));

    std::atomic<bool> stop(false);
    std::vector<std::thread> churners;
    for (int t = 0; t < 3; ++t)
        churners.emplace_back(
            [&stop]
            {
                // Relaxed order is enough, since the flag carries no data and the joins do the
                // synchronizing. The inner loop frees what it allocates, so stopping leaves
                // nothing behind.
                while (!stop.load(std::memory_order_relaxed))
                    for (int i = 0; i < 32; ++i)
                        FreeWithLabel(MallocWithLabel(16 + i * 8, 16, kMemDefault, 0, "", 0), kMemDefault);
            });
    int missing = 0;
    // The largest size_t, so the first report replaces it.
    size_t smallestReport = ~size_t(0);
    for (int round = 0; round < 2000; ++round)
    {
        for (void* ptr : live)
            if (!allocator->Contains(ptr) || GetMemoryManager().GetAllocatorContainingPtr(ptr) != allocator)
                ++missing;
        // Churn may only add to the count, so no report may fall below the start plus the 64 live
        // blocks of 48 bytes, 3072 in all.
        smallestReport = std::min(smallestReport, allocator->GetAllocatedMemorySize());
    }
    // Has to precede the joins, because the churners run until they see it.
    stop = true;
    for (std::thread& thread : churners)
        thread.join();

    EXPECT_EQ(missing, 0);
    EXPECT_GE(smallestReport, bytesBefore + 64 * 48);
    for (void* ptr : live)
        FreeWithLabel(ptr, kMemDefault);
    // An exact comparison is possible only now, with the churners joined and the live blocks
    // freed.
    EXPECT_EQ(allocator->GetAllocatedMemorySize(), bytesBefore);
    EXPECT_FALSE(allocator->Contains(live[0]));
}
