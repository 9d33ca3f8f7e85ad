// Tear-down changes process-wide routing, so these run in a forked child and report through the
// exit code: 0 when every check held, else the number of the first failed check.
#include <gtest/gtest.h>
#include <unistd.h>

#include "Runtime/Foundation/Memory/BaseAllocator.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"

#include <cstring>

#define CHILD_CHECK(number, condition)                                                                                 \
    if (!(condition))                                                                                                  \
    _exit(number)

static void CleanupThenReinitialize()
{
    MemoryManager& manager = GetMemoryManager();
    if (!manager.IsActive())
        MemoryManager::StaticInitialize();
    void* early = MallocWithLabel(100, 16, kMemDefault, 0, "", 0);
    CHILD_CHECK(1, early != nullptr);

    manager.FrameMaintenance(true);
    MemoryManager::StaticDestroy();
    CHILD_CHECK(2, !manager.IsActive() && manager.GetAllocatorCount() == 0 && manager.GetTLSAllocator() == nullptr);
    CHILD_CHECK(3, strcmp(manager.GetAllocator(kMemTexture)->GetName(), "ALLOC_FALLBACK") == 0);

    size_t fallbackBefore = manager.GetFallbackAllocator()->GetAllocatedMemorySize();
    // Everything is served by the fallback heap now, label 78 included.
    void* late = MallocWithLabel(5000, 16, kMemTexture, 0, "", 0);
    void* lateTemp = MallocWithLabel(64, 16, kMemTempAlloc, 0, "", 0);
    CHILD_CHECK(4, late && lateTemp);
    CHILD_CHECK(5, manager.GetAllocatorContainingPtr(late) == manager.GetFallbackAllocator());
    // Blocks of the torn-down allocators belong to nobody: freeing them does nothing. (Temporary
    // blocks are gone with their stack and must not be freed at all.)
    FreeWithLabel(early, kMemDefault);
    void* grown = ReallocWithLabel(late, 20000, 16, kMemTexture, 0, "", 0);
    CHILD_CHECK(6, grown && manager.GetAllocatorContainingPtr(grown) == manager.GetFallbackAllocator());

    MemoryManager::StaticInitialize();
    CHILD_CHECK(7, manager.IsActive() && manager.GetAllocatorCount() == 5);
    void* again = MallocWithLabel(64, 16, kMemTempAlloc, 0, "", 0);
    CHILD_CHECK(8, strcmp(manager.GetAllocatorContainingPtr(again)->GetName(), "ALLOC_TEMP_THREAD") == 0);
    // Fallback blocks from the torn-down period are still found and freed.
    FreeWithLabel(grown, kMemTexture);
    FreeWithLabel(lateTemp, kMemTempAlloc);
    CHILD_CHECK(9, manager.GetFallbackAllocator()->GetAllocatedMemorySize() == fallbackBefore);
    FreeWithLabel(again, kMemTempAlloc);
    _exit(0);
}

TEST(MemoryLifecycleDeathTest, CleanupLeavesFallbackAndReinitializes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CleanupThenReinitialize(), ::testing::ExitedWithCode(0), "");
}
