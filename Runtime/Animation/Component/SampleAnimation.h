#pragma once
// Poses a game object's hierarchy from one clip at one time, outside any playing animation: the clip's
// legacy curves are evaluated at the wrapped time and written into the transforms and properties they
// bind to below the game object. Curves that bind nothing are skipped. Main thread.
class AnimationClip;
namespace Norvo
{
class GameObject;
}

// The time is wrapped into the clip's range by the wrap mode as a state's is (WrapTime).
void SampleAnimation(Norvo::GameObject& gameObject, AnimationClip& clip, float time, int wrapMode);
