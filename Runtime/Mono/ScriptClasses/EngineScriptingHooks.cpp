#include "Runtime/Mono/ScriptClasses/EngineScriptingHooks.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/Coroutine.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/SceneHooks.h"
#include "Runtime/Objects/Transform/CloneObject.h"
#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace
{

// A script component's managed instance is its cached wrapper; the instance also forgets the native
// component so that managed code cannot reach it through a stale pointer, and the component lets go
// of its script cache, which names classes of the assemblies about to be unloaded.
void ReleaseManagedObjects()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Object::kClassID, &objects, false);
    for (Object* object : objects)
    {
        if (object->GetCachedClassID() == ClassID::kMonoBehaviour)
            static_cast<MonoBehaviour*>(object)->ReleaseMonoInstance();
        else
            object->SetCachedScriptingObject(nullptr);
    }
}
// Scripts' OnMouse messages: the managed dispatcher decides which collider the pointer is over.
void SendMouseEvents(int guiUsedMouse, int second)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (!manager || manager->GetWellKnown().SendMouseEvents_DoSendMouseEvents.IsNull())
        return;
    ScriptingInvocation invocation(manager->GetWellKnown().SendMouseEvents_DoSendMouseEvents);
    invocation.arguments.AddInt(guiUsedMouse);
    invocation.arguments.AddInt(second);
    invocation.InvokeDiscardingException();
}

// At shutdown a script component loses its managed instance before the native object goes.
void DropScriptInstance(Object* behaviour)
{
    if (behaviour && behaviour->GetCachedClassID() == ClassID::kMonoBehaviour)
        static_cast<MonoBehaviour*>(behaviour)->ReleaseMonoInstance();
}

// Scripts wake in their scripts' execution order; every other component counts as order 0.
int ScriptExecutionOrder(Norvo::Component* component)
{
    if (!component || component->GetCachedClassID() != ClassID::kMonoBehaviour)
        return 0;
    return static_cast<MonoBehaviour*>(component)->GetScriptExecutionOrder();
}

// An assembly reload must not run while the loading thread still reads objects of the old assemblies.
void WaitForPreloadOperations()
{
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->WaitForAll();
}

void EmitManagedLogMessage(const std::string& message, const std::string& processedStackTrace,
                           const std::string& rawStackTrace, int errorNum, const std::string& file, int line, int mode,
                           int instanceID, int identifier)
{
    EmitLogMessage(message.c_str(), processedStackTrace.c_str(), rawStackTrace.c_str(), errorNum, file.c_str(), line,
                   mode, instanceID, identifier);
}
} // namespace

void RegisterScriptingBridgeInternalCalls()
{
    Coroutine::RegisterFinalizerBinding();
    RegisterBuiltinValueInternalCalls();
}

void InstallEngineScriptingHooks()
{
    ScriptingHooks& hooks = GetScriptingHooks();
    hooks.releaseManagedObjects = &ReleaseManagedObjects;
    hooks.registerAllInternalCalls = &RegisterScriptingBridgeInternalCalls;
    hooks.registerModuleInternalCalls = &RegisterModuleInternalCalls;
    hooks.waitForPreloadOperations = &WaitForPreloadOperations;
    hooks.emitLogMessage = &EmitManagedLogMessage;
    InstallScriptCloneHook();
    ScriptingServices& scripting = GetScriptingServices();
    scripting.sendMouseEvents = &SendMouseEvents;
    scripting.dropScriptInstance = &DropScriptInstance;
    ComponentRuleHooks rules = GetComponentRuleHooks();
    rules.getScriptExecutionOrder = &ScriptExecutionOrder;
    SetComponentRuleHooks(rules);
}

void InstallScriptCloneHook()
{
    CloneHooks clone;
    clone.prepareCloneScript = &MonoBehaviour::PrepareCloneScript;
    SetCloneHooks(clone);
}
