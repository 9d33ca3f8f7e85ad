#pragma once
// The crash-reporter package's report files: a record encoded as a protocol buffer (a format version,
// the system information and the crash itself), and its plain-text rendering. A file that does not
// decode as a whole report (foreign bytes, a truncated write, a missing part) is refused.
#include <string>

struct CrashReportRecord;

std::string EncodeCrashReport(const CrashReportRecord& record);
bool DecodeCrashReport(const std::string& bytes, CrashReportRecord& record);
// Written beside and renamed into place, so a reader never sees a half-written report.
bool WriteCrashReportFile(const std::string& path, const CrashReportRecord& record);

// The package's standard text: a header of the system information, the exception, then the thread.
std::string RenderCrashReportText(const CrashReportRecord& record);
