#include <cstdint>
#include <cstring>
#include <thread>

#include "Runtime/Foundation/Memory/BaseAllocator.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/StackAllocator.h"
#include "Runtime/Foundation/Memory/TLSAllocator.h"
#include "Tests/Runtime/Foundation/Memory/MemoryTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class MemoryStackAllocator : public MemoryManagerFixture
{
  protected:
    StackAllocator stack{65536, "TEST_STACK"};
};
} // namespace

TEST_F(MemoryStackAllocator, OutOfOrderFreeIsReclaimedWithTheTop)
{
    char* a = static_cast<char*>(stack.Allocate(100, 16));
    char* b = static_cast<char*>(stack.Allocate(200, 16));
    char* c = static_cast<char*>(stack.Allocate(300, 16));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a, stack.GetBlock() + 16);
    EXPECT_EQ((uintptr_t)b % 16, 0u);
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 600u);

    stack.Deallocate(b);
    // Marked only: its space is held until c goes, but its bytes no longer count.
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 400u);
    EXPECT_EQ(stack.GetNumberOfAllocations(), 2);
    char* d = static_cast<char*>(stack.Allocate(10, 16));
    EXPECT_GT(d, c);
    stack.Deallocate(d);

    stack.Deallocate(c);
    // c popped and b with it: the next block starts where b did.
    char* e = static_cast<char*>(stack.Allocate(50, 16));
    EXPECT_EQ(e, b);
    stack.Deallocate(e);
    stack.Deallocate(a);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(stack.GetPeakAllocatedSize(), 600u);
    EXPECT_EQ(stack.Allocate(8, 16), a);
}

// Every change of the last allocation or of its size moves the top: the next block starts after the last
// live one (its header space after the end rounded up to the alignment), or at the block's start.
TEST_F(MemoryStackAllocator, NextBlockStartsAtTheTopEveryChangeLeaves)
{
    auto alloc = [&](size_t size, int align = 16) { return static_cast<char*>(stack.Allocate(size, align)); };
    auto after = [](const char* last, size_t size, uintptr_t align = 16)
    {
        const uintptr_t header = align > 16 ? align : 16;
        return reinterpret_cast<char*>(((uintptr_t)last + size + header + align - 1) & ~(align - 1));
    };
    char* a = alloc(100);
    char* b = alloc(40);
    EXPECT_EQ(b, after(a, 100));
    ASSERT_EQ(stack.Reallocate(b, 8, 16), b);
    char* c = alloc(24);
    EXPECT_EQ(c, after(b, 8)) << "top shrunk in place";
    ASSERT_EQ(stack.Reallocate(c, 300, 16), c);
    char* d = alloc(1, 64);
    EXPECT_EQ(d, after(c, 300, 64)) << "top grown in place";
    ASSERT_EQ(stack.Reallocate(b, 4, 16), b);
    stack.Deallocate(d);
    d = alloc(1);
    EXPECT_EQ(d, after(c, 300)) << "popped to a live block; a lower block's resize leaves the top";
    stack.Deallocate(c);
    stack.Deallocate(d);
    char* e = alloc(1);
    EXPECT_EQ(e, after(b, 4)) << "popped through a marked block";
    stack.Deallocate(b);
    stack.Deallocate(a);
    stack.Deallocate(e);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(alloc(1), stack.GetBlock() + 16) << "popped through marked blocks to the bottom";
}

// A block whose end is off the 16-byte grid: a request fits only when its size rounded up to the
// alignment does, also once an earlier block has taken the peak to the block's end.
TEST_F(MemoryStackAllocator, BlockEndOffTheGridHoldsOnlyRoundedRequests)
{
    struct Case
    {
        size_t size;
        int align;
        bool fits;
    } cases[] = {{48, 16, true}, {49, 16, false}, {56, 16, false}, {56, 4, true}, {57, 4, false}};
    for (const Case& c : cases)
    {
        StackAllocator local(72, "ODD_STACK");
        for (bool peakAtEnd : {false, true})
        {
            if (peakAtEnd)
            {
                void* whole = local.AllocateInBlock(56, 4);
                ASSERT_NE(whole, nullptr);
                local.Deallocate(whole);
            }
            void* ptr = local.AllocateInBlock(c.size, c.align);
            EXPECT_EQ(ptr != nullptr, c.fits) << c.size << " aligned to " << c.align << (peakAtEnd ? " after" : "");
            if (ptr)
                local.Deallocate(ptr);
            EXPECT_TRUE(local.IsEmpty());
        }
    }
}

TEST_F(MemoryStackAllocator, ContainsOnlyLiveRegionAndSizes)
{
    const char* block = stack.GetBlock();
    EXPECT_FALSE(stack.Contains(block + 100));
    void* ptr = stack.Allocate(77, 32);
    EXPECT_EQ((uintptr_t)ptr % 32, 0u);
    EXPECT_TRUE(stack.Contains(ptr));
    EXPECT_TRUE(stack.Contains(block + 60000));
    EXPECT_EQ(stack.GetPtrSize(ptr), 77u);
    EXPECT_EQ(stack.GetReservedSizeTotal(), 65536u);
    stack.Deallocate(ptr);
    EXPECT_FALSE(stack.Contains(ptr));
}

TEST_F(MemoryStackAllocator, OversizedRequestsOverflowToDefault)
{
    BaseAllocator* overflow = Manager().GetAllocator(kMemTempOverflow);
    EXPECT_STREQ(overflow->GetName(), "ALLOC_DEFAULT");
    void* big = stack.Allocate(100 * 1024, 4);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ((uintptr_t)big % 16, 0u);
    EXPECT_TRUE(overflow->Contains(big));
    EXPECT_TRUE(stack.Contains(big));
    EXPECT_EQ(stack.GetPtrSize(big), 100u * 1024);
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 0u);
    big = stack.Reallocate(big, 200 * 1024, 16);
    EXPECT_TRUE(overflow->Contains(big));
    stack.Deallocate(big);
    EXPECT_FALSE(overflow->Contains(big));
}

TEST_F(MemoryStackAllocator, ReallocInPlaceOrMoved)
{
    char* a = static_cast<char*>(stack.Allocate(100, 16));
    memset(a, 'x', 100);
    // The top grows where it is while it fits.
    EXPECT_EQ(stack.Reallocate(a, 4000, 16), a);
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 4000u);
    char* b = static_cast<char*>(stack.Allocate(16, 16));
    // Shrinking a lower block stays in place; growing it moves it up.
    EXPECT_EQ(stack.Reallocate(a, 1000, 16), a);
    char* moved = static_cast<char*>(stack.Reallocate(a, 2000, 16));
    EXPECT_GT(moved, b);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(moved[i], 'x');
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 2016u);
    // Growing the top past the block's end moves it to the overflow allocator.
    char* spilled = static_cast<char*>(stack.Reallocate(moved, 70000, 16));
    EXPECT_TRUE(Manager().GetAllocator(kMemTempOverflow)->Contains(spilled));
    EXPECT_EQ(spilled[99], 'x');
    stack.Deallocate(spilled);
    stack.Deallocate(b);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST_F(MemoryStackAllocator, CountersFollowEveryPath)
{
    struct Expect
    {
        size_t bytes;
        int count;
        size_t peak;
    };
    auto check = [&](const char* step, Expect e)
    {
        SCOPED_TRACE(step);
        EXPECT_EQ(stack.GetAllocatedMemorySize(), e.bytes);
        EXPECT_EQ(stack.GetNumberOfAllocations(), e.count);
        // One 16-byte header per live block.
        EXPECT_EQ(stack.GetBookKeepingMemory(), 16u * e.count);
        EXPECT_EQ(stack.GetAllocatorSizeTotalUsed(), e.bytes + 16u * e.count);
        EXPECT_EQ(stack.GetPeakAllocatedSize(), e.peak);
    };
    void* a = stack.AllocateInBlock(100, 16);
    void* b = stack.Allocate(50, 32);
    void* c = stack.AllocateInBlock(30, 16);
    check("three blocks", {180, 3, 180});
    EXPECT_EQ(stack.Reallocate(c, 500, 16), c);
    check("top grown in place", {650, 3, 650});
    EXPECT_EQ(stack.Reallocate(c, 10, 16), c);
    check("top shrunk in place", {160, 3, 650});
    stack.Deallocate(b);
    check("middle marked", {110, 2, 650});
    stack.Deallocate(c);
    check("top popped with the marked one", {100, 1, 650});
    // Larger than the block: the in-block path refuses it, and no counter of the stack moves.
    void* big = stack.AllocateInBlock(70000, 16);
    EXPECT_EQ(big, nullptr);
    check("refused", {100, 1, 650});
    stack.Deallocate(a);
    check("empty", {0, 0, 650});
}

// A pointer freed again, whether its first free popped it (alone or under a later top) or only marked
// it, changes neither the counters nor where the next block goes.
TEST_F(MemoryStackAllocator, SecondFreeChangesNothing)
{
    struct Case
    {
        const char* name;
        int firstFrees[3]; // indices into a, b, c, ended by -1
        int again;         // freed a second time
        size_t bytes;      // live bytes after both
        int count;
        int nextAt; // index whose place the next 16-byte block takes
    };
    const Case cases[] = {
        {"popped top", {2, -1}, 2, 300, 2, 2},
        {"marked", {1, -1}, 1, 400, 2, 3},
        {"popped with the top above it", {1, 2, -1}, 1, 100, 1, 1},
        {"everything popped", {2, 1, 0}, 0, 0, 0, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        StackAllocator local(4096, "DOUBLE_FREE");
        char* blocks[3] = {static_cast<char*>(local.Allocate(100, 16)), static_cast<char*>(local.Allocate(200, 16)),
                           static_cast<char*>(local.Allocate(300, 16))};
        char* after = blocks[2] + 320; // where a block above c goes: c's end rounded up, then a header
        for (int i = 0; i < 3 && test.firstFrees[i] >= 0; ++i)
            local.Deallocate(blocks[test.firstFrees[i]]);
        local.Deallocate(blocks[test.again]);
        EXPECT_EQ(local.GetAllocatedMemorySize(), test.bytes);
        EXPECT_EQ(local.GetNumberOfAllocations(), test.count);
        EXPECT_EQ(local.IsEmpty(), test.count == 0);
        char* next = static_cast<char*>(local.Allocate(16, 16));
        EXPECT_EQ(next, test.nextAt == 3 ? after : blocks[test.nextAt]);
        local.Deallocate(next);
    }
}

// A block of size 0 may end exactly at the block's end; it is still the stack's own allocation.
TEST_F(MemoryStackAllocator, EmptyBlockAtTheEndIsTheStacksOwn)
{
    const size_t kBlock = 4096;
    StackAllocator local(kBlock, "END_STACK");
    char* below = static_cast<char*>(local.Allocate(kBlock - 48, 16));
    char* a = static_cast<char*>(local.Allocate(0, 16));
    char* z = static_cast<char*>(local.Allocate(0, 16));
    ASSERT_EQ(z, local.GetBlock() + kBlock);
    EXPECT_TRUE(local.Contains(z));
    EXPECT_TRUE(local.OwnsInBlock(z));
    // Freed under the top, then the top: both go, and nothing reaches the overflow allocator.
    local.Deallocate(a);
    local.Deallocate(z);
    EXPECT_EQ(local.GetNumberOfAllocations(), 1);
    EXPECT_EQ(local.Allocate(0, 16), a);
    local.Deallocate(a);
    local.Deallocate(below);
    EXPECT_TRUE(local.IsEmpty());

    // The same through a thread's temporary allocator, as the memory manager frees label 78 with it.
    bool owned = false, freedBelow = false, freedEnd = false, empty = false;
    std::thread worker(
        [&]
        {
            GetMemoryManager().ThreadInitialize(kBlock);
            auto* tls = static_cast<TLSAllocator<StackAllocator>*>(GetMemoryManager().GetTLSAllocator());
            StackAllocator* stack = tls->GetCurrentAllocator();
            void* first = tls->Allocate(kBlock - 32, 16);
            void* end = tls->Allocate(0, 16);
            owned = end == stack->GetBlock() + kBlock && tls->Contains(end);
            freedBelow = tls->TryDeallocate(first);
            freedEnd = tls->TryDeallocate(end);
            empty = stack->IsEmpty() && stack->GetNumberOfAllocations() == 0;
            // Freed again on the empty stack: still the stack's, and nothing changes.
            freedEnd = freedEnd && tls->TryDeallocate(end) && stack->GetNumberOfAllocations() == 0;
            GetMemoryManager().ThreadCleanup();
        });
    worker.join();
    EXPECT_TRUE(owned);
    EXPECT_TRUE(freedBelow);
    EXPECT_TRUE(freedEnd);
    EXPECT_TRUE(empty);
}

TEST_F(MemoryStackAllocator, BlockResizeOnlyWhileEmpty)
{
    EXPECT_TRUE(stack.SetBlockSize(262144));
    EXPECT_EQ(stack.GetReservedSizeTotal(), 262144u);
    void* ptr = stack.Allocate(200000, 16);
    EXPECT_TRUE(stack.OwnsInBlock(ptr));
    LogCapture capture;
    EXPECT_FALSE(stack.SetBlockSize(1024));
    EXPECT_EQ(capture.Count(), 1u);
    stack.Deallocate(ptr);
}

// A stack with no room serves everything from the overflow and owns nothing; once grown it serves from
// its block, and a pointer that is no allocation of its own (null, the block's start) is never freed.
TEST_F(MemoryStackAllocator, EmptyBlockOverflowsUntilGrown)
{
    StackAllocator empty(0, "EMPTY_STACK");
    BaseAllocator* overflow = Manager().GetAllocator(kMemTempOverflow);
    EXPECT_EQ(empty.AllocateInBlock(1, 16), nullptr);
    void* spilled = empty.Allocate(1, 16);
    ASSERT_NE(spilled, nullptr);
    EXPECT_TRUE(overflow->Contains(spilled));
    EXPECT_FALSE(empty.OwnsInBlock(spilled));
    EXPECT_FALSE(empty.DeallocateInBlock(nullptr));
    EXPECT_FALSE(empty.DeallocateInBlock(spilled));
    empty.Deallocate(spilled);
    EXPECT_TRUE(empty.IsEmpty());

    ASSERT_TRUE(empty.SetBlockSize(4096));
    char* ptr = static_cast<char*>(empty.AllocateInBlock(4096 - 16, 16));
    ASSERT_NE(ptr, nullptr);
    EXPECT_EQ(ptr, empty.GetBlock() + 16);
    EXPECT_EQ(empty.AllocateInBlock(1, 16), nullptr);
    EXPECT_FALSE(empty.DeallocateInBlock(nullptr));
    EXPECT_TRUE(empty.DeallocateInBlock(ptr));
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.OwnsInBlock(empty.GetBlock()));
    EXPECT_EQ(empty.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(empty.GetPeakAllocatedSize(), 4096u - 16);
}

TEST_F(MemoryStackAllocator, ThreadStacksGetTheirSizesAndTempSizeChanges)
{
    BaseAllocator* temp = Manager().GetTLSAllocator();
    ASSERT_NE(temp, nullptr);
    EXPECT_TRUE(temp->IsAssigned());
    size_t mainSize = static_cast<TLSAllocator<StackAllocator>*>(temp)->GetCurrentAllocator()->GetBlockSize();
    EXPECT_EQ(mainSize, (size_t)MemoryManager::kMainThreadTempBlockSize);

    size_t workerSize = 0, resized = 0;
    bool assignedBefore = true, assignedAfter = true;
    std::thread worker(
        [&]
        {
            auto* tls = static_cast<TLSAllocator<StackAllocator>*>(GetMemoryManager().GetTLSAllocator());
            assignedBefore = tls->IsAssigned();
            GetMemoryManager().ThreadInitialize(0);
            workerSize = tls->GetCurrentAllocator()->GetBlockSize();
            GetMemoryManager().SetTempAllocatorSize(262144);
            resized = tls->GetCurrentAllocator()->GetBlockSize();
            GetMemoryManager().ThreadCleanup();
            assignedAfter = tls->IsAssigned();
        });
    worker.join();
    EXPECT_FALSE(assignedBefore);
    EXPECT_EQ(workerSize, (size_t)MemoryManager::kThreadTempBlockSize);
    EXPECT_EQ(resized, 262144u);
    EXPECT_FALSE(assignedAfter);
    // The worker's clean-up left the main thread's routing alone.
    EXPECT_TRUE(Manager().IsActive());
}

TEST_F(MemoryStackAllocator, SecondTemporaryAllocatorIsReported)
{
    LogCapture capture;
    TLSAllocator<StackAllocator> second("SECOND");
    EXPECT_TRUE(capture.Contains("Only one instance of the TLS allocator is allowed because of TLS implementation"));
}
