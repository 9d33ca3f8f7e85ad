#include "Tests/Managed/EngineHost/TestLegacyAnimation.h"

#include <cstdio>
#include <string>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Bindings/ScriptObjectCreation.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
std::string s_Calls;
int s_StateCount = 0;
uint32_t s_OriginalClips = 0; // GC handle of the managed clip array

void Record(const std::string& call)
{
    if (!s_Calls.empty())
        s_Calls += "\n";
    s_Calls += call;
}

std::string Text(ScriptingString* string)
{
    return string ? Scripting::ManagedStringToStdString(string) : "null";
}

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Every call the tests do not look at.
void* Zero()
{
    return nullptr;
}

void CrossFade(ScriptingObject*, ScriptingString* name, float fadeLength, int mode)
{
    Record("CrossFade(" + Text(name) + ", " + Number(fadeLength) + ", " + std::to_string(mode) + ")");
}
void Blend(ScriptingObject*, ScriptingString* name, float targetWeight, float fadeLength)
{
    Record("Blend(" + Text(name) + ", " + Number(targetWeight) + ", " + Number(fadeLength) + ")");
}
MonoBoolean Play(ScriptingObject*, ScriptingString* name, int mode)
{
    Record("Play(" + Text(name) + ", " + std::to_string(mode) + ")");
    return 1;
}
MonoBoolean PlayDefaultAnimation(ScriptingObject*, int mode)
{
    Record("PlayDefaultAnimation(" + std::to_string(mode) + ")");
    return 1;
}
ScriptingObject* PlayQueued(ScriptingObject*, ScriptingString* name, int queue, int mode)
{
    Record("PlayQueued(" + Text(name) + ", " + std::to_string(queue) + ", " + std::to_string(mode) + ")");
    return nullptr;
}
ScriptingObject* CrossFadeQueued(ScriptingObject*, ScriptingString* name, float fadeLength, int queue, int mode)
{
    Record("CrossFadeQueued(" + Text(name) + ", " + Number(fadeLength) + ", " + std::to_string(queue) + ", " +
           std::to_string(mode) + ")");
    return nullptr;
}
void AddClip(ScriptingObject*, ScriptingObject*, ScriptingString* name, int firstFrame, int lastFrame, MonoBoolean loop)
{
    Record("AddClip(" + Text(name) + ", " + std::to_string(firstFrame) + ", " + std::to_string(lastFrame) + ", " +
           (loop ? "true" : "false") + ")");
}
ScriptingObject* GetState(ScriptingObject*, ScriptingString* name)
{
    Record("GetState(" + Text(name) + ")");
    return nullptr;
}
int GetStateCount(ScriptingObject*)
{
    return s_StateCount;
}
ScriptingObject* GetStateAtIndex(ScriptingObject*, int index)
{
    Record("GetStateAtIndex(" + std::to_string(index) + ")");
    return nullptr;
}

// A real clip object behind each managed clip, so clips compare by identity.
void CreateAnimationClip(ScriptingObject* self)
{
    ConnectAndAwake(self, NewObjectForScript<AnimationClip>());
}
ScriptingObject* GetOriginalClips(ScriptingObject*)
{
    return s_OriginalClips ? Scripting::GetGCHandleTarget(s_OriginalClips) : nullptr;
}
ScriptingObject* GetClip(ScriptingObject*, ScriptingObject*, MonoBoolean)
{
    return nullptr;
}

ScriptingString* TakeCalls()
{
    ScriptingString* calls = Scripting::StringToManaged(s_Calls.c_str());
    s_Calls.clear();
    return calls;
}
void SetStateCount(int count)
{
    s_StateCount = count;
}
void SetOriginalClips(ScriptingObject* clips)
{
    if (s_OriginalClips)
        Scripting::FreeGCHandle(s_OriginalClips);
    s_OriginalClips = clips ? Scripting::NewGCHandle(clips) : 0;
}

void Register(const std::string& name, const void* function)
{
    Scripting::RegisterInternalCall(name.c_str(), function);
}
template <class F> void Register(const std::string& name, F* function)
{
    Register(name, reinterpret_cast<const void*>(function));
}
void RegisterZero(const std::string& owner, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        Register(owner + "::" + name, &Zero);
}
void RegisterZeroProperties(const std::string& owner, std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        Register(owner + "::get_" + name, &Zero);
        Register(owner + "::set_" + name, &Zero);
    }
}
} // namespace

void RegisterTestLegacyAnimationInternalCalls()
{
    const std::string animation = "NorvoEngine.Animation";
    Register(animation + "::CrossFade", &CrossFade);
    Register(animation + "::Blend", &Blend);
    Register(animation + "::Play", &Play);
    Register(animation + "::PlayDefaultAnimation", &PlayDefaultAnimation);
    Register(animation + "::PlayQueued", &PlayQueued);
    Register(animation + "::CrossFadeQueued", &CrossFadeQueued);
    Register(animation + "::AddClip", &AddClip);
    Register(animation + "::GetState", &GetState);
    Register(animation + "::GetStateCount", &GetStateCount);
    Register(animation + "::GetStateAtIndex", &GetStateAtIndex);
    RegisterZeroProperties(
        animation, {"clip", "playAutomatically", "wrapMode", "animatePhysics", "animateOnlyIfVisible", "cullingType"});
    RegisterZero(animation,
                 {"get_isPlaying", "INTERNAL_get_localBounds", "INTERNAL_set_localBounds", "IsPlaying",
                  "INTERNAL_CALL_Stop", "Internal_StopByName", "INTERNAL_CALL_Rewind", "Internal_RewindByName",
                  "INTERNAL_CALL_Sample", "RemoveClip", "RemoveClip2", "GetClipCount", "INTERNAL_CALL_SyncLayer"});

    const std::string state = "NorvoEngine.AnimationState";
    RegisterZeroProperties(state, {"enabled", "weight", "wrapMode", "time", "normalizedTime", "speed",
                                   "normalizedSpeed", "layer", "name", "blendMode"});
    RegisterZero(state, {"get_length", "get_clip", "AddMixingTransform", "RemoveMixingTransform"});

    const std::string clip = "NorvoEngine.AnimationClip";
    Register(clip + "::Internal_CreateAnimationClip", &CreateAnimationClip);
    RegisterZeroProperties(clip, {"frameRate", "wrapMode"});
    RegisterZero(clip,
                 {"get_length", "get_startTime", "get_stopTime", "SetCurve", "INTERNAL_CALL_EnsureQuaternionContinuity",
                  "INTERNAL_CALL_ClearCurves", "AddEvent", "INTERNAL_get_localBounds", "INTERNAL_set_localBounds"});

    const std::string event = "NorvoEngine.AnimationEvent";
    RegisterZero(event, {"Create", "Destroy", "get_animationState"});
    RegisterZeroProperties(event, {"data", "stringParameter", "floatParameter", "intParameter",
                                   "objectReferenceParameter", "functionName", "time", "messageOptions"});

    const std::string curve = "NorvoEngine.AnimationCurve";
    RegisterZero(curve, {"GetKeys", "SetKeys", "AddKey", "INTERNAL_CALL_AddKey_Internal", "INTERNAL_CALL_MoveKey",
                         "RemoveKey", "SmoothTangents"});
    RegisterZeroProperties(curve, {"preWrapMode", "postWrapMode"});

    const std::string overrides = "NorvoEngine.AnimatorOverrideController";
    RegisterZero(overrides, {"Internal_CreateAnimationSet", "Internal_GetClipByName", "Internal_SetClipByName",
                             "Internal_SetClip"});
    RegisterZeroProperties(overrides, {"runtimeAnimatorController"});
    Register(overrides + "::Internal_GetClip", &GetClip);
    Register(overrides + "::GetOriginalClips", &GetOriginalClips);

    Register("NorvoTests.LegacyAnimation::TakeCalls", &TakeCalls);
    Register("NorvoTests.LegacyAnimation::SetStateCount", &SetStateCount);
    Register("NorvoTests.LegacyAnimation::SetOriginalClips", &SetOriginalClips);
}
