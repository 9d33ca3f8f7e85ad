#pragma once
// Calling an animation event's function on the scripts of a game object, with at most one parameter
// taken from the event. Main thread only.
class AnimationState;
class Object;
struct AnimationEvent;

// Calls the function on every script component (enabled or not) of the receiver's game object (the
// receiver is a component or the game object itself); false when that game object is not active.
// `state` is the sweeping state, or null for events fired by the Animator.
bool FireAnimationEvent(const AnimationEvent& event, AnimationState* state, Object& receiver);
// The same, in the form of the clips' event-dispatch slot.
void DispatchAnimationEvent(const AnimationEvent& event, AnimationState* state, Object& receiver);
