#pragma once
// The legacy animation module's start-up and clean-up, run with the AnimationClip class's: the clips'
// change callback and event dispatcher, and the legacy animation manager.
void InitializeLegacyAnimationModule();
void CleanupLegacyAnimationModule();
