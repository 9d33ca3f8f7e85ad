#include <gtest/gtest.h>

#include "Runtime/Foundation/Threads/SystemInfo.h"

TEST(SystemInfo, PhysicalMemoryFallsBackToThePageStatistics)
{
    const struct
    {
        const char* what;
        PhysicalMemoryQuery query;
        int megabytes;
    } cases[] = {
        {"one gigabyte", {true, 1073741824ull}, 1024},
        {"rounded down", {true, 1073741824ull + 1048575ull}, 1024},
        {"16 gigabytes", {true, 17179869184ull}, 16384},
        {"statistics", {false, 0, true, 1000, 2000, 3000, 2000, 4096}, 31},
        {"statistics past 4 GB", {false, 0, true, 1u << 20, 1u << 20, 0, 0, 4096}, 8192},
        {"physical memory wins", {true, 2097152ull, true, 1u << 20, 0, 0, 0, 4096}, 2},
        {"nothing read", {false, 0, false, 1000, 1000, 1000, 1000, 4096}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhysicalMemoryMBFrom(c.query), c.megabytes) << c.what;
}

TEST(SystemInfo, TheMachineAnswersAndTheAnswerIsKept)
{
    const int megabytes = GetPhysicalMemoryMB();
    EXPECT_GT(megabytes, 0);
    EXPECT_EQ(GetPhysicalMemoryMB(), megabytes);
    EXPECT_GE(GetProcessorCount(), 1);
}
