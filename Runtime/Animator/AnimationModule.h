#pragma once
// The animation module as the class registry sees it: the Avatar (whose class start-up registers the
// renamed constant fields and builds the human trait names) and, as they land, the animator classes.
// RegisterDefaultModules adds it in the legacy animation entry.
#include "Runtime/Objects/Core/Object.h"

void RegisterAnimationModuleClasses(int argument);
ModuleDescriptor GetAnimationModuleDescriptor();
