/*
 * Checks which allocator serves a memory label, and that free, realloc and the totals still work
 * when the label, the thread or the size does not match the block's owner. The usual path is to
 * allocate through the label functions, ask the manager by address who owns the pointer, then free
 * and ask again. Allocators and counters are shared by the whole process, so sizes are compared
 * with values read earlier in the same test. Worker threads that want a temporary stack call
 * ThreadInitialize first and ThreadCleanup last, and leave their results in locals that the main
 * thread checks after the join.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "Runtime/Foundation/Memory/BaseAllocator.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/StackAllocator.h"
#include "Runtime/Foundation/Memory/TLSAllocator.h"
#include "Tests/Runtime/Foundation/Memory/MemoryTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Looks the owner up by address and gives "none" when no allocator claims it, which makes freed
// pointers valid questions too. The name is copied into a string, so a worker can hand it to the
// main thread.
std::string OwnerName(const void* ptr)
{
    BaseAllocator* owner = GetMemoryManager().GetAllocatorContainingPtr(ptr);
    return owner ? owner->GetName() : "none";
}

struct LabelRoute
{
    MemLabel label;
    const char* allocator;
};

// kMemTempAlloc is missing because its allocator depends on the calling thread; the test checks it
// after the loop. kMemStaticString goes to the fallback heap, which is not among the manager's
// five listed allocators.
const LabelRoute kRoutes[] = {
    {kMemDefault, "ALLOC_DEFAULT"},         {kMemManager, "ALLOC_DEFAULT"},
    {kMemTempOverflow, "ALLOC_DEFAULT"},    {kMemWinRTTLS, "ALLOC_DEFAULT"},
    {kMemNewDelete, "IOS new_delete"},      {kMemBaseObject, "ALLOC_GAMEOBJECT"},
    {kMemDynamicGeometry, "ALLOC_GFX"},     {kMemVertexData, "ALLOC_GFX"},
    {kMemImmediateGeometry, "ALLOC_GFX"},   {kMemGeometry, "ALLOC_GFX"},
    {kMemBatchedGeometry, "ALLOC_GFX"},     {kMemTexture, "ALLOC_GFX"},
    {kMemShader, "ALLOC_DEFAULT"},          {kMemProfiler, "ALLOC_PROFILER"},
    {kMemMemoryProfiler, "ALLOC_PROFILER"}, {kMemMemoryProfilerString, "ALLOC_PROFILER"},
    {kMemStaticString, "ALLOC_FALLBACK"},
};
} // namespace

TEST_F(MemoryManagerFixture, MemoryRoutingEachLabelReachesItsAllocator)
{
    for (const LabelRoute& route : kRoutes)
    {
        SCOPED_TRACE(GetMemLabelName(route.label));
        // Must stop here on null, as the next line calls through the pointer.
        ASSERT_NE(Manager().GetAllocator(route.label), nullptr);
        EXPECT_STREQ(Manager().GetAllocator(route.label)->GetName(), route.allocator);
        void* ptr = MallocWithLabel(40, 16, route.label, 0, "", 0);
        ASSERT_NE(ptr, nullptr);
        // A second route to the same answer: the check above went from label to allocator, this
        // one goes from address to allocator.
        EXPECT_EQ(OwnerName(ptr), route.allocator);
        FreeWithLabel(ptr, route.label);
        // The address is only looked up here. The answer holds as long as nothing else has been
        // given the same address since the free.
        EXPECT_EQ(OwnerName(ptr), "none");
    }
    EXPECT_STREQ(Manager().GetAllocator(kMemTempAlloc)->GetName(), "ALLOC_TEMP_THREAD");
    // Neither the no-label value nor a number outside the known labels falls back to a default
    // allocator.
    EXPECT_EQ(Manager().GetAllocator(kMemNoLabel), nullptr);
    EXPECT_EQ(Manager().GetAllocator(200), nullptr);
}

TEST_F(MemoryManagerFixture, MemoryRoutingAllocatorListOrder)
{
    // The out-of-memory report prints its sections in this order as well, so a change here changes
    // that text.
    const char* expected[] = {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"};
    ASSERT_EQ(Manager().GetAllocatorCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(Manager().GetAllocatorAtIndex(i)->GetName(), expected[i]);
}

TEST_F(MemoryManagerFixture, MemoryRoutingCustomLabelIsRejected)
{
    LogCapture capture;
    // The option keeps the rejection silent; the same kind of request without it, two lines down,
    // must log the label's number.
    EXPECT_EQ(MallocWithLabel(16, 16, 300, kAllocateOptionReturnNullIfOutOfMemory, "", 0), nullptr);
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_EQ(MallocWithLabel(16, 16, kMemNoLabel, 0, "", 0), nullptr);
    EXPECT_TRUE(capture.Contains("No allocator serves memory label 86"));
}

TEST_F(MemoryManagerFixture, MemoryRoutingAlignmentIsRoundedToSixteen)
{
    // The effective alignment is the request rounded up to a power of two, and at least 16: 1 and
    // 4 become 16, 20 becomes 32, 64 stays.
    struct Case
    {
        size_t requested;
        size_t effective;
    } cases[] = {{1, 16}, {4, 16}, {16, 16}, {20, 32}, {32, 32}, {64, 64}, {256, 256}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requested);
        // Several blocks, so a lucky address cannot pass for alignment.
        void* blocks[8];
        for (void*& block : blocks)
        {
            block = MallocWithLabel(24, c.requested, kMemDefault, 0, "", 0);
            EXPECT_EQ((uintptr_t)block % c.effective, 0u);
        }
        for (void* block : blocks)
            FreeWithLabel(block, kMemDefault);
    }
}

TEST_F(MemoryManagerFixture, MemoryRoutingWrongLabelFreeStillFrees)
{
    // The counter is read from the owning allocator, because the free below names a label that
    // another allocator serves.
    BaseAllocator* gfx = Manager().GetAllocator(kMemTexture);
    size_t before = gfx->GetAllocatedMemorySize();
    void* ptr = MallocWithLabel(1000, 16, kMemTexture, 0, "", 0);
    // Only requested bytes count: the total rises by exactly 1000, with no header or rounding in
    // it.
    EXPECT_EQ(gfx->GetAllocatedMemorySize(), before + 1000);
    FreeWithLabel(ptr, kMemBaseObject);
    EXPECT_EQ(gfx->GetAllocatedMemorySize(), before);
    EXPECT_FALSE(gfx->Contains(ptr));

    // A temporary block freed as Default, and a Default block freed as temporary.
    void* temp = MallocWithLabel(64, 16, kMemTempAlloc, 0, "", 0);
    void* plain = MallocWithLabel(64, 16, kMemDefault, 0, "", 0);
    FreeWithLabel(temp, kMemDefault);
    FreeWithLabel(plain, kMemTempAlloc);
    // A stack with a live block claims its whole range, so this answer also needs the main
    // thread's stack to be empty again.
    EXPECT_EQ(OwnerName(temp), "none");
    EXPECT_EQ(OwnerName(plain), "none");
}

// When the new label belongs to another allocator, the block has to be allocated there, filled
// from the old one and the old one released. The rows cover growing and shrinking, with the
// fallback heap and the temporary stack among the sources.
TEST_F(MemoryManagerFixture, MemoryRoutingReallocAcrossAllocatorsKeepsSmallerSize)
{
    struct Case
    {
        size_t oldSize, newSize;
        MemLabel from, to;
        const char* target;
    } cases[] = {
        {200, 500, kMemTexture, kMemBaseObject, "ALLOC_GAMEOBJECT"},
        {500, 120, kMemProfiler, kMemDefault, "ALLOC_DEFAULT"},
        {300, 700, kMemStaticString, kMemGeometry, "ALLOC_GFX"},
        {256, 100, kMemTempAlloc, kMemNewDelete, "IOS new_delete"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        unsigned char* ptr = static_cast<unsigned char*>(MallocWithLabel(c.oldSize, 16, c.from, 0, "", 0));
        // Neighbouring bytes differ and the pattern repeats only after 256 bytes, so a copy
        // shifted by a few bytes is caught.
        for (size_t i = 0; i < c.oldSize; ++i)
            ptr[i] = (unsigned char)(i * 7 + 1);
        unsigned char* moved = static_cast<unsigned char*>(ReallocWithLabel(ptr, c.newSize, 16, c.to, 0, "", 0));
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(OwnerName(moved), c.target);
        // Only the smaller size is defined after the move: 200 to 500 keeps 200 bytes, 500 to 120
        // keeps 120.
        size_t kept = c.oldSize < c.newSize ? c.oldSize : c.newSize;
        for (size_t i = 0; i < kept; ++i)
            ASSERT_EQ(moved[i], (unsigned char)(i * 7 + 1)) << "byte " << i;
        if (c.from != kMemTempAlloc)
        {
            EXPECT_EQ(OwnerName(ptr), "none");
        }
        FreeWithLabel(moved, c.to);
    }
}

TEST_F(MemoryManagerFixture, MemoryRoutingReallocWithinAllocatorAndFromNull)
{
    // A null source makes realloc a plain allocation.
    char* ptr = static_cast<char*>(ReallocWithLabel(nullptr, 10, 16, kMemDefault, 0, "", 0));
    ASSERT_NE(ptr, nullptr);
    memcpy(ptr, "abcdefghij", 10);
    // Size and alignment grow together, from 10 bytes at 16 to 100000 at 64, so the ten bytes must
    // survive even if the block moves.
    ptr = static_cast<char*>(ReallocWithLabel(ptr, 100000, 64, kMemDefault, 0, "", 0));
    ASSERT_NE(ptr, nullptr);
    EXPECT_EQ((uintptr_t)ptr % 64, 0u);
    EXPECT_EQ(memcmp(ptr, "abcdefghij", 10), 0);
    EXPECT_EQ(Manager().GetAllocator(kMemDefault)->GetPtrSize(ptr), 100000u);
    FreeWithLabel(ptr, kMemDefault);
}

TEST_F(MemoryManagerFixture, MemoryRoutingTempAllocOnThreadWithoutStackUsesDefault)
{
    // Held during the worker's run: the same label is served by the stack here and by the default
    // allocator there.
    void* main = MallocWithLabel(32, 16, kMemTempAlloc, 0, "", 0);
    EXPECT_EQ(OwnerName(main), "ALLOC_TEMP_THREAD");

    std::string owner, ownerAfterFree;
    std::thread worker(
        [&]
        {
            // A plain thread never ran ThreadInitialize, so it has no temporary stack.
            void* ptr = MallocWithLabel(32, 16, kMemTempAlloc, 0, "", 0);
            owner = OwnerName(ptr);
            // Freed with the temporary label although the default allocator owns it, so the free
            // has to find the real owner.
            FreeWithLabel(ptr, kMemTempAlloc);
            ownerAfterFree = OwnerName(ptr);
        });
    worker.join();
    EXPECT_EQ(owner, "ALLOC_DEFAULT");
    EXPECT_EQ(ownerAfterFree, "none");
    FreeWithLabel(main, kMemTempAlloc);
}

// With the inline path open or closed (as an allocation counter closes it), temporary requests come from
// the thread's stack with the same counters, and what does not fit goes to the overflow.
TEST_F(MemoryManagerFixture, MemoryRoutingTemporaryRequestsInlineOrRouted)
{
    for (bool open : {true, false})
    {
        SCOPED_TRACE(open ? "inline path open" : "inline path closed");
        // The switch applies across threads: it is set here and observed by the worker, so it must
        // be set before the worker starts.
        TLSAllocator<StackAllocator>::SetInlinePathOpen(open);
        // Apart from allOwned, which is and-ed together in the loop, the results start at values
        // that fail the checks if the worker does not set them.
        bool inlineServes = false, allOwned = true, spilledToOverflow = false;
        size_t bytes = 0, bytesAfter = 1;
        int count = 0;
        std::thread worker(
            [&]
            {
                // Large enough for the ten small blocks, too small for the 40000-byte request,
                // which therefore has to spill.
                GetMemoryManager().ThreadInitialize(32768);
                StackAllocator* stack = TLSAllocator<StackAllocator>::GetThreadAllocator();
                inlineServes = TLSAllocator<StackAllocator>::GetInlineAllocator() == stack;
                void* blocks[10];
                for (void*& block : blocks)
                {
                    block = MallocWithLabel(40, 16, kMemTempAlloc, 0, "", 0);
                    allOwned = allOwned && stack->OwnsInBlock(block);
                }
                // Ten blocks of 40 requested bytes give 400; their headers are not part of this
                // counter.
                bytes = stack->GetAllocatedMemorySize();
                count = stack->GetNumberOfAllocations();
                void* spilled = MallocWithLabel(40000, 16, kMemTempAlloc, 0, "", 0);
                spilledToOverflow = GetMemoryManager().GetAllocator(kMemTempOverflow)->Contains(spilled);
                FreeWithLabel(spilled, kMemTempAlloc);
                // Last in, first out, so each free pops the top instead of only marking a lower
                // block.
                for (int i = 9; i >= 0; --i)
                    FreeWithLabel(blocks[i], kMemTempAlloc);
                // Null is no block of the stack (empty now) and frees nothing.
                FreeWithLabel(nullptr, kMemTempAlloc);
                // Has to be read before ThreadCleanup, while the thread still has its stack.
                bytesAfter = stack->GetAllocatedMemorySize();
                GetMemoryManager().ThreadCleanup();
            });
        worker.join();
        EXPECT_EQ(inlineServes, open);
        EXPECT_TRUE(allOwned);
        EXPECT_EQ(bytes, 400u);
        EXPECT_EQ(count, 10);
        EXPECT_TRUE(spilledToOverflow);
        EXPECT_EQ(bytesAfter, 0u);
    }
    // Reopened for the tests that follow. The loop uses only non-fatal checks, so a failed round
    // still gets here.
    TLSAllocator<StackAllocator>::SetInlinePathOpen(true);
    EXPECT_EQ(TLSAllocator<StackAllocator>::GetInlineAllocator(), TLSAllocator<StackAllocator>::GetThreadAllocator());
}

TEST_F(MemoryManagerFixture, MemoryRoutingTempAllocIsPerThread)
{
    // Each thread fills its own stack; no locks are involved, so this also runs under ThreadSanitizer.
    const int kThreads = 4;
    // One element per thread and no lock: each worker writes its own index, and the main thread
    // reads after the joins.
    bool ownStack[kThreads] = {};
    bool disjoint[kThreads] = {};
    size_t blockSize[kThreads] = {};
    std::thread threads[kThreads];
    for (int t = 0; t < kThreads; ++t)
    {
        threads[t] = std::thread(
            [&, t]
            {
                // Thread 0 passes 0 and gets the default size of 65536. A block below takes 128
                // bytes, 100 rounded up to 112 plus a 16-byte header, so 50 of them fit in either
                // size.
                GetMemoryManager().ThreadInitialize(t == 0 ? 0 : 32768);
                BaseAllocator* temp = GetMemoryManager().GetTLSAllocator();
                void* blocks[50];
                for (int i = 0; i < 50; ++i)
                {
                    blocks[i] = MallocWithLabel(100, 16, kMemTempAlloc, 0, "", 0);
                    // The fill is the thread's number, so an overlap with another thread's stack
                    // shows up as a foreign value once all 50 blocks are written.
                    memset(blocks[i], t, 100);
                }
                ownStack[t] = temp->Contains(blocks[0]) && temp->Contains(blocks[49]);
                disjoint[t] = true;
                for (void* block : blocks)
                    for (int i = 0; i < 100; ++i)
                        disjoint[t] = disjoint[t] && static_cast<unsigned char*>(block)[i] == t;
                // Read before the clean-up, so the sum surely includes this thread's own stack;
                // other workers may come and go, which is why only a lower bound is checked.
                blockSize[t] = temp->GetReservedSizeTotal();
                for (int i = 49; i >= 0; --i)
                    FreeWithLabel(blocks[i], kMemTempAlloc);
                GetMemoryManager().ThreadCleanup();
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
    {
        EXPECT_TRUE(ownStack[t]) << t;
        EXPECT_TRUE(disjoint[t]) << t;
        // The sum covers the main thread's 512 KB stack plus whichever workers were alive.
        EXPECT_GE(blockSize[t], (size_t)MemoryManager::kMainThreadTempBlockSize + (t == 0 ? 65536 : 32768));
    }
}

TEST_F(MemoryManagerFixture, MemoryRoutingTotalsFollowAllocations)
{
    size_t allocated = Manager().GetTotalAllocatedMemory();
    size_t reserved = Manager().GetTotalReservedMemory();
    void* ptr = MallocWithLabel(12345, 16, kMemGeometry, 0, "", 0);
    EXPECT_EQ(Manager().GetTotalAllocatedMemory(), allocated + 12345);
    EXPECT_GE(Manager().GetTotalReservedMemory(), reserved + 12345);
    // Unused memory is by definition the reserved total less the allocated one; nothing is
    // allocated between the three reads.
    EXPECT_EQ(Manager().GetTotalUnusedReservedMemory(),
              Manager().GetTotalReservedMemory() - Manager().GetTotalAllocatedMemory());
    // The fallback heap is not counted.
    void* fallback = MallocWithLabel(5000, 16, kMemStaticString, 0, "", 0);
    // The 5000 fallback bytes are still live at this point, yet the total has not moved.
    EXPECT_EQ(Manager().GetTotalAllocatedMemory(), allocated + 12345);
    FreeWithLabel(fallback, kMemStaticString);
    FreeWithLabel(ptr, kMemGeometry);
    EXPECT_EQ(Manager().GetTotalAllocatedMemory(), allocated);
}

TEST_F(MemoryManagerFixture, MemoryRoutingSystemBlockIsFreedWithFree)
{
    // A block no allocator owns is handed to the system heap (an ASan build would flag a leak or a bad free).
    void* systemBlock = malloc(48);
    memset(systemBlock, 0, 48);
    EXPECT_EQ(OwnerName(systemBlock), "none");
    FreeWithLabel(systemBlock, kMemDefault);
}
