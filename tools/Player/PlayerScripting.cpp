/*
 * Connects the scripting runtime to the player through function pointers. Installing sets the
 * start function alone; StartScripting fills in class registration and shutdown once the runtime
 * is up, so a failed start leaves those two untouched.
 */
#include "tools/Player/PlayerScripting.h"

#include <string>
#include <vector>

#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptClasses/EngineScriptingHooks.h"
#include "Runtime/Mono/ScriptClasses/MonoClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Loop/PlayerSubsystemHooks.h"
#include "tools/Player/SampleMainData.h"

namespace
{
bool StartScripting(const char* managedFolder)
{
    // The engine's hooks are in place before the runtime starts.
    InstallEngineScriptingHooks();
    const std::string managed = managedFolder;
    if (!InitializeScriptingRuntime(std::vector<std::string>(1, managed), managed))
        return false;
    PlayerSubsystemHooks& hooks = GetPlayerSubsystemHooks();
    hooks.registerClasses = &RegisterPlayerScriptingClasses;
    hooks.shutdownScripting = &CleanupScriptingRuntime;
    return true;
}
} // namespace

void InstallPlayerScriptingHooks()
{
    GetPlayerSubsystemHooks().initializeScripting = &StartScripting;
}

void RegisterPlayerScriptingClasses()
{
    RegisterSampleStandInClasses();
    RegisterMonoClasses();
}

void PrepareSampleScriptingManager(Object* manager)
{
    // A null or an object of another class is left alone. The assignment replaces the whole list
    // instead of adding to it.
    if (manager && manager->GetClassID() == MonoManager::kClassID)
        static_cast<MonoManager*>(manager)->GetAssemblyNames() = {"NorvoEngine.dll"};
}
