#pragma once
// The managed classes AnimationCurve, Gradient, RectOffset and GUIStyle each hold a pointer to a native
// value; their constructors create it (through internal calls) and their finalisers free it. These
// helpers reach that native value from a managed instance. Main thread or any attached thread.
#include "Runtime/Foundation/Math/AnimationCurve.h"
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

#include <cstddef>

class Gradient;
struct RectOffset;
class GUIStyle;

// Registers the constructors and finalisers of the four managed classes (idempotent).
void RegisterBuiltinValueInternalCalls();

// Takes a style that a managed style's own constructor made (a copy) into the values the finaliser frees.
// Returns style.
GUIStyle* RecordManagedGUIStyle(GUIStyle* style);

// The same for the native value of another managed class that its finaliser frees (a text
// generator's record, a keyboard's settings): recorded when made, with the function that frees it.
// Returns value.
void* RecordManagedNativeValue(void* value, void (*free)(void*));
// The finaliser's side: true when value was still recorded, and is now forgotten for the caller to
// free; false when the runtime's end has freed it already (or it was never recorded).
bool ForgetManagedNativeValue(void* value);

// Frees the native values of the managed instances still alive, once the runtime has ended: it runs no
// finaliser for them. A finaliser's call after this leaves them alone. Returns how many were freed.
size_t FreeBuiltinValuesOfEndedRuntime();

// The native value behind the instance; null for a null instance or one whose value was never created.
AnimationCurve* GetNativeAnimationCurve(ScriptingObject* instance);
Gradient* GetNativeGradient(ScriptingObject* instance);
RectOffset* GetNativeRectOffset(ScriptingObject* instance);
GUIStyle* GetNativeGUIStyle(ScriptingObject* instance);

// Calls the managed style's "InternalOnAfterDeserialize" (looked up on every call); nothing when absent.
void InvokeInternalOnAfterDeserialize(ScriptingObject* guiStyle);
