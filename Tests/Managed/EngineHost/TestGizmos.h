#pragma once
// A double over the gizmo line call, which the player otherwise ignores, so tests see the lines the
// managed gizmo operations hand it. Test-only internal calls, class NorvoTests.GizmoLines: ::Count (lines
// drawn so far) and ::Last (out from, out to: the last line).
void RegisterTestGizmoInternalCalls();
