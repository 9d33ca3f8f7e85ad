#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Runtime/Foundation/Memory/BaseAllocator.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"

namespace
{
std::string OwnerName(const void* ptr)
{
    BaseAllocator* owner = GetMemoryManager().GetAllocatorContainingPtr(ptr);
    return owner ? owner->GetName() : "none";
}
} // namespace

TEST(MemoryGlobalNewDelete, NewAndDeleteUseTheNewDeleteLabel)
{
    MemoryManager& manager = GetMemoryManager();
    if (!manager.IsActive())
    {
        // Before set-up label 2 is served by the fallback heap, which records the size: 0 counts as 4.
        char* empty = new char[0];
        int* one = new int(5);
        EXPECT_EQ(OwnerName(empty), "ALLOC_FALLBACK");
        EXPECT_EQ(manager.GetFallbackAllocator()->GetPtrSize(empty), 4u);
        EXPECT_EQ(manager.GetFallbackAllocator()->GetPtrSize(one), sizeof(int));
        MemoryManager::StaticInitialize();
        // Blocks from before set-up are still returned to the fallback heap.
        size_t before = manager.GetFallbackAllocator()->GetAllocatedMemorySize();
        delete[] empty;
        delete one;
        EXPECT_EQ(manager.GetFallbackAllocator()->GetAllocatedMemorySize(), before - 4 - sizeof(int));
    }
    ASSERT_STREQ(manager.GetAllocator(2)->GetName(), "IOS new_delete");
    int* value = new int(7);
    double* values = new double[300];
    std::string* text = new std::string(200, 'x');
    void* quiet = operator new(24, std::nothrow);
    EXPECT_EQ(OwnerName(value), "IOS new_delete");
    EXPECT_EQ(OwnerName(values), "IOS new_delete");
    EXPECT_EQ(OwnerName(text), "IOS new_delete");
    EXPECT_EQ(OwnerName(text->data()), "IOS new_delete");
    EXPECT_EQ(OwnerName(quiet), "IOS new_delete");
    char* empty = new char[0];
    EXPECT_EQ(OwnerName(empty), "IOS new_delete");
    delete[] empty;
    uintptr_t valueAddress = reinterpret_cast<uintptr_t>(value);
    delete value;
    delete[] values;
    delete text;
    operator delete(quiet, std::nothrow);
    // The ownership record is gone with the blocks (addresses are only compared, never read).
    EXPECT_FALSE(manager.GetAllocator(2)->Contains(reinterpret_cast<void*>(valueAddress)));
}
