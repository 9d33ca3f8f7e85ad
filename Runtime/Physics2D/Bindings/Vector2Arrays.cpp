/*
 * Builds a managed Vector2 array by allocating it for the requested count and copying the native
 * points in, in order, through a callback.
 */
#include "Runtime/Physics2D/Bindings/Vector2Arrays.h"

#include <algorithm>

#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

ScriptingArray* Vector2ArrayToManaged(const Vector2f* points, size_t count)
{
    return NewScriptingArray<Vector2f>(Scripting::GetEngineClass("Vector2", false), count,
                                       [points, count](Vector2f* elements)
                                       { std::copy(points, points + count, elements); });
}
