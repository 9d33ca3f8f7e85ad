#pragma once
// The crash reports the crash-reporter package keeps in "CrashReports" under the caches folder:
// their names, each one's time and text, and their removal. A report is named by a single file name
// of that folder; a name with "/" or that is "." or ".." names nothing. Main thread.
#include <string>
#include <vector>

std::string GetCrashReportFolder();
// The folder's report names; empty when it does not exist.
std::vector<std::string> CrashReportList();
// The report's text and its time in whole seconds since 1970 (0 when the report has none). A report
// that cannot be read or parsed prints "CrashReporter: failed to init crash report" and answers false
// with the outputs unset.
bool CrashReportRead(const std::string& name, double* secondsSince1970, std::string* text);
bool CrashReportRemove(const std::string& name);
bool IsCrashReportName(const std::string& name);
