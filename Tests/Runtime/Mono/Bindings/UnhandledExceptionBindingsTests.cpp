/*
 * Checks that the unhandled exception handler returns on a worker thread, while on the main thread
 * it saves the preferences and exits with code 1. The exits happen in death-test child processes.
 */
#include "Runtime/Bindings/UnhandledExceptionBindings.h"

#include <cstdio>
#include <thread>

#include "Runtime/Player/Prefs/PlayerPrefs.h"
#include "Runtime/Player/Prefs/UserDefaults.h"

#include <gtest/gtest.h>

TEST(UnhandledExceptionBindings, AWorkerThreadReturnsAndTheMainThreadEndsTheProcess)
{
    bool returned = false;
    std::thread worker(
        [&returned]
        {
            NativeUnhandledExceptionHandler();
            returned = true;
        });
    worker.join();
    EXPECT_TRUE(returned);

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(NativeUnhandledExceptionHandler(), ::testing::ExitedWithCode(1), "");
}

TEST(UnhandledExceptionBindings, EndingTheProcessWritesThePreferencesFirst)
{
    const std::string path = ::testing::TempDir() + "unhandled-exception-user-defaults";
    std::remove(path.c_str());
    UserDefaults::ResetStandard(path);

    // In this style the child runs the test from its start, so it too points the standard defaults
    // at this path before setting the value.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PlayerPrefs::SetInt("level reached", 7);
            NativeUnhandledExceptionHandler();
        },
        ::testing::ExitedWithCode(1), "");

    // The child's memory is gone, so the value can only come from the file.
    UserDefaults written(path);
    UserDefaultsValue value;
    EXPECT_TRUE(written.GetValue("level reached", value));
    UserDefaults::ResetStandard();
    std::remove(path.c_str());
}
