#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Gradient.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/RectOffset.h"
#include "Runtime/Mono/Embedding/FinalizedRecords.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
// The managed field that holds the native pointer, in each of the four classes.
const char kNativePointerField[] = "m_Ptr";

// Address of the instance's pointer field, or null when its class has none. The offset comes from the
// runtime's metadata (it counts the object header), so it follows the host's pointer size.
void** NativePointerSlot(ScriptingObject* instance)
{
    if (!instance)
        return nullptr;
    ScriptingField* field = Scripting::GetFieldByName(Scripting::GetObjectClass(instance), kNativePointerField);
    if (!field)
        return nullptr;
    return reinterpret_cast<void**>(reinterpret_cast<char*>(instance) + Scripting::GetFieldOffset(field));
}

template <class T> T* GetNativeValue(ScriptingObject* instance)
{
    void** slot = NativePointerSlot(instance);
    return slot ? static_cast<T*>(*slot) : nullptr;
}

// Every native value that a managed instance owns, with the function that frees it: recorded by the
// constructor, freed by the finaliser, and by FreeBuiltinValuesOfEndedRuntime for the owners still alive
// when the runtime ends (it runs no finaliser for them). The finaliser thread and the main thread both
// reach it, hence the lock. Never destroyed: a finaliser may run while static destructors do.
struct OwnedValues
{
    std::mutex lock;
    std::unordered_map<void*, void (*)(void*)> values;
};
OwnedValues& Owned()
{
    static auto* owned = new OwnedValues();
    return *owned;
}

template <class T, MemLabel kLabel> void DeleteValue(void* value)
{
    NORVO_DELETE(static_cast<T*>(value), kLabel);
}

template <class T, MemLabel kLabel> T* RecordOwned(T* value)
{
    std::lock_guard<std::mutex> guard(Owned().lock);
    Owned().values[value] = &DeleteValue<T, kLabel>;
    return value;
}

// Frees value when it is still recorded (off the main thread: hands it to the main thread, which
// frees it between frames); one freed at the runtime's end is left alone.
void FreeOwned(void* value)
{
    void (*free)(void*) = nullptr;
    {
        std::lock_guard<std::mutex> guard(Owned().lock);
        auto found = Owned().values.find(value);
        if (found == Owned().values.end())
            return;
        free = found->second;
        Owned().values.erase(found);
    }
    FreeRecordOnMainThread(value, free);
}

template <class T, MemLabel kLabel> void InitNativeValue(ScriptingObject* self)
{
    if (void** slot = NativePointerSlot(self))
        *slot = RecordOwned<T, kLabel>(NORVO_NEW(T, kLabel));
}

// The finaliser's call. The slot is cleared so that nothing reaches the freed value afterwards (a
// resurrected instance or a second call).
template <class T, MemLabel kLabel> void CleanupNativeValue(ScriptingObject* self)
{
    void** slot = NativePointerSlot(self);
    if (!slot || !*slot)
        return;
    FreeOwned(*slot);
    *slot = nullptr;
}

// The managed curve's constructor: a new native curve holding the given keys (null or empty for none),
// sorted by time; keys with a time that is not a number are left out, with an error.
void InitAnimationCurve(ScriptingObject* self, ScriptingArray* keys)
{
    static_assert(sizeof(Keyframe) == 16, "the managed Keyframe layout");
    void** slot = NativePointerSlot(self);
    if (!slot)
        return;
    AnimationCurve* curve = RecordOwned<AnimationCurve, kMemAnimation>(NORVO_NEW(AnimationCurve, kMemAnimation));
    *slot = curve;
    const size_t count = keys ? Scripting::GetArrayLength(keys) : 0;
    if (count == 0)
        return;
    const Keyframe* given = static_cast<const Keyframe*>(Scripting::GetArrayElementPtr(keys, 0, sizeof(Keyframe)));
    std::vector<Keyframe> sorted;
    sorted.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        if (std::isnan(given[i].time))
            NORVO_ERROR("AnimationCurve: a key whose time is not a number is left out");
        else
            sorted.push_back(given[i]);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curve->Assign(sorted.data(), sorted.data() + sorted.size());
}

template <class Function> void Register(const char* name, Function function)
{
    Scripting::RegisterInternalCall(name, reinterpret_cast<const void*>(function));
}
} // namespace

void RegisterBuiltinValueInternalCalls()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       Register("NorvoEngine.AnimationCurve::Init", &InitAnimationCurve);
                       Register("NorvoEngine.AnimationCurve::Cleanup",
                                &CleanupNativeValue<AnimationCurve, kMemAnimation>);
                       Register("NorvoEngine.Gradient::Init", &InitNativeValue<Gradient, kMemDefault>);
                       Register("NorvoEngine.Gradient::Cleanup", &CleanupNativeValue<Gradient, kMemDefault>);
                       Register("NorvoEngine.RectOffset::Init", &InitNativeValue<RectOffset, kMemDefault>);
                       Register("NorvoEngine.RectOffset::Cleanup", &CleanupNativeValue<RectOffset, kMemDefault>);
                       Register("NorvoEngine.GUIStyle::Init", &InitNativeValue<GUIStyle, kMemDefault>);
                       Register("NorvoEngine.GUIStyle::Cleanup", &CleanupNativeValue<GUIStyle, kMemDefault>);
                   });
}

GUIStyle* RecordManagedGUIStyle(GUIStyle* style)
{
    return style ? RecordOwned<GUIStyle, kMemDefault>(style) : nullptr;
}

void* RecordManagedNativeValue(void* value, void (*free)(void*))
{
    if (!value || !free)
        return value;
    std::lock_guard<std::mutex> guard(Owned().lock);
    Owned().values[value] = free;
    return value;
}

bool ForgetManagedNativeValue(void* value)
{
    std::lock_guard<std::mutex> guard(Owned().lock);
    return value && Owned().values.erase(value) != 0;
}

size_t FreeBuiltinValuesOfEndedRuntime()
{
    std::unordered_map<void*, void (*)(void*)> values;
    {
        std::lock_guard<std::mutex> guard(Owned().lock);
        values.swap(Owned().values);
    }
    for (const auto& value : values)
        value.second(value.first);
    return values.size();
}

AnimationCurve* GetNativeAnimationCurve(ScriptingObject* instance)
{
    return GetNativeValue<AnimationCurve>(instance);
}

Gradient* GetNativeGradient(ScriptingObject* instance)
{
    return GetNativeValue<Gradient>(instance);
}

RectOffset* GetNativeRectOffset(ScriptingObject* instance)
{
    return GetNativeValue<RectOffset>(instance);
}

GUIStyle* GetNativeGUIStyle(ScriptingObject* instance)
{
    return GetNativeValue<GUIStyle>(instance);
}

void InvokeInternalOnAfterDeserialize(ScriptingObject* guiStyle)
{
    if (!guiStyle)
        return;
    ScriptingMethod method = Scripting::FindMethodInHierarchy(
        Scripting::GetObjectClass(guiStyle), "InternalOnAfterDeserialize", Scripting::kFilterRejectStatic);
    if (method.IsNull())
        return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = guiStyle;
    ScriptingObject* exception = nullptr; // logged by the invocation
    invocation.Invoke(&exception);
}
