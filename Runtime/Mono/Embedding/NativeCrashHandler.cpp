#include "Runtime/Mono/Embedding/NativeCrashHandler.h"

#include "Runtime/Mono/Embedding/MonoApi.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <execinfo.h>
#include <ucontext.h>
#include <unistd.h>

namespace
{
struct FatalSignal
{
    int number;
    const char* name;
    // Faults the runtime raises on purpose in its compiled code (null references, stack overflow,
    // division by zero) come with these; an abort never does.
    bool managedCanRaise;
    struct sigaction previous;
};

FatalSignal s_Signals[] = {
    {SIGSEGV, "SIGSEGV", true, {}}, {SIGBUS, "SIGBUS", true, {}},    {SIGILL, "SIGILL", true, {}},
    {SIGFPE, "SIGFPE", true, {}},   {SIGABRT, "SIGABRT", false, {}},
};

std::atomic<bool> s_Reporting(false);

FatalSignal* FindSignal(int number)
{
    for (FatalSignal& signal : s_Signals)
        if (signal.number == number)
            return &signal;
    return nullptr;
}

void* InstructionAddress(void* context)
{
    if (!context)
        return nullptr;
    const ucontext_t* ucontext = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return reinterpret_cast<void*>(ucontext->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<void*>(ucontext->uc_mcontext.pc);
#else
    (void)ucontext;
    return nullptr;
#endif
}

// The runtime's compiled methods are found in its code table without locks (its own handler looks
// there too); a thread the runtime does not know has no compiled code of its.
bool InCompiledManagedCode(void* context)
{
    MonoDomain* domain = mono_domain_get();
    void* address = InstructionAddress(context);
    return domain && address && mono_jit_info_table_find(domain, address);
}

void Write(const char* text)
{
    size_t left = std::strlen(text);
    while (left > 0)
    {
        const ssize_t written = write(STDERR_FILENO, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= static_cast<size_t>(written);
    }
}

void WriteHex(uintptr_t value)
{
    char digits[2 + 2 * sizeof(value) + 1];
    digits[0] = '0';
    digits[1] = 'x';
    for (size_t i = 0; i < 2 * sizeof(value); ++i)
        digits[2 + i] = "0123456789abcdef"[(value >> (4 * (2 * sizeof(value) - 1 - i))) & 0xf];
    digits[sizeof(digits) - 1] = '\0';
    Write(digits);
}

void WriteDecimal(long value)
{
    char digits[24];
    char* end = digits + sizeof(digits) - 1;
    *end = '\0';
    char* at = end;
    const bool negative = value < 0;
    unsigned long left = negative ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do
    {
        *--at = static_cast<char>('0' + left % 10);
        left /= 10;
    } while (left);
    if (negative)
        *--at = '-';
    Write(at);
}

[[noreturn]] void EndBySignal(int number)
{
    struct sigaction standard;
    std::memset(&standard, 0, sizeof(standard));
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(number, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(number);
    _exit(128 + number);
}

// The runtime's handler for a fault in its compiled code; false when it installed none.
bool PassToRuntime(const FatalSignal& signal, siginfo_t* info, void* context)
{
    const struct sigaction& previous = signal.previous;
    if (previous.sa_flags & SA_SIGINFO)
    {
        if (!previous.sa_sigaction)
            return false;
        previous.sa_sigaction(signal.number, info, context);
        return true;
    }
    if (previous.sa_handler == SIG_DFL || previous.sa_handler == SIG_IGN)
        return false;
    previous.sa_handler(signal.number);
    return true;
}

void OnFatalSignal(int number, siginfo_t* info, void* context)
{
    FatalSignal* signal = FindSignal(number);
    // Only a fault the processor raised can be one of the runtime's; one sent (kill, raise) never is.
    const bool fault = info && info->si_code > 0;
    if (signal && signal->managedCanRaise && fault && InCompiledManagedCode(context) &&
        PassToRuntime(*signal, info, context))
        return;
    // One report: a thread that crashes while another reports waits for the end that report brings.
    if (s_Reporting.exchange(true))
    {
        for (;;)
            pause();
    }
    Write("Fatal signal ");
    Write(signal ? signal->name : "?");
    Write(" (");
    WriteDecimal(number);
    Write(")");
    if (fault)
    {
        Write(" in native code, address ");
        WriteHex(reinterpret_cast<uintptr_t>(info->si_addr));
    }
    Write(", instruction ");
    WriteHex(reinterpret_cast<uintptr_t>(InstructionAddress(context)));
    Write(", process ");
    WriteDecimal(static_cast<long>(getpid()));
    Write("; the process ends. Native stack:\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    EndBySignal(number);
}
} // namespace

void InstallNativeCrashHandler()
{
    // The first backtrace loads the unwinder, which allocates; it must not happen first in the handler.
    void* warmUp[4];
    backtrace(warmUp, 4);
    for (FatalSignal& signal : s_Signals)
    {
        struct sigaction action;
        std::memset(&action, 0, sizeof(action));
        sigaction(signal.number, nullptr, &signal.previous);
        // The runtime's own flags stay (its threads' handlers run on their alternate stacks), and so
        // does its mask, which its handler relies on when it is called for a fault in compiled code.
        action.sa_mask = signal.previous.sa_mask;
        action.sa_flags = (signal.previous.sa_flags | SA_SIGINFO | SA_ONSTACK) & ~SA_RESETHAND;
        action.sa_sigaction = OnFatalSignal;
        sigaction(signal.number, &action, nullptr);
    }
}
