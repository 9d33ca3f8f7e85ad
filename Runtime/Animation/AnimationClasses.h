#pragma once
// Registers the legacy animation classes (Motion, AnimationClip, Animation) with their start-up callbacks; the clip's
// start up and clean up the legacy animation module.
void RegisterAnimationClasses();
// Clears the library's globals (the clip hooks, the legacy animation manager, the curve binder and the
// network state provider).
void ResetAnimationGlobals();
