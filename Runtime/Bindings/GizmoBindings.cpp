// The native side of NorvoEngine.Gizmos: the player draws no editor guides, so every call is accepted
// and ignored, and the state reads back as its defaults.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/MonoApi.h"

namespace
{
void Gizmos_Ignore2(void*, void*) {}
void Gizmos_IgnoreSphere(void*, float) {}
void Gizmos_IgnoreIcon(void*, void*, MonoBoolean) {}
void Gizmos_IgnoreFrustum(void*, float, float, float, float) {}
void Gizmos_IgnoreValue(void*) {}

void Gizmos_get_color(float* color)
{
    for (int i = 0; i < 4; ++i)
        color[i] = 1.0f;
}

void Gizmos_get_matrix(float* matrix)
{
    for (int i = 0; i < 16; ++i)
        matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

const InternalCall kGizmoCalls[] = {
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawLine", NORVO_BINDING(Gizmos_Ignore2)},
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawWireSphere", NORVO_BINDING(Gizmos_IgnoreSphere)},
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawSphere", NORVO_BINDING(Gizmos_IgnoreSphere)},
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawWireCube", NORVO_BINDING(Gizmos_Ignore2)},
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawCube", NORVO_BINDING(Gizmos_Ignore2)},
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawIcon", NORVO_BINDING(Gizmos_IgnoreIcon)},
    {"NorvoEngine.Gizmos::INTERNAL_get_color", NORVO_BINDING(Gizmos_get_color)},
    {"NorvoEngine.Gizmos::INTERNAL_set_color", NORVO_BINDING(Gizmos_IgnoreValue)},
    {"NorvoEngine.Gizmos::INTERNAL_get_matrix", NORVO_BINDING(Gizmos_get_matrix)},
    {"NorvoEngine.Gizmos::INTERNAL_set_matrix", NORVO_BINDING(Gizmos_IgnoreValue)},
    {"NorvoEngine.Gizmos::INTERNAL_CALL_DrawFrustum", NORVO_BINDING(Gizmos_IgnoreFrustum)},
};
} // namespace

void RegisterGizmoBindings()
{
    RegisterInternalCalls(kGizmoCalls);
}
