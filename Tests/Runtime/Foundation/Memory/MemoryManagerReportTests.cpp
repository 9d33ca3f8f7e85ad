/*
 * Drives allocation and reallocation into failure with a size that cannot be served, then reads
 * the captured log to pin the exact text, its order and its absence. A LogCapture has to be alive
 * before the failing call, because the checks read only what it recorded. The last test leaves the
 * allocators alone and works on the process-wide register of external allocations, so it compares
 * with a total read at its start.
 */
#include <regex>
#include <string>

#include "Runtime/Foundation/Memory/BaseAllocator.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Tests/Runtime/Foundation/Memory/MemoryTestFixture.h"
#include "Tests/Support/LogCapture.h"

// The allocation header cannot describe 2 GB, so this request fails on every host without touching
// the system heap.
static const size_t kImpossibleSize = 0x80000000u;

TEST_F(MemoryManagerFixture, MemoryReportOutOfMemoryText)
{
    LogCapture capture;
    // Alignment 20 is no power of two, so the report has to show the effective 32 instead of the
    // requested value.
    EXPECT_EQ(MallocWithLabel(kImpossibleSize, 20, kMemTexture, 0, "Renderer.cpp", 77), nullptr);
    // An assertion, since records 0 and 1 are indexed below.
    ASSERT_GE(capture.Count(), 2u);
    const std::string& text = capture.Prints()[0].text;
    const std::string head = "Could not allocate memory: System out of memory!\n"
                             "Trying to allocate: 2147483648B with 32 alignment. MemoryLabel: Texture\n"
                             "Allocation happend at: Line:77 in Renderer.cpp\n"
                             "Memory overview\n\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // One section per allocator, in the order of the manager's list. The new_delete section must
    // print literal zeros, while the others accept any number.
    std::regex overview("\n\\[ ALLOC_DEFAULT \\] used: \\d+B \\| peak: \\d+B \\| reserved: \\d+B \n"
                        "\n\\[ IOS new_delete \\] used: 0B \\| peak: 0B \\| reserved: 0B \n"
                        "\n\\[ ALLOC_GAMEOBJECT \\] used: \\d+B \\| peak: \\d+B \\| reserved: \\d+B \n"
                        "\n\\[ ALLOC_GFX \\] used: \\d+B \\| peak: \\d+B \\| reserved: \\d+B \n"
                        "\n\\[ ALLOC_PROFILER \\] used: \\d+B \\| peak: \\d+B \\| reserved: \\d+B \n");
    // The match covers the whole rest of the text, so an extra section or trailing line fails too.
    EXPECT_TRUE(std::regex_match(text.substr(head.size()), overview)) << text;
    // The same text also goes out as an error record.
    EXPECT_NE(capture.Prints()[1].text.find(head), std::string::npos);
}

TEST_F(MemoryManagerFixture, MemoryReportCustomLabelNameAndSilentOption)
{
    {
        LogCapture capture;
        EXPECT_EQ(MallocWithLabel(kImpossibleSize, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, "", 0),
                  nullptr);
        // A real block, so that the next call fails as a resize and not as a fresh allocation.
        void* ptr = MallocWithLabel(16, 16, kMemDefault, 0, "", 0);
        EXPECT_EQ(
            ReallocWithLabel(ptr, kImpossibleSize, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, "", 0),
            nullptr);
        EXPECT_EQ(capture.Count(), 0u);
        // A failed realloc leaves the old block valid.
        EXPECT_TRUE(Manager().GetAllocator(kMemDefault)->Contains(ptr));
        FreeWithLabel(ptr, kMemDefault);
    }
    {
        LogCapture capture;
        void* ptr = MallocWithLabel(16, 16, kMemFont, 0, "", 0);
        // Alignment 4 is reported as 16, the minimum, and the file and line are those of the
        // realloc call.
        EXPECT_EQ(ReallocWithLabel(ptr, kImpossibleSize, 4, kMemFont, 0, "Font.cpp", 9), nullptr);
        EXPECT_TRUE(capture.Contains("Trying to allocate: 2147483648B with 16 alignment. MemoryLabel: Font\n"
                                     "Allocation happend at: Line:9 in Font.cpp\n"));
        FreeWithLabel(ptr, kMemFont);
    }
}

TEST(MemoryExternalAllocation, RegisterAndUnregisterKeepTheTotal)
{
    // Only the addresses of these elements matter: they serve as keys, and no memory is allocated
    // for them.
    int handles[3];
    size_t before = GetRegisteredExternalAllocationTotal();
    RegisterExternalAllocation(&handles[0], 1000, nullptr, "Gfx.cpp", 10);
    RegisterExternalAllocation(&handles[1], 24, &handles[2], "Gfx.cpp", 11);
    EXPECT_EQ(GetRegisteredExternalAllocationTotal(), before + 1024);
    {
        LogCapture capture;
        RegisterExternalAllocation(&handles[0], 50, nullptr, "Tex.cpp", 20);
        EXPECT_TRUE(
            capture.Contains("already registered @ Gfx.cpp:l10 size 1000; now calling from Tex.cpp:l20 size 50?"));
    }
    // The repeated and the null call must change nothing: 1000 + 24 + 50 registered, less 1000 and
    // 24, leaves 50.
    UnregisterExternalAllocation(&handles[0]);
    UnregisterExternalAllocation(&handles[0]);
    UnregisterExternalAllocation(nullptr);
    UnregisterExternalAllocation(&handles[1]);
    // The duplicate's size stays in the total: the first registration was kept and is all that leaves.
    EXPECT_EQ(GetRegisteredExternalAllocationTotal(), before + 50);
}
