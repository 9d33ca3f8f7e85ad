#include "Runtime/Mono/Embedding/NativeCrashHandler.h"

#include "Runtime/Mono/Embedding/MonoApi.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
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

bool EndsWith(const char* text, const char* end)
{
    const size_t length = std::strlen(text);
    const size_t endLength = std::strlen(end);
    return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

// Whether the runtime compiled the code at this address. Code in a loaded object (the program, a
// library) is native unless the object is one of the runtime's precompiled images, whose code is
// always managed; the runtime is not asked about either, since looking an address up in its
// precompiled images' tables takes its locks, which the crash may have left held. Code in no loaded
// object is the runtime's compiled methods or another code generator's (the software rasteriser's
// shaders): the runtime's table of the methods it compiled is read without locks.
bool InCompiledManagedCode(void* context)
{
    void* address = InstructionAddress(context);
    MonoDomain* domain = mono_domain_get();
    if (!domain || !address)
        return false;
    struct dl_find_object object;
    if (_dl_find_object(address, &object) == 0)
    {
        const char* name = object.dlfo_link_map ? object.dlfo_link_map->l_name : nullptr;
        return name && (EndsWith(name, ".dll.so") || EndsWith(name, ".exe.so"));
    }
    return mono_jit_info_table_find(domain, address) != nullptr;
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

// The report under way, kept for the watchdog.
struct Report
{
    const FatalSignal* signal;
    int number;
    bool fault;
    uintptr_t address;
    uintptr_t instruction;
};

enum Stage
{
    kWalkingTheStack = 1, // the fatal line is written
    kNamingTheFrames,     // the frames are written by object and offset
};

Report s_Report;
volatile sig_atomic_t s_Stage = 0;
// The program's own path, for frames in it (the loader names it ""); read once at install.
char s_ProgramPath[512];

void WriteFatalLine(const Report& report)
{
    Write("Fatal signal ");
    Write(report.signal ? report.signal->name : "?");
    Write(" (");
    WriteDecimal(report.number);
    Write(")");
    if (report.fault)
    {
        Write(" in native code, address ");
        WriteHex(report.address);
    }
    Write(", instruction ");
    WriteHex(report.instruction);
    Write(", process ");
    WriteDecimal(static_cast<long>(getpid()));
    Write("; the process ends.");
}

// A frame by object and offset, without the loader's lock (naming the symbol takes it): enough for
// addr2line to name it afterwards.
void WriteFrame(int index, void* address)
{
    Write("  #");
    WriteDecimal(index);
    Write(" ");
    WriteHex(reinterpret_cast<uintptr_t>(address));
    struct dl_find_object object;
    if (_dl_find_object(address, &object) != 0 || !object.dlfo_link_map)
    {
        Write(" (code in no loaded object)\n");
        return;
    }
    const struct link_map* map = object.dlfo_link_map;
    Write(" ");
    Write(map->l_name && map->l_name[0] ? map->l_name : s_ProgramPath);
    Write("+");
    WriteHex(reinterpret_cast<uintptr_t>(address) - static_cast<uintptr_t>(map->l_addr));
    Write("\n");
}

const unsigned kWatchdogSeconds = 5;

// The watchdog: a report that does not finish (the unwinder's or the loader's lock held by a thread
// that will never let it go) still ends the process, in the fatal signal's name.
void OnWatchdog(int)
{
    if (s_Stage == kWalkingTheStack)
        Write("\nThe native stack could not be walked: the unwinder stayed locked for ");
    else
        Write("The frames' names could not be looked up: the loader stayed locked for ");
    WriteDecimal(kWatchdogSeconds);
    Write(" s.\n");
    EndBySignal(s_Report.number);
}

void ArmWatchdog(int stage)
{
    s_Stage = stage;
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = OnWatchdog;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    sigaction(SIGALRM, &action, nullptr);
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarm, nullptr);
    ::alarm(kWatchdogSeconds);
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
    s_Report = {signal, number, fault, fault ? reinterpret_cast<uintptr_t>(info->si_addr) : 0,
                reinterpret_cast<uintptr_t>(InstructionAddress(context))};
    ArmWatchdog(kWalkingTheStack);
    WriteFatalLine(s_Report);
    Write(" Native stack:\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    s_Stage = kNamingTheFrames;
    for (int i = 0; i < count; ++i)
        WriteFrame(i, frames[i]);
    Write("Frames by name:\n");
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    EndBySignal(number);
}
} // namespace

void InstallNativeCrashHandler()
{
    // The first backtrace loads the unwinder, which allocates; it must not happen first in the handler.
    void* warmUp[4];
    backtrace(warmUp, 4);
    const ssize_t length = readlink("/proc/self/exe", s_ProgramPath, sizeof(s_ProgramPath) - 1);
    s_ProgramPath[length > 0 ? length : 0] = '\0';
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
