// The native side of NorvoEngine.Animation: every call resolves its component first (a missing or
// destroyed one raises NullReferenceException) and forwards to it.
#include <cstring>

#include "Runtime/Animation/Bindings/LegacyAnimationBindingTables.h"
#include "Runtime/Animation/Bindings/TrackedReference.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"

namespace
{
// Raises the managed exception itself and gives null in that case. The callers below therefore
// test the result and fall through to a zero answer (0, false or nullptr) instead of touching the
// component, so a new call has to keep that test.
Animation* AnimationSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<Animation>(self);
}

ScriptingObject* Animation_get_clip(ScriptingObject* self)
{
    Animation* animation = AnimationSelf(self);
    // The clip is an engine object, so its wrapper comes from the general object path. Animation
    // states take another route, see CrossFadeQueued.
    return animation ? Scripting::GetOrCreateManagedWrapper(animation->GetClip()) : nullptr;
}
void Animation_set_clip(ScriptingObject* self, ScriptingObject* clip)
{
    // Uses the conversion without OrThrow, unlike AddClip and RemoveClip, and does not test its
    // result. Whatever it yields for the argument, null included, reaches SetClip, so an absent
    // clip does not stop the call here.
    if (Animation* animation = AnimationSelf(self))
        animation->SetClip(ScriptingObjectToObject<AnimationClip>(clip));
}

MonoBoolean Animation_get_playAutomatically(ScriptingObject* self)
{
    Animation* animation = AnimationSelf(self);
    // The && is the null guard: with no component the right side is not evaluated and the answer
    // is false, next to the exception already raised.
    return animation && animation->GetPlayAutomatically();
}
void Animation_set_playAutomatically(ScriptingObject* self, MonoBoolean value)
{
    // MonoBoolean is an integer type; comparing with 0 folds any non-zero value, say 2, into a
    // plain true before it reaches the component.
    if (Animation* animation = AnimationSelf(self))
        animation->SetPlayAutomatically(value != 0);
}

int Animation_get_wrapMode(ScriptingObject* self)
{
    Animation* animation = AnimationSelf(self);
    return animation ? animation->GetWrapMode() : 0;
}
void Animation_set_wrapMode(ScriptingObject* self, int value)
{
    // The mode travels as a plain int with no mapping on the way in or out, so the managed and
    // native numbering have to agree. The same goes for the play, queue and culling modes below.
    if (Animation* animation = AnimationSelf(self))
        animation->SetWrapMode(value);
}

void Animation_INTERNAL_CALL_Stop(ScriptingObject* self)
{
    if (Animation* animation = AnimationSelf(self))
        animation->Stop();
}
// The variant by name needs an entry name of its own, because the table pairs one string with one
// function. RemoveClip2 exists for the same reason.
void Animation_Internal_StopByName(ScriptingObject* self, ScriptingString* name)
{
    if (Animation* animation = AnimationSelf(self))
        animation->StopByName(MonoStringToCpp(name));
}
void Animation_INTERNAL_CALL_Rewind(ScriptingObject* self)
{
    if (Animation* animation = AnimationSelf(self))
        animation->Rewind();
}
void Animation_Internal_RewindByName(ScriptingObject* self, ScriptingString* name)
{
    if (Animation* animation = AnimationSelf(self))
        animation->RewindByName(MonoStringToCpp(name));
}
void Animation_INTERNAL_CALL_Sample(ScriptingObject* self)
{
    if (Animation* animation = AnimationSelf(self))
        animation->Sample();
}

MonoBoolean Animation_get_isPlaying(ScriptingObject* self)
{
    Animation* animation = AnimationSelf(self);
    return animation && animation->IsPlaying();
}
MonoBoolean Animation_IsPlaying(ScriptingObject* self, ScriptingString* name)
{
    Animation* animation = AnimationSelf(self);
    // Shares its C++ method name with get_isPlaying above, which passes no name; the argument
    // picks the overload that asks about one named state.
    return animation && animation->IsPlaying(MonoStringToCpp(name));
}

MonoBoolean Animation_Play(ScriptingObject* self, ScriptingString* name, int mode)
{
    Animation* animation = AnimationSelf(self);
    // The component's own answer goes back to the script, so false can mean that Play declined as
    // well as that the component was missing; the second case also has an exception raised.
    return animation && animation->Play(MonoStringToCpp(name), mode);
}
void Animation_CrossFade(ScriptingObject* self, ScriptingString* name, float fadeLength, int mode)
{
    if (Animation* animation = AnimationSelf(self))
        animation->CrossFade(MonoStringToCpp(name), fadeLength, mode);
}
void Animation_Blend(ScriptingObject* self, ScriptingString* name, float targetWeight, float fadeLength)
{
    if (Animation* animation = AnimationSelf(self))
        animation->Blend(MonoStringToCpp(name), targetWeight, fadeLength);
}
// Hands the state returned by the component back to the script. A state is reached through a
// tracked pointer rather than as an engine object, so its wrapper has to come from
// GetAnimationStateWrapper and not from GetOrCreateManagedWrapper. PlayQueued, GetState and
// GetStateAtIndex do the same.
ScriptingObject* Animation_CrossFadeQueued(ScriptingObject* self, ScriptingString* name, float fadeLength,
                                           int queueMode, int mode)
{
    Animation* animation = AnimationSelf(self);
    return animation ? GetAnimationStateWrapper(
                           animation->CrossFadeQueued(MonoStringToCpp(name), fadeLength, queueMode, mode))
                     : nullptr;
}
ScriptingObject* Animation_PlayQueued(ScriptingObject* self, ScriptingString* name, int queueMode, int mode)
{
    Animation* animation = AnimationSelf(self);
    return animation ? GetAnimationStateWrapper(animation->PlayQueued(MonoStringToCpp(name), queueMode, mode))
                     : nullptr;
}

// Needs two live objects and checks them in order: the component first, then the clip. When both
// are missing, the early return keeps it to one exception, the one about the component.
void Animation_AddClip(ScriptingObject* self, ScriptingObject* clipWrapper, ScriptingString* newName, int firstFrame,
                       int lastFrame, MonoBoolean addLoopFrame)
{
    Animation* animation = AnimationSelf(self);
    if (!animation)
        return;
    // AddClip takes the clip by reference, so it may be dereferenced only after this test. The
    // frame range is forwarded as given; any limits on it are up to the component.
    if (AnimationClip* clip = ScriptingObjectToObjectOrThrow<AnimationClip>(clipWrapper))
        animation->AddClip(*clip, MonoStringToCpp(newName), firstFrame, lastFrame, addLoopFrame != 0);
}
void Animation_RemoveClip(ScriptingObject* self, ScriptingObject* clipWrapper)
{
    Animation* animation = AnimationSelf(self);
    if (!animation)
        return;
    // Throwing conversion again: removing a null or destroyed clip is reported to the script
    // rather than ignored.
    if (AnimationClip* clip = ScriptingObjectToObjectOrThrow<AnimationClip>(clipWrapper))
        animation->RemoveClip(*clip);
}
void Animation_RemoveClip2(ScriptingObject* self, ScriptingString* name)
{
    // Picks the component's overload that takes a name, so no clip object has to be resolved and
    // the name is the one argument to convert.
    if (Animation* animation = AnimationSelf(self))
        animation->RemoveClip(MonoStringToCpp(name));
}
int Animation_GetClipCount(ScriptingObject* self)
{
    Animation* animation = AnimationSelf(self);
    return animation ? animation->GetClipCount() : 0;
}
MonoBoolean Animation_PlayDefaultAnimation(ScriptingObject* self, int mode)
{
    Animation* animation = AnimationSelf(self);
    return animation && animation->PlayDefaultAnimation(mode);
}
void Animation_INTERNAL_CALL_SyncLayer(ScriptingObject* self, int layer)
{
    if (Animation* animation = AnimationSelf(self))
        animation->SyncLayer(layer);
}

ScriptingObject* Animation_GetState(ScriptingObject* self, ScriptingString* name)
{
    Animation* animation = AnimationSelf(self);
    return animation ? GetAnimationStateWrapper(animation->GetState(MonoStringToCpp(name))) : nullptr;
}
// Checks the index here, before the component is asked. The limit is the same count that
// Animation_GetStateCount gives to scripts, so a loop from 0 up to that count passes as long as
// the set of states does not change in between.
ScriptingObject* Animation_GetStateAtIndex(ScriptingObject* self, int index)
{
    Animation* animation = AnimationSelf(self);
    if (!animation)
        return nullptr;
    // With three states, 0, 1 and 2 pass while -1 and 3 raise. The test for negative values is
    // needed because the index arrives as a signed int straight from the script.
    if (index < 0 || index >= animation->GetStateCount())
    {
        Scripting::RaiseNorvoException("Animation State out of bounds!");
        return nullptr;
    }
    return GetAnimationStateWrapper(animation->GetStateAtIndex(index));
}
int Animation_GetStateCount(ScriptingObject* self)
{
    Animation* animation = AnimationSelf(self);
    return animation ? animation->GetStateCount() : 0;
}

MonoBoolean Animation_get_animatePhysics(ScriptingObject* self)
{
    Animation* animation = AnimationSelf(self);
    return animation && animation->GetAnimatePhysics();
}
void Animation_set_animatePhysics(ScriptingObject* self, MonoBoolean value)
{
    if (Animation* animation = AnimationSelf(self))
        animation->SetAnimatePhysics(value != 0);
}
MonoBoolean Animation_get_animateOnlyIfVisible(ScriptingObject* self)
{
    Animation* animation = AnimationSelf(self);
    // A yes/no view of the culling type, with no storage of its own: just the value 1 reads as
    // true. Any other type, 2 for example, reads as false.
    return animation && animation->GetCullingType() == 1;
}
void Animation_set_animateOnlyIfVisible(ScriptingObject* self, MonoBoolean value)
{
    // Writes the same setting as set_cullingType, so the later of the two calls wins. False stores
    // 0, whatever type was there before.
    if (Animation* animation = AnimationSelf(self))
        animation->SetCullingType(value ? 1 : 0);
}
int Animation_get_cullingType(ScriptingObject* self)
{
    Animation* animation = AnimationSelf(self);
    return animation ? animation->GetCullingType() : 0;
}
void Animation_set_cullingType(ScriptingObject* self, int value)
{
    if (Animation* animation = AnimationSelf(self))
        animation->SetCullingType(value);
}

// The component keeps no bounds of its own: the getter answers zero bounds, the setter only checks.
void Animation_INTERNAL_get_localBounds(ScriptingObject* self, AABB* bounds)
{
    // The result goes out through the pointer, and it is written only when the component resolved;
    // after an exception the caller's bounds keep their old content.
    if (AnimationSelf(self))
        *bounds = AABB(Vector3f::zero, Vector3f::zero);
}
void Animation_INTERNAL_set_localBounds(ScriptingObject* self, const AABB*)
{
    AnimationSelf(self);
}

// Builds both the managed name and the native function name from one word:
// NORVO_ANIMATION_CALL(Play) gives "NorvoEngine.Animation::Play" bound to Animation_Play. Renaming
// a function above therefore changes the name that scripts are bound by, and the managed
// declaration has to follow.
#define NORVO_ANIMATION_CALL(name)                                                                                     \
    {                                                                                                                  \
        "NorvoEngine.Animation::" #name, NORVO_BINDING(Animation_##name)                                               \
    }
// Expands to two table rows, so clip becomes get_clip and set_clip. Both functions must exist, and
// the bare comma between them means it fits only inside an initializer list.
#define NORVO_ANIMATION_PROPERTY(name) NORVO_ANIMATION_CALL(get_##name), NORVO_ANIMATION_CALL(set_##name)

// Functions above become callable from scripts by being listed here. isPlaying has a getter and no
// setter, so it is listed as a single call; the localBounds pair is written out because its
// INTERNAL_ prefix does not fit the property macro.
const InternalCall kAnimationCalls[] = {
    NORVO_ANIMATION_PROPERTY(clip),
    NORVO_ANIMATION_PROPERTY(playAutomatically),
    NORVO_ANIMATION_PROPERTY(wrapMode),
    NORVO_ANIMATION_CALL(INTERNAL_CALL_Stop),
    NORVO_ANIMATION_CALL(Internal_StopByName),
    NORVO_ANIMATION_CALL(INTERNAL_CALL_Rewind),
    NORVO_ANIMATION_CALL(Internal_RewindByName),
    NORVO_ANIMATION_CALL(INTERNAL_CALL_Sample),
    NORVO_ANIMATION_CALL(get_isPlaying),
    NORVO_ANIMATION_CALL(IsPlaying),
    NORVO_ANIMATION_CALL(Play),
    NORVO_ANIMATION_CALL(CrossFade),
    NORVO_ANIMATION_CALL(Blend),
    NORVO_ANIMATION_CALL(CrossFadeQueued),
    NORVO_ANIMATION_CALL(PlayQueued),
    NORVO_ANIMATION_CALL(AddClip),
    NORVO_ANIMATION_CALL(RemoveClip),
    NORVO_ANIMATION_CALL(RemoveClip2),
    NORVO_ANIMATION_CALL(GetClipCount),
    NORVO_ANIMATION_CALL(PlayDefaultAnimation),
    NORVO_ANIMATION_CALL(INTERNAL_CALL_SyncLayer),
    NORVO_ANIMATION_CALL(GetState),
    NORVO_ANIMATION_CALL(GetStateAtIndex),
    NORVO_ANIMATION_CALL(GetStateCount),
    NORVO_ANIMATION_PROPERTY(animatePhysics),
    NORVO_ANIMATION_PROPERTY(animateOnlyIfVisible),
    NORVO_ANIMATION_PROPERTY(cullingType),
    NORVO_ANIMATION_CALL(INTERNAL_get_localBounds),
    NORVO_ANIMATION_CALL(INTERNAL_set_localBounds),
};
} // namespace

// The one name in this file visible outside it. It returns a pointer to the table, not a copy,
// which stays valid because the array has static storage; the count is taken from the array's
// size, so new rows are included without further edits.
BindingTable GetAnimationBindingTable()
{
    return {kAnimationCalls, sizeof kAnimationCalls / sizeof kAnimationCalls[0]};
}
