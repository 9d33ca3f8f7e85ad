#include "Runtime/Bindings/UnhandledExceptionBindings.h"

#include <thread>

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
