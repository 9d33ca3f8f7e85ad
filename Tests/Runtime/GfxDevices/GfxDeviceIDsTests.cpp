/*
 * Checks that NextTextureID hands out unique, gap-free ids when several threads call it at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "Runtime/GfxDevices/GfxDeviceIDs.h"
#include "Tests/Runtime/GfxDevices/GfxDevicesTest.h"

namespace
{
class GfxDeviceIDs : public GfxDevicesTest
{
};

TEST_F(GfxDeviceIDs, IdsTakenOnManyThreadsAreAllDistinct)
{
    const int kThreads = 4;
    const int kPerThread = 2000;
    std::vector<std::vector<TextureID>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&taken, t]
            {
                // Each thread appends only to its own vector, and the outer vector is already full
                // size, so no lock is needed.
                for (int i = 0; i < kPerThread; ++i)
                    taken[t].push_back(NextTextureID());
            });
    for (std::thread& thread : threads)
        thread.join();

    std::vector<TextureID> all;
    for (const std::vector<TextureID>& ids : taken)
        all.insert(all.end(), ids.begin(), ids.end());
    std::sort(all.begin(), all.end());
    ASSERT_EQ((size_t)(kThreads * kPerThread), all.size());
    EXPECT_EQ(11, all.front());
    // 4 threads times 2000 ids is 8000, so the ids run from 11 to 8010.
    EXPECT_EQ(10 + kThreads * kPerThread, all.back());
    // Duplicates are adjacent only because of the sort above.
    EXPECT_TRUE(std::adjacent_find(all.begin(), all.end()) == all.end());
}
} // namespace
