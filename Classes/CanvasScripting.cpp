#include "Classes/CanvasScripting.h"

#include "Runtime/Canvas/CanvasScriptingHooks.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"

namespace
{
// An engine assembly without the canvas's managed side has nothing to call: the call is skipped quietly,
// every frame, rather than logged. The methods come from the well-known table, filled at each assembly
// load, so no frame looks them up by name.
void InvokeCanvasMethod(ScriptingMethod WellKnownScriptingClasses::*method, Object* argument)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (!manager)
        return;
    ScriptingInvocation invocation(manager->GetWellKnown().*method);
    if (invocation.method.IsNull())
        return;
    if (argument)
        invocation.arguments.AddObject(Scripting::GetOrCreateManagedWrapper(argument));
    invocation.InvokeDiscardingException();
}

void SendWillRenderCanvases()
{
    InvokeCanvasMethod(&WellKnownScriptingClasses::Canvas_SendWillRenderCanvases, nullptr);
}

void SendReapplyDrivenProperties(RectTransform& rect)
{
    InvokeCanvasMethod(&WellKnownScriptingClasses::RectTransform_SendReapplyDrivenProperties, &rect);
}
} // namespace

void InstallCanvasScripting()
{
    CanvasScriptingHooks& hooks = GetCanvasScriptingHooks();
    hooks.sendWillRenderCanvases = &SendWillRenderCanvases;
    hooks.sendReapplyDrivenProperties = &SendReapplyDrivenProperties;
}
