#include "Classes/ApplicationScripting.h"

#include <string>
#include <vector>

#include "Runtime/Bindings/FontScripting.h"
#include "Runtime/Bindings/LastSetPass.h"
#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Bindings/UserAuthorizationOperation.h"
#include "Runtime/Foundation/Utility/UserAuthorizationManager.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/EngineScriptingHooks.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoClasses.h"
#include "Runtime/Mono/ScriptClasses/ScriptComponentServices.h"
#include "Runtime/Mono/ScriptClasses/UnusedAssetScripting.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace
{
bool s_ScriptingStarted = false;

bool StartScripting(const char* managedFolder)
{
    const std::string managed = managedFolder;
    if (!InitializeScriptingRuntime(std::vector<std::string>(1, managed), managed))
        return false;
    s_ScriptingStarted = true;
    return true;
}

bool IsBehaviourBeingDestroyed(Object* behaviour)
{
    return behaviour && behaviour->GetClassID() == MonoBehaviour::kClassID &&
           static_cast<MonoBehaviour*>(behaviour)->IsDestroying();
}

// Null while the runtime is not running: the loading thread then stays unattached.
void* CurrentDomain()
{
    return s_ScriptingStarted ? Scripting::GetCurrentDomain() : nullptr;
}

void* AttachLoadingThread(void* domain)
{
    return Scripting::AttachCurrentThread(static_cast<ScriptingDomain*>(domain));
}

void DetachLoadingThread(void* thread)
{
    Scripting::DetachThread(static_cast<ScriptingThread*>(thread));
}

// Engine cleanup stops the runtime only when this program started it.
void StopScripting()
{
    if (s_ScriptingStarted)
        CleanupScriptingRuntime();
}
} // namespace

void InstallApplicationScripting()
{
    InstallObjectScriptingInterface();
    InstallEngineScriptingHooks();
    GetScriptingHooks().registerAllInternalCalls = &RegisterAllInternalCalls;
    ScriptingServices& scripting = GetScriptingServices();
    scripting.initialize = &StartScripting;
    scripting.shutdown = &StopScripting;
    scripting.isBehaviourBeingDestroyed = &IsBehaviourBeingDestroyed;
    scripting.getCurrentDomain = &CurrentDomain;
    scripting.attachCurrentThread = &AttachLoadingThread;
    scripting.detachThread = &DetachLoadingThread;
    InstallScriptComponentServices();
    InstallUnusedAssetScripting();
    InstallFontScriptingServices();
    UserAuthorizationHooks authorization;
    authorization.completeOperation = &CompleteUserAuthorizationOperation;
    SetUserAuthorizationHooks(authorization);
}

void RegisterApplicationScriptingClasses()
{
    if (s_ScriptingStarted)
        RegisterMonoClasses();
}

void ResetApplicationScripting()
{
    GetScriptingHooks() = ScriptingHooks();
    ResetLastSetPass();
    s_ScriptingStarted = false;
}
