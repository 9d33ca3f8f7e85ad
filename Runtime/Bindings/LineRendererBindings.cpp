// The native side of NorvoEngine.LineRenderer (widths, colours and points set by scripts) and of
// NorvoEngine.TrailRenderer (plain field access). A gone renderer raises NullReferenceException.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/MeshRendering/Renderers/Lines/LineRenderer.h"
#include "Runtime/MeshRendering/Renderers/Lines/TrailRenderer.h"
#include "Runtime/Mono/Embedding/MonoApi.h"

namespace
{
// The pattern of all the setters here: the conversion raises for a gone renderer and gives null,
// and the if then skips the native call.
void LineRenderer_INTERNAL_CALL_SetWidth(ScriptingObject* self, float start, float end)
{
    if (LineRenderer* line = ScriptingObjectToObjectOrThrow<LineRenderer>(self))
        line->SetWidth(start, end);
}

// The colours cross as pointers to the caller's structs and are read only once the renderer is
// known to exist.
void LineRenderer_INTERNAL_CALL_SetColors(ScriptingObject* self, const ColorRGBAf* start, const ColorRGBAf* end)
{
    if (LineRenderer* line = ScriptingObjectToObjectOrThrow<LineRenderer>(self))
        line->SetColors(*start, *end);
}

// The count goes on exactly as the script gave it; this layer tests the renderer and nothing else.
void LineRenderer_INTERNAL_CALL_SetVertexCount(ScriptingObject* self, int count)
{
    if (LineRenderer* line = ScriptingObjectToObjectOrThrow<LineRenderer>(self))
        line->SetVertexCount(count);
}

// As with the count, the index is passed on without a range test here.
void LineRenderer_INTERNAL_CALL_SetPosition(ScriptingObject* self, int index, const Vector3f* position)
{
    if (LineRenderer* line = ScriptingObjectToObjectOrThrow<LineRenderer>(self))
        line->SetPosition(index, *position);
}

MonoBoolean LineRenderer_get_useWorldSpace(ScriptingObject* self)
{
    LineRenderer* line = ScriptingObjectToObjectOrThrow<LineRenderer>(self);
    // The && keeps a null line from being dereferenced; the false it yields then accompanies the
    // exception already raised.
    return line && line->GetUseWorldSpace();
}

// MonoBoolean is an integer type, so the comparison with 0 turns any nonzero value into a proper
// bool.
void LineRenderer_set_useWorldSpace(ScriptingObject* self, MonoBoolean useWorldSpace)
{
    if (LineRenderer* line = ScriptingObjectToObjectOrThrow<LineRenderer>(self))
        line->SetUseWorldSpace(useWorldSpace != 0);
}

// A trail's settings are read on its next update; setting one changes nothing else.
template <float TrailRenderer::*Field> float TrailGet(ScriptingObject* self)
{
    TrailRenderer* trail = ScriptingObjectToObjectOrThrow<TrailRenderer>(self);
    // Field is a pointer to member fixed at compile time, so each instantiation is a separate
    // function with the plain getter signature the table needs. TrailGet<&TrailRenderer::m_Time>
    // reads m_Time and nothing else.
    return trail ? trail->*Field : 0.0f;
}

// The value is stored as it comes, with no clamping, so a negative time or width reaches the field
// too.
template <float TrailRenderer::*Field> void TrailSet(ScriptingObject* self, float value)
{
    if (TrailRenderer* trail = ScriptingObjectToObjectOrThrow<TrailRenderer>(self))
        trail->*Field = value;
}

// Written out by hand, like its setter, because the templates accept only float members.
MonoBoolean TrailRenderer_get_autodestruct(ScriptingObject* self)
{
    TrailRenderer* trail = ScriptingObjectToObjectOrThrow<TrailRenderer>(self);
    return trail && trail->m_Autodestruct;
}

void TrailRenderer_set_autodestruct(ScriptingObject* self, MonoBoolean autodestruct)
{
    if (TrailRenderer* trail = ScriptingObjectToObjectOrThrow<TrailRenderer>(self))
        trail->m_Autodestruct = autodestruct != 0;
}

// The three float properties share TrailGet and TrailSet. The getter and setter of one property
// must name the same member, and the compiler would not notice a mismatch, since all three members
// have the same type.
const InternalCall kLineRendererCalls[] = {
    {"NorvoEngine.LineRenderer::INTERNAL_CALL_SetWidth", NORVO_BINDING(LineRenderer_INTERNAL_CALL_SetWidth)},
    {"NorvoEngine.LineRenderer::INTERNAL_CALL_SetColors", NORVO_BINDING(LineRenderer_INTERNAL_CALL_SetColors)},
    {"NorvoEngine.LineRenderer::INTERNAL_CALL_SetVertexCount",
     NORVO_BINDING(LineRenderer_INTERNAL_CALL_SetVertexCount)},
    {"NorvoEngine.LineRenderer::INTERNAL_CALL_SetPosition", NORVO_BINDING(LineRenderer_INTERNAL_CALL_SetPosition)},
    {"NorvoEngine.LineRenderer::get_useWorldSpace", NORVO_BINDING(LineRenderer_get_useWorldSpace)},
    {"NorvoEngine.LineRenderer::set_useWorldSpace", NORVO_BINDING(LineRenderer_set_useWorldSpace)},
    {"NorvoEngine.TrailRenderer::get_time", NORVO_BINDING(TrailGet<&TrailRenderer::m_Time>)},
    {"NorvoEngine.TrailRenderer::set_time", NORVO_BINDING(TrailSet<&TrailRenderer::m_Time>)},
    {"NorvoEngine.TrailRenderer::get_startWidth", NORVO_BINDING(TrailGet<&TrailRenderer::m_StartWidth>)},
    {"NorvoEngine.TrailRenderer::set_startWidth", NORVO_BINDING(TrailSet<&TrailRenderer::m_StartWidth>)},
    {"NorvoEngine.TrailRenderer::get_endWidth", NORVO_BINDING(TrailGet<&TrailRenderer::m_EndWidth>)},
    {"NorvoEngine.TrailRenderer::set_endWidth", NORVO_BINDING(TrailSet<&TrailRenderer::m_EndWidth>)},
    {"NorvoEngine.TrailRenderer::get_autodestruct", NORVO_BINDING(TrailRenderer_get_autodestruct)},
    {"NorvoEngine.TrailRenderer::set_autodestruct", NORVO_BINDING(TrailRenderer_set_autodestruct)},
};
} // namespace

// Hands the table to the runtime; until then the managed methods have no native code behind them.
void RegisterLineRendererBindings()
{
    RegisterInternalCalls(kLineRendererCalls);
}
