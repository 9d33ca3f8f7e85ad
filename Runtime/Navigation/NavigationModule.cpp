/*
 * Enters the navigation classes with the object system and ties the manager's lifetime to the
 * callbacks of one of them. The player loop holds only a function pointer, and the hook behind it
 * looks the manager up at each step, so it never keeps a stale one.
 */
#include "Runtime/Navigation/NavigationModule.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"

void RegisterNavigationClasses(int)
{
    NORVO_REGISTER_CLASS(NavMeshLayers);
    NORVO_REGISTER_CLASS(NavMesh);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(NavMeshAgent, &NavMeshAgent::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(NavMeshSettings, &InitializeNavigationModule, nullptr,
                                        &CleanupNavigationModule);
    NORVO_REGISTER_CLASS(OffMeshLink);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(NavMeshObstacle, &NavMeshObstacle::InitializeClass, nullptr, nullptr);
}

ModuleDescriptor GetNavigationModuleDescriptor()
{
    ModuleDescriptor descriptor;
    descriptor.registerClasses = &RegisterNavigationClasses;
    // The navigation internal calls are registered with the bindings.
    descriptor.registerInternalCalls = nullptr;
    return descriptor;
}

void RegisterNavigationModule()
{
    RegisterStaticModule(GetNavigationModuleDescriptor());
}

void InitializeNavigationModule()
{
    // A repeated call keeps the existing manager and the mesh it holds; only the hook is written
    // again.
    if (!GetNavMeshManager())
        SetNavMeshManager(NORVO_NEW(NavMeshManager, kMemNavigation));
    GetPlayerLoopHooks().navigationUpdate = &NavigationPlayerLoopHook;
}

void CleanupNavigationModule()
{
    NavMeshManager* manager = GetNavMeshManager();
    // The global is emptied before the delete, so nothing can fetch the manager through it while
    // it is being destroyed.
    SetNavMeshManager(nullptr);
    NORVO_DELETE(manager, kMemNavigation);
    // A hook that someone else has put in the slot is left alone.
    if (GetPlayerLoopHooks().navigationUpdate == &NavigationPlayerLoopHook)
        GetPlayerLoopHooks().navigationUpdate = nullptr;
}

void NavigationPlayerLoopHook()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->Update();
}

void ResetNavigationGlobals()
{
    // Either remnant is enough to run the clean-up; with neither the call does nothing.
    if (GetNavMeshManager() || GetPlayerLoopHooks().navigationUpdate == &NavigationPlayerLoopHook)
        CleanupNavigationModule();
}
