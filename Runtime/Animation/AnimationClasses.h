#pragma once
// The legacy animation classes (Motion, AnimationClip, Animation) with their start-up callbacks, for code below the
// animator (this library's tests, fuzz targets and benchmarks); the engine registers them through the animation
// module's descriptor (RegisterAnimationModule), which lists all eight animation classes. The clip's callbacks start
// up and clean up the legacy animation module.
void RegisterLegacyAnimationClasses();
// Clears the library's globals (the clip hooks, the legacy animation manager, the curve binder and the
// network state provider).
void ResetAnimationGlobals();
