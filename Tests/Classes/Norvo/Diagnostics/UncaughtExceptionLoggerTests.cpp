/*
 * Checks, in child processes that die, what the terminate handler prints for an uncaught exception
 * and that a handler set earlier still runs.
 */
#include <gtest/gtest.h>

// The tests leave noexcept functions by throwing on purpose.
#pragma GCC diagnostic ignored "-Wterminate"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <unistd.h>

#include "Classes/Norvo/Diagnostics/UncaughtExceptionLogger.h"

TEST(UncaughtExceptionLoggerDeathTest, LogsTheExceptionOnceWhenNoHandlerCameBefore)
{
    EXPECT_DEATH(
        {
            InstallUncaughtExceptionLogger();
            // Leaving a noexcept function is what leaves an exception uncaught here.
            []() noexcept { throw std::runtime_error("the save file is gone"); }();
        },
        "Uncaught exception: std::runtime_error: the save file is gone\n");
}

TEST(UncaughtExceptionLoggerDeathTest, HandsOverToTheHandlerInstalledBeforeIt)
{
    // A thrown int has no what() text, so nothing follows the type name. Exit code 7 comes from
    // the earlier handler, and the pattern lets other output stand between the two messages.
    EXPECT_EXIT(
        {
            std::set_terminate(
                []
                {
                    std::fputs("earlier handler\n", stderr);
                    _exit(7);
                });
            InstallUncaughtExceptionLogger();
            []() noexcept { throw 42; }();
        },
        ::testing::ExitedWithCode(7), "Uncaught exception: int: \n(.|\n)*earlier handler");
}
