// The native side of NorvoEngine.Gizmos and NorvoEngine.LightProbeGroup. The player draws no editor
// guides, so every gizmo call is accepted and ignored, and the state reads back as its defaults. A
// light probe group keeps the positions scripts give it.
#include <algorithm>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/TexturesText/Lightmaps/LightProbeGroup.h"

namespace
{
// The empty bodies differ only in their parameters, which must match the managed call in number
// and kind: floats and pointers are passed differently under common calling conventions. Calls of
// the same shape share one body, so DrawLine, DrawCube and DrawWireCube all use this one.
void Gizmos_Ignore2(void*, void*) {}
void Gizmos_IgnoreSphere(void*, float) {}
void Gizmos_IgnoreIcon(void*, void*, MonoBoolean) {}
void Gizmos_IgnoreFrustum(void*, float, float, float, float) {}
// Takes the setters of both colour and matrix. The value is dropped, so a script that sets a red
// colour still reads back white.
void Gizmos_IgnoreValue(void*) {}
void Gizmos_IgnoreGUITexture(void*, void*, int, int, int, int, void*) {}

// Writes opaque white as four floats through the caller's pointer, which must have room for them.
void Gizmos_get_color(float* color)
{
    for (int i = 0; i < 4; ++i)
        color[i] = 1.0f;
}

void Gizmos_get_matrix(float* matrix)
{
    // Every fifth element of a 4x4 matrix lies on the diagonal: indices 0, 5, 10 and 15 become 1
    // and the other twelve 0. The identity is the same in row and column order, so the layout does
    // not matter.
    for (int i = 0; i < 16; ++i)
        matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// A group whose native object is gone reads as empty and takes nothing, without raising.
ScriptingArray* LightProbeGroup_get_probePositions(ScriptingObject* self)
{
    const LightProbeGroup* group = ScriptingObjectToObject<LightProbeGroup>(self);
    // Gives the missing group an empty list to stand on, so the array creation below runs
    // unchanged and returns an array of length 0 instead of null.
    static const std::vector<Vector3f> s_None;
    const std::vector<Vector3f>& positions = group ? group->GetPositions() : s_None;
    // The array is created with positions.size() elements before the callback copies, so the copy
    // fills it exactly. The two must keep using the same list.
    return NewScriptingArray<Vector3f>(GetMonoManager().GetWellKnown().Vector3, positions.size(),
                                       [&](Vector3f* out) { std::copy(positions.begin(), positions.end(), out); });
}

void LightProbeGroup_set_probePositions(ScriptingObject* self, ScriptingArray* positions)
{
    LightProbeGroup* group = ScriptingObjectToObject<LightProbeGroup>(self);
    if (!group)
        return;
    // A null data pointer stands for no positions and clears the group, without forming a pointer
    // range from null. Otherwise the elements are copied into a new vector, so the group does not
    // depend on the managed array afterwards.
    const Vector3f* first = ScriptingArrayData<Vector3f>(positions);
    group->SetPositions(first ? std::vector<Vector3f>(first, first + ScriptingArrayLength(positions))
                              : std::vector<Vector3f>());
}

const InternalCall kGizmoCalls[] = {
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawLine", NORVO_BINDING(Gizmos_Ignore2)},
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawWireSphere", NORVO_BINDING(Gizmos_IgnoreSphere)},
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawSphere", NORVO_BINDING(Gizmos_IgnoreSphere)},
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawWireCube", NORVO_BINDING(Gizmos_Ignore2)},
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawCube", NORVO_BINDING(Gizmos_Ignore2)},
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawIcon", NORVO_BINDING(Gizmos_IgnoreIcon)},
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawGUITexture", NORVO_BINDING(Gizmos_IgnoreGUITexture)},
    {"NorvoEngine.Gizmos::INTERNAL_get_color", NORVO_BINDING(Gizmos_get_color)},
    {"NorvoEngine.Gizmos::INTERNAL_set_color", NORVO_BINDING(Gizmos_IgnoreValue)},
    {"NorvoEngine.Gizmos::INTERNAL_get_matrix", NORVO_BINDING(Gizmos_get_matrix)},
    {"NorvoEngine.Gizmos::INTERNAL_set_matrix", NORVO_BINDING(Gizmos_IgnoreValue)},
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawFrustum", NORVO_BINDING(Gizmos_IgnoreFrustum)},
    {"NorvoEngine.LightProbeGroup::get_probePositions", NORVO_BINDING(LightProbeGroup_get_probePositions)},
    {"NorvoEngine.LightProbeGroup::set_probePositions", NORVO_BINDING(LightProbeGroup_set_probePositions)},
};
} // namespace

void RegisterGizmoBindings()
{
    RegisterInternalCalls(kGizmoCalls);
}
