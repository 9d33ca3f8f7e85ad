#pragma once
// Managed objects that hold a native record which is no engine object (an animation state, an animation
// event): the record's address sits in the class's "m_Ptr" field, found through the runtime's field
// metadata once per class. Main thread.
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

class AnimationState;

// The native pointer of a tracked object; null for null or a class without "m_Ptr".
void* GetTrackedPointer(ScriptingObject* object);
void SetTrackedPointer(ScriptingObject* object, void* pointer);
// The state's one managed wrapper, made on first request and kept in the state's handle; null for null.
ScriptingObject* GetAnimationStateWrapper(AnimationState* state);
