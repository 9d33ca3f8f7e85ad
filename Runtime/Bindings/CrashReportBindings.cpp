// The native side of NorvoEngine.CrashReport: the report files kept in the caches folder's
// "CrashReports", named by id. An id names a report only when it is a single file name listed in that
// folder, so no id reaches a file outside it.
#include <cstdio>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ScriptingShims.h"

namespace
{
std::string CrashReportFolder()
{
    return AppendPathName(GetCachesDirectory(), "CrashReports");
}

// File names of the folder, in the folder listing's order.
std::vector<std::string> ReportIds()
{
    std::set<std::string> paths;
    std::vector<std::string> ids;
    if (GetFolderContents(CrashReportFolder(), paths))
        for (const std::string& path : paths)
            ids.push_back(GetLastPathComponent(path));
    return ids;
}

// The report's file, or empty when the id is no known report.
std::string ReportPath(ScriptingString* managedId)
{
    const std::string id = MonoStringToCpp(managedId);
    if (id.empty() || id == "." || id == ".." || id.find('/') != std::string::npos)
        return std::string();
    for (const std::string& known : ReportIds())
        if (known == id)
            return AppendPathName(CrashReportFolder(), id);
    return std::string();
}

ScriptingArray* CrashReport_GetReports()
{
    const std::vector<std::string> ids = ReportIds();
    ScriptingArray* array =
        Scripting::CreateArray(GetMonoManager().GetWellKnown().System_String, sizeof(void*), ids.size());
    for (size_t i = 0; array && i < ids.size(); ++i)
        Scripting::SetArrayObjectElement(
            array, i, reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged(ids[i].c_str())));
    return array;
}

// A report is its file's text, timed by the file's last change; an empty or unreadable one does not parse.
void CrashReport_GetReportData(ScriptingString* id, double* secondsSince1970, ScriptingString** text)
{
    const std::string path = ReportPath(id);
    std::string contents;
    struct stat status;
    if (path.empty() || !ReadStringFromFile(&contents, path) || contents.empty() || stat(path.c_str(), &status) != 0)
    {
        std::printf("CrashReporter: failed to init crash report\n");
        return;
    }
    *secondsSince1970 = static_cast<double>(status.st_mtime);
    *text = Scripting::StringToManaged(contents.c_str());
}

MonoBoolean CrashReport_RemoveReport(ScriptingString* id)
{
    const std::string path = ReportPath(id);
    return !path.empty() && DeleteFileOrDirectory(path);
}

const InternalCall kCrashReportCalls[] = {
    {"NorvoEngine.CrashReport::GetReports", NORVO_BINDING(CrashReport_GetReports)},
    {"NorvoEngine.CrashReport::GetReportData", NORVO_BINDING(CrashReport_GetReportData)},
    {"NorvoEngine.CrashReport::RemoveReport", NORVO_BINDING(CrashReport_RemoveReport)},
};
} // namespace

void RegisterCrashReportBindings()
{
    RegisterInternalCalls(kCrashReportCalls);
}
