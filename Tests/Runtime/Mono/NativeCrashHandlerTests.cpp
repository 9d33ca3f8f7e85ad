// A fatal signal once the runtime has started: the process ends within seconds with a report, also
// when the crash leaves malloc's lock held; a fault in managed code stays a managed exception.
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace
{
// A child that hangs instead of ending is ended by the alarm, which the expected signal then is not.
const unsigned kSecondsToEnd = 30;

void StartRuntimeAndArmAlarm()
{
    MonoTestRuntime::Get();
    alarm(kSecondsToEnd);
}

ssize_t AbortOnWrite(void*, const char*, size_t size)
{
    std::raise(SIGABRT);
    return static_cast<ssize_t>(size);
}

// glibc's malloc_stats writes to stderr while it holds the main arena's lock: a stream whose write
// aborts crashes there, as an abort on a corrupted heap inside malloc does. Anything that allocates or
// forks in the handler then waits for that lock for ever.
void AbortWhileMallocLockIsHeld()
{
    StartRuntimeAndArmAlarm();
    cookie_io_functions_t functions = {nullptr, AbortOnWrite, nullptr, nullptr};
    FILE* stream = fopencookie(nullptr, "w", functions);
    setvbuf(stream, nullptr, _IONBF, 0);
    stderr = stream;
    malloc_stats();
}
} // namespace

TEST(NativeCrashHandler, ASegmentationFaultInNativeCodeEndsTheProcessWithAReport)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            StartRuntimeAndArmAlarm();
            volatile int* volatile nowhere = nullptr;
            *nowhere = 1;
        },
        ::testing::KilledBySignal(SIGSEGV),
        "Fatal signal SIGSEGV \\(11\\) in native code, address 0x0+, .*the process ends\\. Native stack:");
    EXPECT_EXIT(
        {
            StartRuntimeAndArmAlarm();
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "Fatal signal SIGABRT \\(6\\), .*the process ends");
}

TEST(NativeCrashHandler, AnAbortInsideMallocEndsTheProcessWithAReport)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator stands in for glibc's, whose lock this holds";
#else
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(AbortWhileMallocLockIsHeld(), ::testing::KilledBySignal(SIGABRT),
                "Fatal signal SIGABRT \\(6\\), .*the process ends\\. Native stack:");
#endif
}

TEST(NativeCrashHandler, ANullReferenceInManagedCodeIsStillAManagedException)
{
    MonoTestRuntime::Get();
    ScriptingInvocation length(MonoTestRuntime::FixtureMethod("Calculator", "LengthOrCaughtNull"));
    length.arguments.AddArray(nullptr);
    ScriptingObject* exception = nullptr;
    EXPECT_EQ(-2, MonoTestRuntime::UnboxInt(length.Invoke(&exception)));
    EXPECT_EQ(nullptr, exception);
}
