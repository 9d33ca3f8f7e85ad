#pragma once
// Registers the legacy animation classes (Motion, AnimationClip) with their start-up callbacks.
void RegisterAnimationClasses();
// Clears the library's globals (the clip hooks).
void ResetAnimationGlobals();
