// The native side of NorvoEngine.Debug: script log calls and logged exceptions end in the engine log.
// The developer console and line drawing do not exist in this player. Also NorvoEngine.Display: the
// sizes and buffers of the shell's display surfaces.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/MediaBindingServices.h"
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

// A display the shell does not know answers zero sizes and null buffers.
void Display_GetSystemExtImpl(intptr_t display, int* width, int* height)
{
    *width = 0;
    *height = 0;
    if (GetMediaBindingServices().displaySurfaceSize)
        GetMediaBindingServices().displaySurfaceSize(display, width, height);
}

// The managed RenderBuffer a display fills: only its buffer word is written (named apart from the
// bindings' own ManagedRenderBuffer, which jumbo units may compile beside this file).
struct DisplayRenderBufferArgument
{
    int32_t renderTextureInstanceID;
    RenderSurfaceBase* buffer;
};

void Display_GetRenderingBuffersImpl(intptr_t display, DisplayRenderBufferArgument* color,
                                     DisplayRenderBufferArgument* depth)
{
    color->buffer = nullptr;
    depth->buffer = nullptr;
    if (GetMediaBindingServices().displayRenderBuffers)
        GetMediaBindingServices().displayRenderBuffers(display, &color->buffer, &depth->buffer);
}

void Display_SetRenderingResolutionImpl(intptr_t display, int width, int height)
{
    if (GetMediaBindingServices().displaySetRenderingResolution)
        GetMediaBindingServices().displaySetRenderingResolution(display, width, height);
}

void Display_ActivateDisplayImpl(intptr_t) {}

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
    {"NorvoEngine.Display::GetSystemExtImpl", NORVO_BINDING(Display_GetSystemExtImpl)},
    // The rendering extent is the surface's size as well.
    {"NorvoEngine.Display::GetRenderingExtImpl", NORVO_BINDING(Display_GetSystemExtImpl)},
    {"NorvoEngine.Display::GetRenderingBuffersImpl", NORVO_BINDING(Display_GetRenderingBuffersImpl)},
    {"NorvoEngine.Display::SetRenderingResolutionImpl", NORVO_BINDING(Display_SetRenderingResolutionImpl)},
    {"NorvoEngine.Display::ActivateDisplayImpl", NORVO_BINDING(Display_ActivateDisplayImpl)},
};
} // namespace

void RegisterDebugBindings()
{
    RegisterInternalCalls(kDebugCalls);
}
