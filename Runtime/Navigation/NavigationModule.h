#pragma once
// The navigation module as start-up sees it. RegisterNavigationModule (first in RegisterDefaultModules)
// enters the module's classes; the class initialisation of NavMeshSettings makes the navigation
// manager and fills the player loop's navigation slot, its clean-up empties both.
// ResetNavigationGlobals does the same for a module left running (the assembly point's reset).
#include "Runtime/Objects/Core/Object.h"

void RegisterNavigationModule();
void RegisterNavigationClasses(int argument);
ModuleDescriptor GetNavigationModuleDescriptor();

void InitializeNavigationModule();
void CleanupNavigationModule();
// The player loop's navigation step: the manager's update, nothing without a manager.
void NavigationPlayerLoopHook();
void ResetNavigationGlobals();
