#pragma once
// Copies the curves of `source` between `startTime` and `stopTime` (seconds, either order) into
// `destination`, each cut with ExtractRange, so the range starts at 0 and both ends clamp. A curve the
// range holds too little of is not copied. With addLoopFrame each curve gets its first key again one
// sample interval (1 / the source's sample rate) after the range, so a looping copy closes; a sample
// rate that is not positive copies without the loop frame and warns.
class AnimationClip;

void CopyClipRange(const AnimationClip& source, AnimationClip& destination, float startTime, float stopTime,
                   bool addLoopFrame);
