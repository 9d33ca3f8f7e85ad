#pragma once
// Copies the curves of `source` between `startTime` and `stopTime` (seconds) into `destination`, the keys
// shifted so the range starts at 0. With addLoopFrame each curve ends with its first key again at the end
// of the range, so a looping copy closes.
class AnimationClip;

void CopyAnimationClipRange(const AnimationClip& source, AnimationClip& destination, float startTime, float stopTime,
                            bool addLoopFrame);
