// The native side of NorvoEngine.CrashReport: the reports the crash-reporter package keeps, named by
// a single file name of their folder (the platform layer refuses any other name).
#include <string>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/PlatformIOS/Device/CrashReportFiles.h"

namespace
{
ScriptingArray* CrashReport_GetReports()
{
    const std::vector<std::string> names = CrashReportList();
    ScriptingArray* array =
        Scripting::CreateArray(GetMonoManager().GetWellKnown().System_String, sizeof(void*), names.size());
    for (size_t i = 0; array && i < names.size(); ++i)
        Scripting::SetArrayObjectElement(
            array, i, reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged(names[i].c_str())));
    return array;
}

// A report that does not parse leaves both outputs as the caller set them (no text).
void CrashReport_GetReportData(ScriptingString* name, double* secondsSince1970, ScriptingString** text)
{
    double seconds = 0.0;
    std::string rendered;
    if (!CrashReportRead(MonoStringToCpp(name), &seconds, &rendered))
        return;
    *secondsSince1970 = seconds;
    *text = Scripting::StringToManaged(rendered.c_str());
}

MonoBoolean CrashReport_RemoveReport(ScriptingString* name)
{
    return CrashReportRemove(MonoStringToCpp(name));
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
