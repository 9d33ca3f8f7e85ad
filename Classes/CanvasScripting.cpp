#include "Classes/CanvasScripting.h"

#include "Runtime/Canvas/CanvasScriptingHooks.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"

namespace
{
const char* const kEngineAssembly = "NorvoEngine.dll";

// An engine assembly without the canvas's managed side has nothing to call: the call is skipped quietly,
// every frame, rather than logged.
void InvokeCanvasMethod(const char* className, const char* methodName, Object* argument)
{
    if (!GetMonoManagerPtr())
        return;
    ScriptingInvocation invocation(kEngineAssembly, "NorvoEngine", className, methodName);
    if (invocation.method.IsNull())
        return;
    if (argument)
        invocation.arguments.AddObject(Scripting::GetOrCreateManagedWrapper(argument));
    invocation.InvokeDiscardingException();
}

void SendWillRenderCanvases()
{
    InvokeCanvasMethod("Canvas", "SendWillRenderCanvases", nullptr);
}

void SendReapplyDrivenProperties(RectTransform& rect)
{
    InvokeCanvasMethod("RectTransform", "SendReapplyDrivenProperties", &rect);
}
} // namespace

void InstallCanvasScripting()
{
    CanvasScriptingHooks& hooks = GetCanvasScriptingHooks();
    hooks.sendWillRenderCanvases = &SendWillRenderCanvases;
    hooks.sendReapplyDrivenProperties = &SendReapplyDrivenProperties;
}
