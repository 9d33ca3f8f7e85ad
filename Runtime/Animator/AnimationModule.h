#pragma once
// The animation module as the class registry sees it: one descriptor for the eight animation classes,
// the legacy ones (Animation, AnimationClip, Motion) and the animator's (the controller assets, the
// Animator, the Avatar). The Animation class's start-up makes the network state provider; the Animator's
// builds the human trait names and the animator manager with its loop steps. RegisterDefaultModules
// enters it; its internal-call callback does nothing (the animator's bindings sit above this library and
// are registered with the application's other bindings).
#include "Runtime/Objects/Core/Object.h"

// Records the eight classes' callbacks in the module's order: Animation, AnimationClip,
// RuntimeAnimatorController, AnimatorController, Animator, Avatar, Motion, AnimatorOverrideController.
void RegisterAnimationClasses(int argument);
void RegisterAnimationModule();
