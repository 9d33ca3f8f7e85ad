#pragma once
// The animation module as the class registry sees it: the Avatar, the controller assets and the Animator
// (whose class start-up builds the human trait names and the animator manager with its loop steps).
// RegisterDefaultModules adds it in the legacy animation entry, with the animator bindings library's
// registration as its internal-call callback (the bindings sit above this library).
#include "Runtime/Objects/Core/Object.h"

void RegisterAnimationModuleClasses(int argument);
ModuleDescriptor GetAnimationModuleDescriptor();
