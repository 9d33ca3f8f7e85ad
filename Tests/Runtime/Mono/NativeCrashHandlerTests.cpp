// A fatal signal once the runtime has started: the process ends within seconds with a report, also
// when the crash leaves malloc's lock held or another thread holds the loader's or the unwinder's
// lock for ever; a fault in managed code stays a managed exception.
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <linux/userfaultfd.h>
#include <malloc.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

extern "C" void __register_frame(void* begin);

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
// The store is the fault the tests are about: the undefined-behaviour checker would report it (and
// stop the child, naming frames under the very locks the tests hold) before the signal is raised, so
// it is not checked here.
[[noreturn]] __attribute__((no_sanitize("undefined"))) void WriteToNowhere()
{
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
    std::abort();
}

// A thread loading a library holds the loader's lock until its constructors return; this one's never
// does. Naming a frame's symbol takes that lock.
void CrashWhileTheLoaderIsLocked()
{
    StartRuntimeAndArmAlarm();
    int ready[2];
    if (pipe(ready) != 0)
        std::abort();
    setenv("NORVO_BLOCKING_LOAD_READY_FD", std::to_string(ready[1]).c_str(), 1);
    std::thread([] { dlopen(NORVO_BLOCKING_LOAD_LIBRARY, RTLD_NOW); }).detach();
    char byte;
    if (read(ready[0], &byte, 1) != 1)
        std::abort();
    WriteToNowhere();
}

int OpenUserFaults()
{
    return static_cast<int>(syscall(SYS_userfaultfd, O_CLOEXEC | UFFD_USER_MODE_ONLY));
}

// The unwinder takes its lock for every frame once a code generator has registered frames of its own,
// and reads the registered frame tables the first time it looks, still locked. This registers a table
// whose second record lies on a page whose first read waits for ever, and has a thread walk its stack:
// that thread then holds the unwinder's lock for good.
void CrashWhileTheUnwinderIsLocked()
{
    StartRuntimeAndArmAlarm();
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const int faults = OpenUserFaults();
    uffdio_api api = {UFFD_API, 0, 0};
    char* table =
        static_cast<char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (faults < 0 || ioctl(faults, UFFDIO_API, &api) != 0 || table == MAP_FAILED)
        std::abort();
    // A record's length does not count its own four bytes; identifier 0 makes it a CIE, which the
    // unwinder skips on its way to the next record, at the second page.
    const uint32_t record[2] = {static_cast<uint32_t>(page - 4), 0};
    std::memcpy(table, record, sizeof(record));
    uffdio_register never = {{reinterpret_cast<uintptr_t>(table + page), page}, UFFDIO_REGISTER_MODE_MISSING, 0};
    if (ioctl(faults, UFFDIO_REGISTER, &never) != 0)
        std::abort();
    __register_frame(table);
    std::thread(
        []
        {
            void* frames[8];
            backtrace(frames, 8);
        })
        .detach();
    pollfd waiting = {faults, POLLIN, 0};
    if (poll(&waiting, 1, 20000) != 1)
        std::abort();
    WriteToNowhere();
}
} // namespace

TEST(NativeCrashHandler, ASegmentationFaultInNativeCodeEndsTheProcessWithAReport)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            StartRuntimeAndArmAlarm();
            WriteToNowhere();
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

// The report's frames come first by object and offset, which needs no lock; their names need the
// loader's lock, and the watchdog ends the wait for it.
TEST(NativeCrashHandler, ACrashWhileAnotherThreadHoldsTheLoaderLockEndsTheProcessWithTheStack)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the thread sanitizer delivers signals only where the waiting thread lets it";
#else
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(CrashWhileTheLoaderIsLocked(), ::testing::KilledBySignal(SIGSEGV),
                "Fatal signal SIGSEGV \\(11\\) in native code, address 0x0+, .*Native stack:\n"
                "  #0 0x[0-9a-f]+ [^\n]+\\+0x[0-9a-f]+\n(.|\n)*"
                "The frames' names could not be looked up: the loader stayed locked for 5 s\\.");
#endif
}

TEST(NativeCrashHandler, ACrashWhileAnotherThreadHoldsTheUnwinderLockEndsTheProcessWithTheFatalLine)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the thread sanitizer delivers signals only where the waiting thread lets it";
#else
    const int faults = OpenUserFaults();
    if (faults < 0)
        GTEST_SKIP() << "user fault handling is not allowed here: " << std::strerror(errno);
    close(faults);
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(CrashWhileTheUnwinderIsLocked(), ::testing::KilledBySignal(SIGSEGV),
                "Fatal signal SIGSEGV \\(11\\) in native code, address 0x0+, .*Native stack:\n"
                "\nThe native stack could not be walked: the unwinder stayed locked for 5 s\\.");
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
