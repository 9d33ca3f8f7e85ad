#include "Runtime/Mono/ScriptClasses/EngineScriptingHooks.h"

#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/Coroutine.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Transform/CloneObject.h"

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
    InstallScriptCloneHook();
}

void InstallScriptCloneHook()
{
    CloneHooks clone;
    clone.prepareCloneScript = &MonoBehaviour::PrepareCloneScript;
    SetCloneHooks(clone);
}
