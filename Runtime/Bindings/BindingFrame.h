#pragma once
// What every binding shares: turning managed wrappers, strings and arrays into engine values and back.
// A failed conversion that must stop the call raises through Scripting's raise helpers, which only make
// the exception pending; the binding returns at once and the runtime throws on the way out, so no
// native frame is unwound. Main thread, like the engine objects the bindings reach.
//
//   Transform* self = ScriptingObjectToObjectOrThrow<Transform>(selfWrapper);
//   if (!self)
//       return; // NullReferenceException is pending
#include <string>
#include <vector>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Core/ScriptingShims.h"

class Object;

// The rest of ScriptingWrapperToObject: the object of a wrapper with that id and cached pointer (null
// when none is cached) when its class derives from `classID`, else null.
Object* ResolveWrapperObject(Object* cached, int instanceID, int classID);

// The common case of the conversions below: a live wrapper's cached object of exactly that class, else
// null.
inline Object* CachedWrapperObject(ScriptingObject* wrapper, int classID)
{
    if (Scripting::GetManagedInstanceID(wrapper) == 0)
        return nullptr;
    Object* cached = static_cast<Object*>(Scripting::GetCachedPtrFromWrapper(wrapper));
    return cached && cached->GetCachedClassID() == classID ? cached : nullptr;
}

// The engine object behind a wrapper when its class derives from `classID`, else null. A wrapper that
// is null or has instance id 0 gives null; the cached pointer is used when set (checked like a lookup,
// so a wrapper of one class put where another is expected reads as null); otherwise the instance id
// is dereferenced, which may load the object from its file. Nothing is written back into the wrapper.
inline Object* ScriptingWrapperToObject(ScriptingObject* wrapper, int classID)
{
    if (Object* cached = CachedWrapperObject(wrapper, classID))
        return cached;
    const int instanceID = Scripting::GetManagedInstanceID(wrapper);
    if (instanceID == 0)
        return nullptr;
    return ResolveWrapperObject(static_cast<Object*>(Scripting::GetCachedPtrFromWrapper(wrapper)), instanceID, classID);
}

template <class T> T* ScriptingObjectToObject(ScriptingObject* wrapper)
{
    return static_cast<T*>(ScriptingWrapperToObject(wrapper, T::kClassID));
}

void RaiseNullExceptionForWrapper(ScriptingObject* wrapper);

// ScriptingObjectToObjectOrThrow past its inline case: the lookup, and the exception when it finds
// nothing. Out of line, so a binding's common path keeps no registers for them.
template <class T> __attribute__((noinline)) T* ResolveWrapperObjectOrThrow(ScriptingObject* wrapper)
{
    T* object = ScriptingObjectToObject<T>(wrapper);
    if (!object)
        RaiseNullExceptionForWrapper(wrapper);
    return object;
}

// The same; null raises NullReferenceException with an empty message. A live wrapper's cached object
// of exactly that class is answered inline.
template <class T> T* ScriptingObjectToObjectOrThrow(ScriptingObject* wrapper)
{
    if (Object* cached = CachedWrapperObject(wrapper, T::kClassID))
        return static_cast<T*>(cached);
    return ResolveWrapperObjectOrThrow<T>(wrapper);
}

// The wrapper's instance id, without looking the object up or loading it (0 for null).
PPtr<Object> ScriptingObjectToPPtr(ScriptingObject* wrapper);

bool ScriptingStringIsNull(ScriptingString* string);
// Strings convert with the object model's MonoStringToCpp (UTF-8; "" for null).

// A new managed array of `elementClass` holding the wrappers of `objects` in order (null entries and
// objects without a wrapper stay null).
ScriptingArray* ObjectVectorToScriptingArray(const std::vector<Object*>& objects, ScriptingClass* elementClass);

// A new managed String array, element i made from the UTF-8 text of strings[i].
ScriptingArray* StringVectorToScriptingStringArray(const std::vector<std::string>& strings);
