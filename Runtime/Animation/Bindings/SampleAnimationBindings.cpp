// The native side of NorvoEngine.GameObject.SampleAnimation.
#include "Runtime/Animation/Bindings/LegacyAnimationBindingTables.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Component/SampleAnimation.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Objects/Scene/GameObject.h"

namespace
{
void GameObject_SampleAnimation(ScriptingObject* self, ScriptingObject* clipWrapper, float time)
{
    // The object is resolved before the clip, so when both are invalid the clip is not looked at.
    Norvo::GameObject* gameObject = ScriptingObjectToObjectOrThrow<Norvo::GameObject>(self);
    if (!gameObject)
        return;
    AnimationClip* clip = ScriptingObjectToObjectOrThrow<AnimationClip>(clipWrapper);
    if (!clip)
        return;
    // The managed caller gives only a time; how a time outside the clip is treated follows from
    // the clip's own wrap mode.
    SampleAnimation(*gameObject, *clip, time, clip->GetWrapMode());
}

const InternalCall kSampleAnimationCalls[] = {
    {"NorvoEngine.GameObject::SampleAnimation", NORVO_BINDING(GameObject_SampleAnimation)},
};
} // namespace

BindingTable GetSampleAnimationBindingTable()
{
    // The count is worked out from the array, so a row added above needs no change here.
    return {kSampleAnimationCalls, sizeof kSampleAnimationCalls / sizeof kSampleAnimationCalls[0]};
}
