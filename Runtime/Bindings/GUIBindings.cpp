// Internal calls of the immediate-mode GUI behind the managed GUIUtility, GUI and
// GUILayoutUtility: they read and write the one GUI state of the native side.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/GUIContentConversion.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/CopyBuffer.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIEventTypes.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

#include <string>

namespace
{
// Calls made before the GUI state exists (no engine start) raise instead of crashing.
GUIState* GUIStateOrRaise()
{
    GUIState* state = GetGUIStatePtr();
    // The raise is written as a call that can return: the null state is still handed back
    // afterwards, so a caller has to test the result before using it, and each one below does.
    if (!state)
        Scripting::RaiseNullException("GetRef");
    return state;
}

// --- GUIUtility ---
int GUIUtility_GetControlID(int hint, int focus)
{
    // With no state the raise has already happened and 0 is only a filler for the return value.
    GUIState* state = GUIStateOrRaise();
    return state ? state->GetControlIDNoRect(hint, focus) : 0;
}

// The rectangle arrives by address, and it is read only once the state is known to exist. Apart
// from that rectangle the call takes the same hint and focus as GUIUtility_GetControlID.
int GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2(int hint, int focus, const GUIRect* rect)
{
    GUIState* state = GUIStateOrRaise();
    return state ? state->GetControlIDWithRect(hint, focus, *rect) : 0;
}

// The hot control is kept in the shared control counters and not in the GUI state, so this getter
// and its setter work without a state and raise nothing.
int GUIUtility_Internal_GetHotControl()
{
    return GetGUIControlCounters().hotControl;
}

void GUIUtility_Internal_SetHotControl(int id)
{
    GetGUIControlCounters().hotControl = id;
}

// Unlike the hot control, the keyboard control is a field of the GUI state, so reading it without
// a state raises.
int GUIUtility_get_keyboardControl()
{
    GUIState* state = GUIStateOrRaise();
    return state ? state->keyboardControl : 0;
}

void GUIUtility_set_keyboardControl(int id)
{
    // Without a state the id is dropped after the raise; nothing is remembered for a state created
    // later.
    if (GUIState* state = GUIStateOrRaise())
        state->keyboardControl = id;
}

int GUIUtility_Internal_GetGUIDepth()
{
    // This asks for the state directly instead of through GUIStateOrRaise, so a caller can query
    // the depth at any time: with no state the answer is a quiet 0.
    GUIState* state = GetGUIStatePtr();
    return state ? state->onGUIDepth : 0;
}

// The pass's native clean-up happens when OnGUI returns; nothing is left to do here.
void GUIUtility_Internal_ExitGUI() {}

MonoBoolean GUIUtility_get_mouseUsed()
{
    // The short circuit keeps the field from being read on a null state, and the result is then
    // false.
    GUIState* state = GUIStateOrRaise();
    return state && state->mouseUsed;
}

void GUIUtility_set_mouseUsed(MonoBoolean used)
{
    // Comparing with 0 turns the managed boolean byte into a real bool, so a byte of 2 is stored
    // as true just as 1 is.
    if (GUIState* state = GUIStateOrRaise())
        state->mouseUsed = used != 0;
}

// The built-in skin; null without one, and the managed side then makes a plain skin.
ScriptingObject* GUIUtility_Internal_GetDefaultSkin(int)
{
    // The int argument is unnamed and unread: index 0 is requested whatever the caller passes. The
    // null test comes first so that a wrapper is only asked for when there is a skin to wrap.
    Object* skin = GetBuiltinGUISkin(0);
    return skin ? Scripting::GetOrCreateManagedWrapper(skin) : nullptr;
}

// Copy and paste stay inside the program: the process's one copy buffer (UTF-8, empty at start).
ScriptingString* GUIUtility_get_systemCopyBuffer()
{
    // The characters are handed over within this one expression, so the pointer from c_str is not
    // kept past the buffer's next change.
    return Scripting::StringToManaged(GetCopyBuffer().c_str());
}

void GUIUtility_set_systemCopyBuffer(ScriptingString* value)
{
    // A null managed string is stored as empty text, so assigning null clears the buffer.
    SetCopyBuffer(value ? Scripting::ManagedStringToStdString(value) : std::string());
}

// Ids that stay the same across passes, for controls that keep state outside the per-pass lists.
int GUIUtility_GetPermanentControlID()
{
    // The id does not come from the GUI state, so this call works without one and never goes
    // through the raising helper.
    return GetPermanentGUIControlID();
}

// --- GUI ---
#define NORVO_GUI_COLOR(Name)                                                                                          \
    void GUI_INTERNAL_get_##Name(ColorRGBAf* value)                                                                    \
    {                                                                                                                  \
        if (GUIState* state = GUIStateOrRaise())                                                                       \
            *value = state->Name;                                                                                      \
    }                                                                                                                  \
    void GUI_INTERNAL_set_##Name(const ColorRGBAf* value)                                                              \
    {                                                                                                                  \
        if (GUIState* state = GUIStateOrRaise())                                                                       \
            state->Name = *value;                                                                                      \
    }

// Each use expands to a getter and a setter. The argument is both the suffix of the function names
// and the name of the GUIState member, so renaming that member means changing the line here and
// the matching rows of kGUICalls. Without a state the getter raises and leaves the caller's colour
// as it was.
NORVO_GUI_COLOR(color)
NORVO_GUI_COLOR(backgroundColor)
NORVO_GUI_COLOR(contentColor)
#undef NORVO_GUI_COLOR

MonoBoolean GUI_get_enabled()
{
    // A missing state reads as disabled.
    GUIState* state = GUIStateOrRaise();
    return state && state->enabled;
}

void GUI_set_enabled(MonoBoolean enabled)
{
    if (GUIState* state = GUIStateOrRaise())
        state->enabled = enabled != 0;
}

MonoBoolean GUI_get_changed()
{
    // The flag is only reported here, not reset; clearing it takes an explicit GUI_set_changed
    // with 0.
    GUIState* state = GUIStateOrRaise();
    return state && state->changed;
}

void GUI_set_changed(MonoBoolean changed)
{
    if (GUIState* state = GUIStateOrRaise())
        state->changed = changed != 0;
}

int GUI_get_depth()
{
    // This is the depth field that GUI_set_depth writes, which is separate from the onGUIDepth
    // reported by GUIUtility_Internal_GetGUIDepth.
    GUIState* state = GUIStateOrRaise();
    return state ? state->depth : 0;
}

void GUI_set_depth(int depth)
{
    if (GUIState* state = GUIStateOrRaise())
        state->depth = depth;
}

// style: the native record of the managed style ("m_Ptr").
void GUI_INTERNAL_CALL_DoLabel(const GUIRect* rect, ScriptingObject* content, void* style)
{
    // The state is tested before the style, so a call that lacks both raises once, for the state.
    GUIState* state = GUIStateOrRaise();
    if (!state)
        return;
    if (!style)
    {
        // The style is dereferenced below, so a null one has to raise and leave here.
        Scripting::RaiseNullException("GetRef");
        return;
    }
    // The content is converted last, once the other checks have passed, so its null warning is
    // logged only for a label that goes on to DoGUILabel. The converted text merely views the
    // managed strings and must not be stored past this call.
    DoGUILabel(*state, *rect, ConvertGUIContent(content), *static_cast<const GUIStyle*>(style));
}

MonoBoolean GUI_INTERNAL_CALL_DoButton(const GUIRect* rect, ScriptingObject* content, void* style)
{
    // The checks and their order are those of GUI_INTERNAL_CALL_DoLabel; both failing paths return
    // false to the managed caller.
    GUIState* state = GUIStateOrRaise();
    if (!state)
        return false;
    if (!style)
    {
        Scripting::RaiseNullException("GetRef");
        return false;
    }
    return DoGUIButton(*state, *rect, ConvertGUIContent(content), *static_cast<const GUIStyle*>(style));
}

// The window's declaration keeps the managed function, skin and style alive until the event ends.
void GUI_INTERNAL_CALL_DoWindow(int id, const GUIRect* clientRect, ScriptingObject* function, ScriptingObject* title,
                                ScriptingObject* style, ScriptingObject* skin, MonoBoolean forceRect, GUIRect* result)
{
    // Without a state the function leaves before any handle is made, and the result rectangle is
    // not written.
    GUIState* state = GUIStateOrRaise();
    if (!state)
        return;
    GUIWindowDeclaration declaration;
    declaration.id = id;
    declaration.rect = *clientRect;
    // The title is copied into the declaration instead of being viewed as a label's text is,
    // because the declaration outlasts this call. With no title object, or no m_Text field on it,
    // the declaration keeps its default title.
    if (title)
        if (char* field = ManagedFieldAddress(title, "m_Text"))
            declaration.title = Scripting::ManagedStringToStdString(*reinterpret_cast<ScriptingString**>(field));
    // Handle 0 stands for no object, here and for the style and skin below. The handles are not
    // freed in this function; they travel with the declaration given to DoWindow.
    declaration.windowFunction = function ? Scripting::NewGCHandle(function) : 0;
    declaration.style = style ? Scripting::NewGCHandle(style) : 0;
    // The slot is the managed style's field that holds its native pointer. That pointer is taken
    // in addition to the handle, and the handle is what keeps the managed owner from being
    // collected while the pointer is in use.
    if (style)
        if (GUIStyle** slot = ManagedPtrSlot<GUIStyle>(style))
            declaration.nativeStyle = *slot;
    declaration.skin = skin ? Scripting::NewGCHandle(skin) : 0;
    declaration.forceRect = forceRect != 0;
    *result = GUIWindowList::DoWindow(*state, declaration);
}

// Named controls: the name goes to the next control id taken in this pass.
void GUI_SetNextControlName(ScriptingString* name)
{
    // The temporary string lives until the end of the full expression, so its c_str pointer is
    // good for the length of the call only. A null name is passed on as an empty one.
    if (GUIState* state = GUIStateOrRaise())
        state->SetNextControlName(name ? Scripting::ManagedStringToStdString(name).c_str() : "");
}

ScriptingString* GUI_GetNameOfFocusedControl()
{
    GUIState* state = GUIStateOrRaise();
    // Without a state the managed caller gets an empty string, not null.
    return Scripting::StringToManaged(state ? state->GetNameOfFocusedControl().c_str() : "");
}

void GUI_FocusControl(ScriptingString* name)
{
    // Here a null name goes on as a null pointer, so FocusControl can tell it from an empty name;
    // GUI_SetNextControlName merges the two.
    if (GUIState* state = GUIStateOrRaise())
        state->FocusControl(name ? Scripting::ManagedStringToStdString(name).c_str() : nullptr);
}

// --- GUILayoutUtility ---
void GUILayoutUtility_Internal_GetWindowRect(int id, GUIRect* result)
{
    // The window list may be absent even when the state exists. That case raises nothing and gives
    // a default rectangle, so the result is written on each path.
    GUIState* state = GUIStateOrRaise();
    *result = state && state->windows ? state->windows->GetWindowRect(id) : GUIRect();
}

void GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow(int id, const GUIRect* rect)
{
    GUIState* state = GUIStateOrRaise();
    // A missing window list makes the move a silent no-op; only a missing state raises.
    if (state && state->windows)
        state->windows->MoveWindow(id, *rect);
}

// Mono finds an internal call by this exact "Namespace.Class::Method" text, so a name must change
// together with its managed declaration. The parameter lists must agree too. The native name need
// not match: Internal_GetWindowRectInto is served by GUILayoutUtility_Internal_GetWindowRect.
const InternalCall kGUICalls[] = {
    {"NorvoEngine.GUIUtility::GetControlID", NORVO_BINDING(GUIUtility_GetControlID)},
    {"NorvoEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2",
     NORVO_BINDING(GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2)},
    {"NorvoEngine.GUIUtility::Internal_GetHotControl", NORVO_BINDING(GUIUtility_Internal_GetHotControl)},
    {"NorvoEngine.GUIUtility::Internal_SetHotControl", NORVO_BINDING(GUIUtility_Internal_SetHotControl)},
    {"NorvoEngine.GUIUtility::get_keyboardControl", NORVO_BINDING(GUIUtility_get_keyboardControl)},
    {"NorvoEngine.GUIUtility::set_keyboardControl", NORVO_BINDING(GUIUtility_set_keyboardControl)},
    {"NorvoEngine.GUIUtility::Internal_GetGUIDepth", NORVO_BINDING(GUIUtility_Internal_GetGUIDepth)},
    {"NorvoEngine.GUIUtility::Internal_ExitGUI", NORVO_BINDING(GUIUtility_Internal_ExitGUI)},
    {"NorvoEngine.GUIUtility::get_mouseUsed", NORVO_BINDING(GUIUtility_get_mouseUsed)},
    {"NorvoEngine.GUIUtility::set_mouseUsed", NORVO_BINDING(GUIUtility_set_mouseUsed)},
    {"NorvoEngine.GUIUtility::Internal_GetDefaultSkin", NORVO_BINDING(GUIUtility_Internal_GetDefaultSkin)},
    {"NorvoEngine.GUIUtility::GetPermanentControlID", NORVO_BINDING(GUIUtility_GetPermanentControlID)},
    {"NorvoEngine.GUIUtility::get_systemCopyBuffer", NORVO_BINDING(GUIUtility_get_systemCopyBuffer)},
    {"NorvoEngine.GUIUtility::set_systemCopyBuffer", NORVO_BINDING(GUIUtility_set_systemCopyBuffer)},
    {"NorvoEngine.GUI::INTERNAL_get_color", NORVO_BINDING(GUI_INTERNAL_get_color)},
    {"NorvoEngine.GUI::INTERNAL_set_color", NORVO_BINDING(GUI_INTERNAL_set_color)},
    {"NorvoEngine.GUI::INTERNAL_get_backgroundColor", NORVO_BINDING(GUI_INTERNAL_get_backgroundColor)},
    {"NorvoEngine.GUI::INTERNAL_set_backgroundColor", NORVO_BINDING(GUI_INTERNAL_set_backgroundColor)},
    {"NorvoEngine.GUI::INTERNAL_get_contentColor", NORVO_BINDING(GUI_INTERNAL_get_contentColor)},
    {"NorvoEngine.GUI::INTERNAL_set_contentColor", NORVO_BINDING(GUI_INTERNAL_set_contentColor)},
    {"NorvoEngine.GUI::get_enabled", NORVO_BINDING(GUI_get_enabled)},
    {"NorvoEngine.GUI::set_enabled", NORVO_BINDING(GUI_set_enabled)},
    {"NorvoEngine.GUI::get_changed", NORVO_BINDING(GUI_get_changed)},
    {"NorvoEngine.GUI::set_changed", NORVO_BINDING(GUI_set_changed)},
    {"NorvoEngine.GUI::get_depth", NORVO_BINDING(GUI_get_depth)},
    {"NorvoEngine.GUI::set_depth", NORVO_BINDING(GUI_set_depth)},
    {"NorvoEngine.GUI::INTERNAL_CALL_DoLabel", NORVO_BINDING(GUI_INTERNAL_CALL_DoLabel)},
    {"NorvoEngine.GUI::INTERNAL_CALL_DoButton", NORVO_BINDING(GUI_INTERNAL_CALL_DoButton)},
    {"NorvoEngine.GUI::SetNextControlName", NORVO_BINDING(GUI_SetNextControlName)},
    {"NorvoEngine.GUI::GetNameOfFocusedControl", NORVO_BINDING(GUI_GetNameOfFocusedControl)},
    {"NorvoEngine.GUI::FocusControl", NORVO_BINDING(GUI_FocusControl)},
    {"NorvoEngine.GUI::INTERNAL_CALL_DoWindow", NORVO_BINDING(GUI_INTERNAL_CALL_DoWindow)},
    {"NorvoEngine.GUILayoutUtility::Internal_GetWindowRectInto",
     NORVO_BINDING(GUILayoutUtility_Internal_GetWindowRect)},
    {"NorvoEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow",
     NORVO_BINDING(GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow)},
};
} // namespace

// This has to run before managed code first uses one of these calls, since Mono cannot resolve an
// internal call that has not been registered.
void RegisterGUIBindings()
{
    RegisterInternalCalls(kGUICalls);
}
