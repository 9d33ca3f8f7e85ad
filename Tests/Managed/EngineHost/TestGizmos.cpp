#include "Tests/Managed/EngineHost/TestGizmos.h"

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"

namespace
{
int s_LineCount = 0;
Vector3f s_LastFrom, s_LastTo;

void RecordLine(const Vector3f* from, const Vector3f* to)
{
    ++s_LineCount;
    s_LastFrom = *from;
    s_LastTo = *to;
}

int GizmoLinesCount()
{
    return s_LineCount;
}

void GizmoLinesLast(Vector3f* from, Vector3f* to)
{
    *from = s_LastFrom;
    *to = s_LastTo;
}
} // namespace

void RegisterTestGizmoInternalCalls()
{
    // Over the engine's own entry, which is registered first: the runtime keeps the last one added, and
    // the engine's list of names keeps its single entry.
    mono_dangerous_add_raw_internal_call("NorvoEngine.Gizmos::INTERNAL_CALL_DrawLine",
                                         reinterpret_cast<const void*>(&RecordLine));
    Scripting::RegisterInternalCall("NorvoTests.GizmoLines::Count", reinterpret_cast<const void*>(&GizmoLinesCount));
    Scripting::RegisterInternalCall("NorvoTests.GizmoLines::Last", reinterpret_cast<const void*>(&GizmoLinesLast));
}
