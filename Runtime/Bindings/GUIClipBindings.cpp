// Internal calls behind the managed GUIClip: the clip stack of the one GUI state. Pushes and pops keep
// the current event's mouse in the top clip's space; the clip and unclip calls map their argument in place.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
// Calls made before the GUI state exists (no engine start) raise instead of crashing.
GUIState* ClipStateOrRaise()
{
    // The state is fetched anew on each call and not cached, so a state created later is picked up
    // by the next call.
    GUIState* state = GetGUIStatePtr();
    // A null state is still returned after the raise, which is why the functions below test it
    // again.
    if (!state)
        Scripting::RaiseNullException("GetRef");
    return state;
}

void GUIClip_INTERNAL_CALL_Push(const GUIRect* rect, const Vector2f* scrollOffset, const Vector2f* renderOffset,
                                MonoBoolean resetOffset)
{
    // The current event goes along because pushing a clip changes the space its mouse position is
    // expressed in. The push must be matched by a GUIClip_Pop, or later controls keep working in
    // this clip.
    if (GUIState* state = ClipStateOrRaise())
        state->clipStack.Push(state->GetCurrentEvent(), *rect, *scrollOffset, *renderOffset, resetOffset != 0);
}

void GUIClip_Pop()
{
    // The pop needs the event for the same reason as the push: the mouse has to be mapped back to
    // the clip that is now on top.
    if (GUIState* state = ClipStateOrRaise())
        state->clipStack.Pop(state->GetCurrentEvent());
}

void GUIClip_GetTopRect(GUIRect* result)
{
    // The result is written even after a raise, with a default rectangle.
    GUIState* state = ClipStateOrRaise();
    *result = state ? state->clipStack.GetTopRect() : GUIRect();
}

// Despite the property's name no stored flag is read: the answer is whether the mouse is inside,
// worked out by the clip stack.
MonoBoolean GUIClip_get_enabled()
{
    GUIState* state = ClipStateOrRaise();
    return state && state->clipStack.IsMouseInside();
}

void GUIClip_INTERNAL_get_topmostRect(GUIRect* result)
{
    GUIState* state = ClipStateOrRaise();
    *result = state ? state->clipStack.GetTopmostRect() : GUIRect();
}

// The argument is both input and output: the old value is read in full before the mapped one
// replaces it. Without a state it stays unmapped.
void GUIClip_INTERNAL_CALL_Unclip_Vector2(Vector2f* point)
{
    if (GUIState* state = ClipStateOrRaise())
        *point = state->clipStack.Unclip(*point);
}

void GUIClip_INTERNAL_CALL_Unclip_Rect(GUIRect* rect)
{
    if (GUIState* state = ClipStateOrRaise())
        *rect = state->clipStack.UnclipRect(*rect);
}

// This is the opposite direction to GUIClip_INTERNAL_CALL_Unclip_Vector2, with the same in-place
// rule.
void GUIClip_INTERNAL_CALL_Clip_Vector2(Vector2f* point)
{
    if (GUIState* state = ClipStateOrRaise())
        *point = state->clipStack.Clip(*point);
}

void GUIClip_INTERNAL_CALL_Internal_Clip_Rect(GUIRect* rect)
{
    // The rectangle goes through ClipRect, not through Clip on its corners, so the stack decides
    // how the whole area is mapped.
    if (GUIState* state = ClipStateOrRaise())
        *rect = state->clipStack.ClipRect(*rect);
}

void GUIClip_Reapply()
{
    // The event is handed over here as well, so that its mouse follows the reapplied clip.
    if (GUIState* state = ClipStateOrRaise())
        state->clipStack.Reapply(state->GetCurrentEvent());
}

void GUIClip_GetMatrix(Matrix4x4f* result)
{
    GUIState* state = ClipStateOrRaise();
    *result = state ? state->clipStack.GetMatrix() : Matrix4x4f();
}

void GUIClip_INTERNAL_CALL_SetMatrix(const Matrix4x4f* matrix)
{
    // Changing the matrix also affects where the mouse lies, so this takes the current event while
    // GUIClip_GetMatrix does not.
    if (GUIState* state = ClipStateOrRaise())
        state->clipStack.SetMatrix(state->GetCurrentEvent(), *matrix);
}

void GUIClip_INTERNAL_get_visibleRect(GUIRect* result)
{
    GUIState* state = ClipStateOrRaise();
    *result = state ? state->clipStack.GetVisibleRect() : GUIRect();
}

void GUIClip_Internal_GetAbsoluteMousePosition(Vector2f* result)
{
    // The position is taken from the clip stack and not from the current event, whose mouse is
    // relative to the top clip.
    GUIState* state = ClipStateOrRaise();
    *result = state ? state->clipStack.GetAbsoluteMousePosition() : Vector2f();
}

// The names are matched as text by Mono, so each must stay equal to the managed declaration,
// including its INTERNAL_CALL or INTERNAL_get prefix.
const InternalCall kGUIClipCalls[] = {
    {"NorvoEngine.GUIClip::INTERNAL_CALL_Push", NORVO_BINDING(GUIClip_INTERNAL_CALL_Push)},
    {"NorvoEngine.GUIClip::Pop", NORVO_BINDING(GUIClip_Pop)},
    {"NorvoEngine.GUIClip::GetTopRect", NORVO_BINDING(GUIClip_GetTopRect)},
    {"NorvoEngine.GUIClip::get_enabled", NORVO_BINDING(GUIClip_get_enabled)},
    {"NorvoEngine.GUIClip::INTERNAL_CALL_Unclip_Vector2", NORVO_BINDING(GUIClip_INTERNAL_CALL_Unclip_Vector2)},
    {"NorvoEngine.GUIClip::INTERNAL_get_topmostRect", NORVO_BINDING(GUIClip_INTERNAL_get_topmostRect)},
    {"NorvoEngine.GUIClip::INTERNAL_CALL_Unclip_Rect", NORVO_BINDING(GUIClip_INTERNAL_CALL_Unclip_Rect)},
    {"NorvoEngine.GUIClip::INTERNAL_CALL_Clip_Vector2", NORVO_BINDING(GUIClip_INTERNAL_CALL_Clip_Vector2)},
    {"NorvoEngine.GUIClip::INTERNAL_CALL_Internal_Clip_Rect", NORVO_BINDING(GUIClip_INTERNAL_CALL_Internal_Clip_Rect)},
    {"NorvoEngine.GUIClip::Reapply", NORVO_BINDING(GUIClip_Reapply)},
    {"NorvoEngine.GUIClip::GetMatrix", NORVO_BINDING(GUIClip_GetMatrix)},
    {"NorvoEngine.GUIClip::INTERNAL_CALL_SetMatrix", NORVO_BINDING(GUIClip_INTERNAL_CALL_SetMatrix)},
    {"NorvoEngine.GUIClip::INTERNAL_get_visibleRect", NORVO_BINDING(GUIClip_INTERNAL_get_visibleRect)},
    {"NorvoEngine.GUIClip::Internal_GetAbsoluteMousePosition",
     NORVO_BINDING(GUIClip_Internal_GetAbsoluteMousePosition)},
};
} // namespace

void RegisterGUIClipBindings()
{
    RegisterInternalCalls(kGUIClipCalls);
}
