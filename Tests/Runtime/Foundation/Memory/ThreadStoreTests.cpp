// The default allocator's per-thread stores of freed blocks: reuse, ownership answers and reports must
// come out as if every block went back to the system. Meant to be run under ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Foundation/Memory/LowLevelAllocator.h"
#include "Runtime/Foundation/Memory/NorvoDefaultAllocator.h"

namespace
{
typedef NorvoDefaultAllocator<LowLevelAllocator> DefaultAllocator;

struct Reports
{
    size_t allocated;
    size_t reserved;
    size_t bookKeeping;
    int count;
};

Reports ReportsOf(const DefaultAllocator& allocator)
{
    return {allocator.GetAllocatedMemorySize(), allocator.GetReservedSizeTotal(), allocator.GetBookKeepingMemory(),
            allocator.GetNumberOfAllocations()};
}

// Bookkeeping may grow meanwhile by upper table levels, which are never given back.
void ExpectReports(const DefaultAllocator& allocator, const Reports& expected)
{
    Reports now = ReportsOf(allocator);
    EXPECT_EQ(now.allocated, expected.allocated);
    EXPECT_EQ(now.reserved, expected.reserved);
    EXPECT_EQ(now.count, expected.count);
}
} // namespace

TEST(MemoryThreadStores, FreedBlockIsReusedButNotOwned)
{
    DefaultAllocator allocator("TEST_STORES", true);
    DefaultAllocator other("TEST_OTHER", true);
    if (!allocator.HasThreadStores())
        GTEST_SKIP() << "this build has no thread stores";
    void* keep = allocator.Allocate(100, 16);
    const Reports withKeep = ReportsOf(allocator);

    void* ptr = allocator.Allocate(48, 16);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 148u);
    EXPECT_TRUE(allocator.TryDeallocate(ptr));
    EXPECT_FALSE(allocator.Contains(ptr));
    EXPECT_FALSE(allocator.TryDeallocate(ptr)) << "a stored block is not freed twice";
    EXPECT_FALSE(other.TryDeallocate(ptr));
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 100u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 1);
    EXPECT_EQ(allocator.GetReservedSizeTotal(), 100u + 19);

    // Any size of the same 16-byte class takes the stored block back.
    void* again = allocator.Allocate(33, 16);
    EXPECT_EQ(again, ptr);
    EXPECT_TRUE(allocator.Contains(again));
    EXPECT_EQ(allocator.GetPtrSize(again), 33u);
    EXPECT_EQ(allocator.GetPeakAllocatedSize(), 148u);
    // Other alignments and large sizes bypass the stores.
    void* wide = allocator.Allocate(48, 64);
    void* large = allocator.Allocate(4000, 16);
    EXPECT_EQ((uintptr_t)wide % 64, 0u);
    allocator.Deallocate(wide);
    allocator.Deallocate(large);
    allocator.Deallocate(again);
    const size_t bookKeepingWhileStored = allocator.GetBookKeepingMemory();

    // Once the thread's store is given back, the stored blocks' bits are cleared and their leaves
    // counted only while other blocks still use them.
    allocator.ThreadCleanup();
    ExpectReports(allocator, withKeep);
    EXPECT_LE(allocator.GetBookKeepingMemory(), bookKeepingWhileStored);
    EXPECT_FALSE(allocator.Contains(again));
    EXPECT_FALSE(allocator.TryDeallocate(again));
    allocator.Deallocate(keep);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetReservedSizeTotal(), 0u);
}

// Blocks allocated on one thread are freed on another (so they land in that thread's store) and
// taken again there, in batches larger than a store keeps of a class; when the threads end their
// stores go back, and the reports come out exact.
TEST(MemoryThreadStores, ReportsAreExactAfterThreadsTradeAndEnd)
{
    DefaultAllocator allocator("TEST_STORES", true);
    void* keep = allocator.Allocate(24, 16);
    const Reports before = ReportsOf(allocator);

    const int kThreads = 4;
    const int kRounds = 2000;
    std::vector<std::atomic<void*>> mailbox(kThreads);
    for (auto& slot : mailbox)
        slot.store(nullptr);
    std::atomic<int> lost{0};
    std::atomic<int> peakBehind{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                std::vector<void*> held;
                for (int round = 0; round < kRounds; ++round)
                {
                    size_t size = 1 + (size_t)((round * 53 + t * 7) % (round % 2 ? 40 : 500));
                    char* ptr = static_cast<char*>(allocator.Allocate(size, 16));
                    ptr[0] = (char)t;
                    ptr[size - 1] = (char)t;
                    if (!allocator.Contains(ptr))
                        lost.fetch_add(1);
                    if (round % 3 == 0)
                    {
                        // Hand it to the next thread, take what the previous one left.
                        if (void* old = mailbox[(t + 1) % kThreads].exchange(ptr))
                            held.push_back(old);
                    }
                    else
                    {
                        held.push_back(ptr);
                    }
                    if (void* given = mailbox[t].exchange(nullptr))
                        held.push_back(given);
                    if (held.size() > 80)
                    {
                        for (void* block : held)
                            allocator.Deallocate(block);
                        held.clear();
                    }
                    if (round % 100 == 0)
                    {
                        // The total can change between the two questions, and with several threads
                        // the peak may lag by the slack of each.
                        size_t now = allocator.GetAllocatedMemorySize();
                        size_t peak = allocator.GetPeakAllocatedSize();
                        if (peak + (kThreads + 1) * (size_t)DefaultAllocator::kPeakSlack < now)
                            peakBehind.fetch_add(1);
                    }
                }
                for (void* block : held)
                    allocator.Deallocate(block);
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (auto& slot : mailbox)
        if (void* left = slot.exchange(nullptr))
            allocator.Deallocate(left);

    EXPECT_EQ(lost.load(), 0);
    EXPECT_EQ(peakBehind.load(), 0);
    // The ended threads' stores are back with the system; the main thread's holds only what it freed.
    allocator.ThreadCleanup();
    ExpectReports(allocator, before);
    EXPECT_TRUE(allocator.Contains(keep));
    allocator.Deallocate(keep);
}

// A thread that outlives an allocator keeps its stored blocks of it: they go back to the system, and
// a new allocator in the same slot never hands them out.
TEST(MemoryThreadStores, StoresOfAGoneAllocatorAreNotReused)
{
    auto* first = new DefaultAllocator("TEST_FIRST", true);
    if (!first->HasThreadStores())
    {
        delete first;
        GTEST_SKIP() << "this build has no thread stores";
    }
    std::atomic<int> step{0};
    void* storedByWorker = nullptr;
    bool reusedOld = true;
    bool ownedByNew = false;
    DefaultAllocator* second = nullptr;
    std::thread worker(
        [&]
        {
            storedByWorker = first->Allocate(64, 16);
            first->Deallocate(storedByWorker);
            step.store(1);
            while (step.load() != 2)
                std::this_thread::yield();
            void* fresh = second->Allocate(64, 16);
            reusedOld = fresh == storedByWorker;
            ownedByNew = second->Contains(fresh);
            second->Deallocate(fresh);
        });
    while (step.load() != 1)
        std::this_thread::yield();
    delete first;
    second = new DefaultAllocator("TEST_SECOND", true);
    step.store(2);
    worker.join();
    // The old block was still held by the worker's store when it asked, so the heap could not give
    // that address out again either.
    EXPECT_FALSE(reusedOld);
    EXPECT_TRUE(ownedByNew);
    EXPECT_EQ(second->GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(second->GetNumberOfAllocations(), 0);
    EXPECT_EQ(second->GetReservedSizeTotal(), 0u);
    delete second;
}
