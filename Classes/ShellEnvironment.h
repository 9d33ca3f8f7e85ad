#pragma once
// The shell's environment, prepared by the program entry before anything else runs: the system
// version flags, the console routed to the system log when standard output is not a file, and
// XDG_CONFIG_HOME at the application's Documents folder. Main thread, once.
#include <cstdarg>
#include <cstdio>
#include <string>

// Each flag: the running system version compares numerically not lower than the one named. Written
// once by InitShellEnvironment, read-only afterwards.
struct SystemVersionFlags
{
    bool atLeast4_2 = false;
    bool atLeast4_3 = false;
    bool atLeast5_0 = false;
    bool atLeast6_0 = false;
    bool atLeast7_0 = false;
    bool atLeast8_0 = false;
    bool atLeast8_1 = false;
    bool atLeast8_2 = false;
};

const SystemVersionFlags& GetSystemVersionFlags();
// The version this platform reports as its system version.
const char* GetPlatformSystemVersion();
// The flags for a version text; numeric comparison, so "8.10" is above "8.2".
SystemVersionFlags ComputeSystemVersionFlags(const char* version);
// -1, 0 or 1 as `a` compares below, equal to or above `b`, part by numeric part ("7.0" equals "7").
int CompareVersionsNumerically(const char* a, const char* b);

// The application's home folder ($HOME/.local/share/Norvo, made when missing); its "Documents" holds
// the preferences and the configuration.
const char* GetApplicationHomeFolder();

void InitShellEnvironment();
// Points XDG_CONFIG_HOME (where the preferences live) at `documents`. The sound server's client library
// reads it too: in a session that names no runtime folder (no XDG_RUNTIME_DIR) it makes a fresh
// "/tmp/pulse-XXXXXXXXXXXX", never removed, for each "<documents>/pulse" without its link to one (so for
// every new save folder). There PULSE_RUNTIME_PATH names "<documents>/pulse" itself instead, following
// later calls; a runtime folder the session named is kept. No server is lost by it: a folder only this
// application's runs made holds no server's socket. Main thread, before the sound system starts.
void UseConfigurationFolder(const std::string& documents);
// Whether `stream` is a positionable file (asked for its position, without writing: a probe line
// would be an empty first line of every start): a terminal or a pipe is not, and then no console file keeps the
// engine's output, so it also goes to the system log.
bool HasConsoleFile(FILE* stream);
// The console print hook of a process without a console file: the text goes to the system log, and
// the answer 1 lets the console write it to standard output as well.
int LogToSystemLog(int level, const char* format, va_list args);
