#pragma once
// Managed objects that hold a native record which is no engine object (an animation state, an animation
// event): the record's address sits in the class's "m_Ptr" field, found through the runtime's field
// metadata once per class. Main thread.
#include <cstring>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

class AnimationState;

// The native pointer of a tracked object; null for null or a class without "m_Ptr".
void* GetTrackedPointer(ScriptingObject* object);
void SetTrackedPointer(ScriptingObject* object, void* pointer);
// The byte offset of the object's "m_Ptr" field; -1 when its class has none.
int GetTrackedPointerOffset(ScriptingObject* object);

// The same read for the bindings of one sealed class, on their hot path: the offset is taken from the
// first object seen and kept by the caller.
struct TrackedPointerField
{
    int offset = -1;
};
inline void* ReadTrackedPointer(ScriptingObject* object, TrackedPointerField& field)
{
    if (!object)
        return nullptr;
    if (field.offset < 0 && (field.offset = GetTrackedPointerOffset(object)) < 0)
        return nullptr;
    void* pointer;
    std::memcpy(&pointer, reinterpret_cast<char*>(object) + field.offset, sizeof(pointer));
    return pointer;
}
// The state's one managed wrapper, made on first request and kept in the state's handle; null for null.
ScriptingObject* GetAnimationStateWrapper(AnimationState* state);
