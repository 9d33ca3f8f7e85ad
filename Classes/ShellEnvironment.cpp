/*
 * Prepares process-wide state at start: version flags, the console hook and the environment
 * variables for configuration and sound. InitShellEnvironment runs the steps in order, and the
 * folder step may be repeated later with another folder. Environment changes affect the whole
 * process, so they belong before other threads start.
 */
#include "Classes/ShellEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <syslog.h>

#include "Runtime/Foundation/Log/Console.h"

namespace
{
SystemVersionFlags s_Flags;
// The sound client's runtime folder this shell named, told apart from one the session named.
std::string s_SoundRuntimeFolder;

// Reads one part and moves the caller's pointer past the next dot. Other characters after the
// digits are skipped, and a part without digits counts as 0.
long ReadNumericPart(const char*& text)
{
    long value = 0;
    while (*text >= '0' && *text <= '9')
        value = value * 10 + (*text++ - '0');
    while (*text && *text != '.')
        ++text;
    if (*text == '.')
        ++text;
    return value;
}

void MakeFolder(const std::string& path)
{
    // Makes one level only, so parents must be made first. The result is ignored, as an existing
    // folder is the usual case.
    mkdir(path.c_str(), 0755);
}
} // namespace

int CompareVersionsNumerically(const char* a, const char* b)
{
    a = a ? a : "";
    b = b ? b : "";
    // Runs until both texts are used up, a missing part reading as 0. "8.10" against "8.2": 8
    // equals 8, then 10 is above 2, so the answer is 1.
    while (*a || *b)
    {
        const long left = ReadNumericPart(a);
        const long right = ReadNumericPart(b);
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}

SystemVersionFlags ComputeSystemVersionFlags(const char* version)
{
    SystemVersionFlags flags;
    flags.atLeast4_2 = CompareVersionsNumerically(version, "4.2") >= 0;
    flags.atLeast4_3 = CompareVersionsNumerically(version, "4.3") >= 0;
    flags.atLeast5_0 = CompareVersionsNumerically(version, "5.0") >= 0;
    flags.atLeast6_0 = CompareVersionsNumerically(version, "6.0") >= 0;
    flags.atLeast7_0 = CompareVersionsNumerically(version, "7.0") >= 0;
    flags.atLeast8_0 = CompareVersionsNumerically(version, "8.0") >= 0;
    flags.atLeast8_1 = CompareVersionsNumerically(version, "8.1") >= 0;
    flags.atLeast8_2 = CompareVersionsNumerically(version, "8.2") >= 0;
    return flags;
}

const SystemVersionFlags& GetSystemVersionFlags()
{
    return s_Flags;
}

const char* GetPlatformSystemVersion()
{
    // The newest system the shell was written against: every rendering-API candidate is offered,
    // and Metal's probe then fails on this platform.
    return "8.2";
}

const char* GetApplicationHomeFolder()
{
    static std::string home;
    // Worked out once; a later change of HOME has no effect, and the returned pointer stays valid.
    if (home.empty())
    {
        const char* user = std::getenv("HOME");
        const std::string base = user && *user ? user : "/tmp";
        MakeFolder(base + "/.local");
        MakeFolder(base + "/.local/share");
        home = base + "/.local/share/Norvo";
        MakeFolder(home);
        MakeFolder(home + "/Documents");
    }
    return home.c_str();
}

bool HasConsoleFile(FILE* stream)
{
    std::fflush(stream);
    return std::ftell(stream) >= 0;
}

int LogToSystemLog(int level, const char* format, va_list args)
{
    const int priority = level == kConsoleError ? LOG_ERR : (level == kConsoleWarning ? LOG_WARNING : LOG_NOTICE);
    vsyslog(priority, format, args);
    return 1;
}

void InitShellEnvironment()
{
    s_Flags = ComputeSystemVersionFlags(GetPlatformSystemVersion());
    if (!HasConsoleFile(stdout))
        SetConsolePrintHook(&LogToSystemLog);
    UseConfigurationFolder(std::string(GetApplicationHomeFolder()) + "/Documents");
}

void UseConfigurationFolder(const std::string& documents)
{
    setenv("XDG_CONFIG_HOME", documents.c_str(), 1);
    const char* named = std::getenv("PULSE_RUNTIME_PATH");
    // A value equal to the remembered one was set here and may be replaced: after a call with
    // "/a", a call with "/b" moves "/a/pulse" to "/b/pulse". Any other value is the session's and
    // stays.
    if (std::getenv("XDG_RUNTIME_DIR") || (named && s_SoundRuntimeFolder != named))
        return;
    s_SoundRuntimeFolder = documents + "/pulse";
    setenv("PULSE_RUNTIME_PATH", s_SoundRuntimeFolder.c_str(), 1);
}
