/*
 * Lists, reads and removes the crash reports stored as files in one folder under the caches
 * directory. Reading and removing accept only names that pass IsCrashReportName, which keeps a
 * name from stepping into another folder.
 */
#include "Runtime/PlatformIOS/Device/CrashReportFiles.h"

#include "Platform/CrashReporter/CrashReportFormat.h"
#include "Platform/CrashReporter/CrashReportRecord.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Console.h"

#include <set>

// A zero byte is refused because C file functions end a path there, so the file opened would not
// be the one named.
bool IsCrashReportName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string GetCrashReportFolder()
{
    return AppendPathName(GetCachesDirectory(), "CrashReports");
}

std::vector<std::string> CrashReportList()
{
    // The set hands the paths over in sorted order, so the names follow that order and not the age
    // of the reports.
    std::set<std::string> paths;
    std::vector<std::string> names;
    if (GetFolderContents(GetCrashReportFolder(), paths))
        for (const std::string& path : paths)
            names.push_back(GetLastPathComponent(path));
    return names;
}

bool CrashReportRead(const std::string& name, double* secondsSince1970, std::string* text)
{
    std::string bytes;
    CrashReportRecord record;
    // The tests stop at the first failure, so a refused name never reaches the file system.
    if (!IsCrashReportName(name) || !ReadStringFromFile(&bytes, AppendPathName(GetCrashReportFolder(), name)) ||
        !DecodeCrashReport(bytes, record))
    {
        ConsolePrintf("CrashReporter: failed to init crash report\n");
        return false;
    }
    *text = RenderCrashReportText(record);
    *secondsSince1970 = record.hasTimestamp ? static_cast<double>(record.timestamp) : 0.0;
    return true;
}

bool CrashReportRemove(const std::string& name)
{
    const std::string path = AppendPathName(GetCrashReportFolder(), name);
    // The regular-file test keeps DeleteFileOrDirectory from removing a whole subfolder.
    return IsCrashReportName(name) && IsRegularFile(path) && DeleteFileOrDirectory(path);
}
