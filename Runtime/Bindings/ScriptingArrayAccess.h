#pragma once
// The element memory and length of managed value-type arrays, as bindings hand them to engine code
// without copying. A null array reads as empty. Main thread (the array must stay reachable).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "Runtime/Mono/Embedding/ScriptingUtility.h"

// Null for a null or empty array.
template <class T> T* ScriptingArrayData(ScriptingArray* array)
{
    return array && Scripting::GetArrayLength(array)
               ? static_cast<T*>(Scripting::GetArrayElementPtr(array, 0, sizeof(T)))
               : nullptr;
}

// 0 for a null array; never more than INT32_MAX.
inline int ScriptingArrayLength(ScriptingArray* array)
{
    return array ? static_cast<int>(std::min<size_t>(Scripting::GetArrayLength(array), INT32_MAX)) : 0;
}

// A new array of `length` elements of T, its memory filled by `fill(T* elements)` when not empty.
template <class T, class Fill> ScriptingArray* NewScriptingArray(ScriptingClass* elementClass, size_t length, Fill fill)
{
    ScriptingArray* array = Scripting::CreateArray(elementClass, sizeof(T), length);
    if (array && length)
        fill(static_cast<T*>(Scripting::GetArrayElementPtr(array, 0, sizeof(T))));
    return array;
}
