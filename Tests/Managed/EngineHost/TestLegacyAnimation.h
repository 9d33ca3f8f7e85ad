#pragma once
// Recording stand-ins for the natives that the managed legacy animation classes declare before their
// engine side is bound: every call of Animation, AnimationState, AnimationClip, AnimationEvent, the curve
// editing calls and AnimatorOverrideController. The calls the tests look at are recorded as text
// ("CrossFade(walk, 0.3, 0)"); the others answer zero or null. NorvoTests.LegacyAnimation reads the
// record, sets the state count the enumerator sees and the override controller's original clips.
void RegisterTestLegacyAnimationInternalCalls();
