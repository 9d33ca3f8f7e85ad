// The native side of NorvoEngine.Debug: script log calls and logged exceptions end in the engine log.
// The developer console and line drawing do not exist in this player.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Player/Settings/BuildSettings.h"

namespace
{
// Where script log records say they come from: the generated binding file of the original build.
const char kDebugBindingFile[] = "artifacts/iPhonePlayer-armv7Generated/NorvoEngineDebug";
const int kDebugBindingLine = 56;

int DebugLogMode(int level)
{
    if (level == 0)
        return 0x4400;
    return level == 1 ? 0x4200 : 0x4100;
}

void Debug_Internal_Log(int level, ScriptingString* message, ScriptingObject* context)
{
    ReportLogMessage(MonoStringToCpp(message), 0, kDebugBindingFile, kDebugBindingLine, DebugLogMode(level),
                     ScriptingObjectToPPtr(context).GetInstanceID());
}

void Debug_Internal_LogException(ScriptingObject* exception, ScriptingObject* context)
{
    Scripting::LogException(exception, ScriptingObjectToPPtr(context).GetInstanceID(), "");
}

void Debug_NoEffect() {}

void Debug_DrawLine(void*, void*, void*, float, MonoBoolean) {}

void Debug_set_developerConsoleVisible(MonoBoolean) {}

MonoBoolean Debug_get_developerConsoleVisible()
{
    return false;
}

MonoBoolean Debug_get_isDebugBuild()
{
    BuildSettings* settings = GetBuildSettingsPtr();
    return settings && settings->isDebugBuild;
}

void Debug_OpenConsoleFile()
{
    NORVO_ERROR("Opening Console File is not supported on this platform.");
}

const InternalCall kDebugCalls[] = {
    {"NorvoEngine.Debug::INTERNAL_CALL_DrawLine", NORVO_BINDING(Debug_DrawLine)},
    {"NorvoEngine.Debug::Break", NORVO_BINDING(Debug_NoEffect)},
    {"NorvoEngine.Debug::DebugBreak", NORVO_BINDING(Debug_NoEffect)},
    {"NorvoEngine.Debug::Internal_Log", NORVO_BINDING(Debug_Internal_Log)},
    {"NorvoEngine.Debug::Internal_LogException", NORVO_BINDING(Debug_Internal_LogException)},
    {"NorvoEngine.Debug::ClearDeveloperConsole", NORVO_BINDING(Debug_NoEffect)},
    {"NorvoEngine.Debug::get_developerConsoleVisible", NORVO_BINDING(Debug_get_developerConsoleVisible)},
    {"NorvoEngine.Debug::set_developerConsoleVisible", NORVO_BINDING(Debug_set_developerConsoleVisible)},
    {"NorvoEngine.Debug::get_isDebugBuild", NORVO_BINDING(Debug_get_isDebugBuild)},
    {"NorvoEngine.Debug::OpenConsoleFile", NORVO_BINDING(Debug_OpenConsoleFile)},
};
} // namespace

void RegisterDebugBindings()
{
    RegisterInternalCalls(kDebugCalls);
}
