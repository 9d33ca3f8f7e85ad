// NorvoEngine.Animator's bone queries, foot heights and recorder calls.
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/Bindings/AnimatorBindingTables.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// Shared entry step of the calls below. They still test the result for null and then fall back to
// a neutral value or do nothing.
Animator* BoneOwner(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<Animator>(self);
}

MonoBoolean Animator_get_isOptimizable(ScriptingObject* self)
{
    Animator* animator = BoneOwner(self);
    return animator && animator->IsOptimizable();
}
float Animator_get_leftFeetBottomHeight(ScriptingObject* self)
{
    Animator* animator = BoneOwner(self);
    return animator ? animator->GetLeftFeetBottomHeight() : 0.0f;
}
float Animator_get_rightFeetBottomHeight(ScriptingObject* self)
{
    Animator* animator = BoneOwner(self);
    return animator ? animator->GetRightFeetBottomHeight() : 0.0f;
}
ScriptingObject* Animator_GetBoneTransform(ScriptingObject* self, int humanBoneId)
{
    Animator* animator = BoneOwner(self);
    // A missing animator and a bone without a transform both end as a null reference on the
    // managed side.
    Transform* bone = animator ? animator->GetBoneTransform(humanBoneId) : nullptr;
    return bone ? Scripting::GetOrCreateManagedWrapper(bone) : nullptr;
}
MonoBoolean Animator_IsBoneTransform(ScriptingObject* self, ScriptingObject* transform)
{
    Animator* animator = BoneOwner(self);
    // The argument goes through the conversion without OrThrow, and a transform that yields no
    // native object answers false.
    Transform* candidate = ScriptingObjectToObject<Transform>(transform);
    return animator && candidate && animator->IsBoneTransform(*candidate);
}

void Animator_StartRecording(ScriptingObject* self, int frameCount)
{
    if (Animator* animator = BoneOwner(self))
        animator->StartRecording(frameCount);
}
float Animator_get_playbackTime(ScriptingObject* self)
{
    Animator* animator = BoneOwner(self);
    // -1 is also what AvatarPlayback reports for its times while nothing is recorded, whereas 0
    // would be the time of a first frame.
    return animator ? animator->GetPlaybackTime() : -1.0f;
}
void Animator_set_playbackTime(ScriptingObject* self, float time)
{
    if (Animator* animator = BoneOwner(self))
        animator->SetPlaybackTime(time);
}
float Animator_get_recorderStartTime(ScriptingObject* self)
{
    Animator* animator = BoneOwner(self);
    return animator ? animator->GetRecorderStartTime() : -1.0f;
}
float Animator_get_recorderStopTime(ScriptingObject* self)
{
    Animator* animator = BoneOwner(self);
    return animator ? animator->GetRecorderStopTime() : -1.0f;
}
// The recorded range is the recorder's own.
void Animator_set_recorderStartTime(ScriptingObject* self, float)
{
    // The new value is dropped; the conversion still runs, so a bad self is handled as in the
    // other calls.
    BoneOwner(self);
}
void Animator_set_recorderStopTime(ScriptingObject* self, float)
{
    // As with the start time, the call does nothing beyond converting self.
    BoneOwner(self);
}

// Builds the registered name and the function from one token, so a function must be called
// Animator_ plus its managed name: get_playbackTime gives "NorvoEngine.Animator::get_playbackTime"
// and Animator_get_playbackTime.
#define ANIMATOR_CALL(name)                                                                                            \
    {                                                                                                                  \
        "NorvoEngine.Animator::" #name, NORVO_BINDING(Animator_##name)                                                 \
    }
// A call can be reached from managed code through this table, so a new function above also needs a
// row here. The array has static storage, which keeps the pointer handed out below valid for the
// life of the process.
const InternalCall kBoneCalls[] = {
    ANIMATOR_CALL(get_isOptimizable),         ANIMATOR_CALL(get_leftFeetBottomHeight),
    ANIMATOR_CALL(get_rightFeetBottomHeight), ANIMATOR_CALL(GetBoneTransform),
    ANIMATOR_CALL(IsBoneTransform),           ANIMATOR_CALL(StartRecording),
    ANIMATOR_CALL(get_playbackTime),          ANIMATOR_CALL(set_playbackTime),
    ANIMATOR_CALL(get_recorderStartTime),     ANIMATOR_CALL(set_recorderStartTime),
    ANIMATOR_CALL(get_recorderStopTime),      ANIMATOR_CALL(set_recorderStopTime),
};
#undef ANIMATOR_CALL
} // namespace

AnimatorBindingTable GetAnimatorBoneBindingTable()
{
    // The count comes from the array's size, so adding a row needs no other change.
    return {kBoneCalls, sizeof kBoneCalls / sizeof kBoneCalls[0]};
}
