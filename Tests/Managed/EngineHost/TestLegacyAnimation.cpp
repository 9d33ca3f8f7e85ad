#include "Tests/Managed/EngineHost/TestLegacyAnimation.h"

#include <string>
#include <vector>

#include "Runtime/Animation/Bindings/LegacyAnimationBindings.h"
#include "Runtime/Bindings/BindingFrame.h"

#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
uint32_t s_OriginalClips = 0; // GC handle of the managed clip array

// Every call the tests do not look at.
void* Zero()
{
    return nullptr;
}

ScriptingObject* GetOriginalClips(ScriptingObject*)
{
    return s_OriginalClips ? Scripting::GetGCHandleTarget(s_OriginalClips) : nullptr;
}
ScriptingObject* GetClip(ScriptingObject*, ScriptingObject*, MonoBoolean)
{
    return nullptr;
}

void SetOriginalClips(ScriptingObject* clips)
{
    if (s_OriginalClips)
        Scripting::FreeGCHandle(s_OriginalClips);
    s_OriginalClips = clips ? Scripting::NewGCHandle(clips) : 0;
}

// The names the legacy animation bindings register, from the table that registers them.
ScriptingArray* BindingNames()
{
    const std::vector<const char*> names = GetLegacyAnimationBindingNames();
    return StringVectorToScriptingStringArray(std::vector<std::string>(names.begin(), names.end()));
}

template <class F> void Register(const std::string& name, F* function)
{
    Scripting::RegisterInternalCall(name.c_str(), reinterpret_cast<const void*>(function));
}
} // namespace

void RegisterTestLegacyAnimationInternalCalls()
{
    const std::string overrides = "NorvoEngine.AnimatorOverrideController";
    for (const char* name : {"Internal_CreateAnimationSet", "Internal_GetClipByName", "Internal_SetClipByName",
                             "Internal_SetClip", "get_runtimeAnimatorController", "set_runtimeAnimatorController"})
        Register(overrides + "::" + name, &Zero);
    Register(overrides + "::Internal_GetClip", &GetClip);
    Register(overrides + "::GetOriginalClips", &GetOriginalClips);
    Register("NorvoTests.LegacyAnimation::SetOriginalClips", &SetOriginalClips);
    Register("NorvoTests.LegacyAnimation::BindingNames", &BindingNames);
}
