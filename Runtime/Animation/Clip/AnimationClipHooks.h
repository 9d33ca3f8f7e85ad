#pragma once
// The two process-wide slots through which clips reach the animation-state code, which sits above them:
// the clip-modified callback and the event dispatcher. The state code installs both at its class start-up
// and removes them at shutdown; with none installed, clips call nothing.
class AnimationClip;
class AnimationState;
class ClipStateList;
class Object;
struct AnimationEvent;

// clip is null while the clip is being destroyed (the states forget it and unlink themselves).
typedef void (*ClipModifiedCallback)(AnimationClip* clip, ClipStateList& states);
// Calls the event's function on the receiver's scripts; state is null for events fired by the Animator.
typedef void (*AnimationEventDispatcher)(const AnimationEvent& event, AnimationState* state, Object& receiver);

void SetClipModifiedCallback(ClipModifiedCallback callback);
ClipModifiedCallback GetClipModifiedCallback();
void SetAnimationEventDispatcher(AnimationEventDispatcher dispatcher);
AnimationEventDispatcher GetAnimationEventDispatcher();
// Clears both slots (engine reset).
void ResetAnimationClipHooks();
