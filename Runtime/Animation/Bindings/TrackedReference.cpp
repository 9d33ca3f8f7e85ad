/*
 * Reaches the native pointer inside a managed object by turning the object's class into a field
 * offset and copying bytes at that offset. The getter, the setter and the offset query share one
 * lookup with a small static cache, which has no lock. Animation states go the other way, from
 * native record to managed wrapper, through a handle kept in the state.
 */
#include "Runtime/Animation/Bindings/TrackedReference.h"

#include <cstring>

#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"

namespace
{
// The last class asked about and its "m_Ptr" offset: the bindings of one class call in runs.
struct PointerField
{
    ScriptingClass* klass = nullptr;
    int offset = -1;
};

int PointerOffset(ScriptingObject* object)
{
    static PointerField cache[2];
    static int next = 0;
    ScriptingClass* klass = Scripting::GetObjectClass(object);
    for (const PointerField& entry : cache)
        if (entry.klass == klass)
            return entry.offset;
    ScriptingField* field = Scripting::GetFieldByName(klass, "m_Ptr");
    // The two entries are replaced in turn. After classes A and B, a lookup of C overwrites A, and
    // the next lookup of A overwrites B.
    PointerField& entry = cache[next];
    next = (next + 1) % 2;
    entry.klass = klass;
    // A class without the field is cached as -1, so its metadata is not searched again while the
    // entry lasts.
    entry.offset = field ? Scripting::GetFieldOffset(field) : -1;
    return entry.offset;
}
} // namespace

int GetTrackedPointerOffset(ScriptingObject* object)
{
    return object ? PointerOffset(object) : -1;
}

void* GetTrackedPointer(ScriptingObject* object)
{
    if (!object)
        return nullptr;
    const int offset = PointerOffset(object);
    if (offset < 0)
        return nullptr;
    void* pointer;
    std::memcpy(&pointer, reinterpret_cast<char*>(object) + offset, sizeof(pointer));
    return pointer;
}

void SetTrackedPointer(ScriptingObject* object, void* pointer)
{
    if (!object)
        return;
    const int offset = PointerOffset(object);
    if (offset >= 0)
        std::memcpy(reinterpret_cast<char*>(object) + offset, &pointer, sizeof(pointer));
}

ScriptingObject* GetAnimationStateWrapper(AnimationState* state)
{
    if (!state)
        return nullptr;
    uint32_t handle = state->GetManagedWrapper();
    ScriptingObject* wrapper =
        Scripting::GetOrCreateHandleWrapper(state, handle, GetMonoManager().GetWellKnown().AnimationState);
    // The handle goes back into the state so that the next request starts from it.
    state->SetManagedWrapper(handle);
    return wrapper;
}
