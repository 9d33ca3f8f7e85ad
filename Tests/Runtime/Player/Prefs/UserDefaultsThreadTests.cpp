/*
 * Starts four threads that each write fifty keys of their own into the one standard store while
 * reading, listing and flushing it, then reloads the store and counts the keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/Player/Prefs/UserDefaults.h"
#include "Tests/Runtime/Player/Prefs/PrefsTestFolder.h"

namespace
{
class UserDefaultsThreads : public PrefsTest
{
};

// Run under ThreadSanitizer: writers, readers and flushes from several threads at once.
TEST_F(UserDefaultsThreads, ConcurrentUseKeepsEveryWrite)
{
    UserDefaults& defaults = UserDefaults::Standard();
    const int kThreads = 4;
    const int kKeys = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&defaults, t]
            {
                for (int i = 0; i < kKeys; ++i)
                {
                    // The thread number keeps the keys apart, from t0_0 to t3_49, so the final
                    // count must be 4 * 50 = 200 and a lost write makes it smaller.
                    std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                    defaults.SetInteger(key, i);
                    UserDefaultsValue value;
                    defaults.GetValue(key, value);
                    defaults.GetKeys();
                    if (i % 10 == 0)
                        defaults.Synchronize();
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Each thread last flushes at i = 40, so its later writes may still be only in memory, and
    // Restart drops them unless they are flushed here.
    ASSERT_TRUE(defaults.Synchronize());
    Restart();
    EXPECT_EQ(static_cast<size_t>(kThreads * kKeys), UserDefaults::Standard().GetKeys().size());
}
} // namespace
