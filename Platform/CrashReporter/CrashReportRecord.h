#pragma once
// One crash report as the crash-reporter package keeps it: the system information (with the time of
// the crash), the signal and its code, the faulting address, the reason and the crashed thread's
// return addresses.
#include <cstdint>
#include <string>
#include <vector>

struct CrashReportRecord
{
    bool hasTimestamp = false;
    int64_t timestamp = 0; // seconds since 1970, UTC
    std::string osVersion;
    std::string machine;
    std::string processName;
    std::string signalName; // such as "SIGSEGV"
    std::string signalCode; // such as "SEGV_MAPERR"
    uint64_t faultAddress = 0;
    std::string reason;
    std::vector<uint64_t> frames; // the crashed thread, innermost first
};
