// Internal calls of the immediate-mode GUI beyond labels and buttons: tooltips, toggles, the drawing
// materials, the window list's operations, the built-in skins, the text-field input flag and the
// cursor's flash speed. All act on the one GUI state, on the main thread.
#include <string>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/GUIContentConversion.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Shading/Material.h"

namespace
{
// Gives the GUI state, or raises the managed null exception and returns null. Callers still test
// the result, so none of them depends on the raise to leave the native function.
GUIState* StateOrRaise()
{
    GUIState* state = GetGUIStatePtr();
    if (!state)
        Scripting::RaiseNullException("GetRef");
    return state;
}

// Null and empty tooltips both become a managed null, so a script cannot tell an unset tooltip
// from an empty one. The length is passed along, so the text is not measured by looking for a
// terminator.
ScriptingString* TooltipString(const UTF16String* tooltip)
{
    if (!tooltip || tooltip->IsEmpty())
        return nullptr;
    return mono_string_new_utf16(mono_domain_get(), tooltip->GetText(), tooltip->GetLength());
}

// --- tooltips ---
ScriptingString* GUI_Internal_GetTooltip()
{
    GUIState* state = StateOrRaise();
    return state ? TooltipString(state->GetTooltip()) : nullptr;
}

ScriptingString* GUI_Internal_GetMouseTooltip()
{
    GUIState* state = StateOrRaise();
    // Reads the mouse tooltip field directly, while the general getter above leaves the choice of
    // tooltip to the state.
    return state ? TooltipString(&state->mouseTooltip) : nullptr;
}

void GUI_Internal_SetTooltip(ScriptingString* text)
{
    GUIState* state = StateOrRaise();
    if (!state)
        return;
    // The characters are read in place from the managed string rather than copied first. A null
    // string becomes a null pointer with length 0, and both setters receive that pair.
    const uint16_t* chars = text ? reinterpret_cast<const uint16_t*>(mono_string_chars(text)) : nullptr;
    const int length = text ? mono_string_length(text) : 0;
    // One script call writes the same text to the mouse and the keyboard tooltip, so both must be
    // set here to stay in step.
    state->SetMouseTooltip(chars, length);
    state->SetKeyboardTooltip(chars, length);
}

// --- toggle ---
MonoBoolean GUI_INTERNAL_CALL_DoToggle(const GUIRect* rect, int controlID, MonoBoolean value, ScriptingObject* content,
                                       void* style)
{
    GUIState* state = StateOrRaise();
    // Each early exit hands back the value that came in, so a toggle that could not be drawn keeps
    // its setting instead of appearing switched off.
    if (!state)
        return value;
    // The style arrives as a bare native pointer, not as a managed object, and is dereferenced
    // below; a null one has to be stopped here.
    if (!style)
    {
        Scripting::RaiseNullException("GetRef");
        return value;
    }
    return DoGUIToggle(*state, *rect, controlID, value != 0, ConvertGUIContent(content),
                       *static_cast<const GUIStyle*>(style));
}

// --- drawing resources ---
void GUI_InitializeGUIClipTexture()
{
    InitializeGUIClipTexture();
}

ScriptingObject* GUI_get_blendMaterial()
{
    return Scripting::GetOrCreateManagedWrapper(GetGUIClipMaterial());
}

ScriptingObject* GUI_get_blitMaterial()
{
    return Scripting::GetOrCreateManagedWrapper(GetGUIBlitMaterial());
}

// Page movements in scrollbars are always on in the player.
MonoBoolean GUI_get_usePageScrollbars()
{
    return 1;
}

// The player has no editor windows to repaint.
void GUI_InternalRepaintEditorWindow() {}

// --- windows ---
void GUI_INTERNAL_CALL_DoModalWindow(int id, const GUIRect* clientRect, ScriptingObject* function,
                                     ScriptingObject* title, ScriptingObject* style, ScriptingObject* skin,
                                     GUIRect* result)
{
    // Fetched before any GC handle is made, so leaving early abandons no handle. In that case the
    // result rectangle is left unwritten.
    GUIState* state = StateOrRaise();
    if (!state)
        return;
    GUIWindowDeclaration declaration;
    declaration.id = id;
    declaration.rect = *clientRect;
    // The title is a content object, of which only the text field is read. With no title object or
    // no such field, the declaration keeps its default title.
    if (title)
        if (char* field = ManagedFieldAddress(title, "m_Text"))
            declaration.title = Scripting::ManagedStringToStdString(*reinterpret_cast<ScriptingString**>(field));
    // GC handles keep the callback, style and skin reachable after this call returns, which raw
    // object pointers would not do; 0 stands for none. The handles travel in the declaration and
    // are not freed in this function.
    declaration.windowFunction = function ? Scripting::NewGCHandle(function) : 0;
    declaration.style = style ? Scripting::NewGCHandle(style) : 0;
    // The style is passed twice: as a handle to the managed object and as the native pointer read
    // from that object's slot. Without a slot, nativeStyle keeps its default.
    if (style)
        if (GUIStyle** slot = ManagedPtrSlot<GUIStyle>(style))
            declaration.nativeStyle = *slot;
    declaration.skin = skin ? Scripting::NewGCHandle(skin) : 0;
    declaration.forceRect = true;
    declaration.modal = true;
    *result = GUIWindowList::DoWindow(*state, declaration);
}

void GUI_INTERNAL_CALL_DragWindow(const GUIRect* rect)
{
    if (GUIState* state = StateOrRaise())
        GUIWindowList::DragWindow(*state, *rect);
}

// Tells two absences apart: a missing GUI state raises, while a state that has no window list yet
// gives a quiet null. The front, back and focus calls then do nothing.
GUIWindowList* WindowsOrNull()
{
    GUIState* state = StateOrRaise();
    return state ? state->windows : nullptr;
}

void GUI_BringWindowToFront(int id)
{
    if (GUIWindowList* windows = WindowsOrNull())
        windows->BringWindowToFront(id);
}

void GUI_BringWindowToBack(int id)
{
    if (GUIWindowList* windows = WindowsOrNull())
        windows->BringWindowToBack(id);
}

void GUI_FocusWindow(int id)
{
    if (GUIWindowList* windows = WindowsOrNull())
        windows->FocusWindow(id);
}

void GUI_UnfocusWindow()
{
    // -1 is passed as the id that means no window, so clearing the focus takes the same path and
    // the same null checks as setting it.
    GUI_FocusWindow(-1);
}

void GUI_Internal_BeginWindows()
{
    // BeginWindows and EndWindows are static and take the state itself, so unlike the calls that
    // go through WindowsOrNull they run even while the state has no window list.
    if (GUIState* state = StateOrRaise())
        GUIWindowList::BeginWindows(*state, false, true);
}

void GUI_Internal_EndWindows()
{
    if (GUIState* state = StateOrRaise())
        GUIWindowList::EndWindows(*state, true);
}

void GUILayoutUtility_Internal_GetWindowsBounds(GUIRect* result)
{
    // The result is written on every path that returns from here: without a window list the script
    // reads a default rectangle rather than stale memory.
    GUIWindowList* windows = WindowsOrNull();
    *result = windows ? windows->GetWindowsBounds() : GUIRect();
}

// --- GUIUtility ---
// Undo names belong to the editor; the player keeps none.
void GUIUtility_UpdateUndoName() {}

void GUIUtility_set_windowsConsumedEvent(MonoBoolean consumed)
{
    // The flag is kept by the GUI manager, not by the GUI state, so no state is needed; without a
    // manager the call is dropped silently.
    if (GUIManager* manager = GetGUIManager())
        manager->SetWindowsUsedFlag(consumed != 0);
}

ScriptingObject* GUIUtility_Internal_GetBuiltinSkin(int index)
{
    Object* skin = GetBuiltinGUISkin(index);
    // An index for which there is no skin comes back as null, without an exception.
    return skin ? Scripting::GetOrCreateManagedWrapper(skin) : nullptr;
}

MonoBoolean GUIUtility_get_hasModalWindow()
{
    // Asks for the state directly instead of through StateOrRaise: this is a plain question, and
    // having no state or no window list simply means false.
    GUIState* state = GetGUIStatePtr();
    return state && state->windows && state->windows->HasModalWindow();
}

MonoBoolean GUIUtility_get_textFieldInput()
{
    // Without an input manager the getter answers false and the setter below is ignored; neither
    // raises.
    InputManager* input = GetInputManagerPtr();
    return input && input->GetTextFieldInput();
}

void GUIUtility_set_textFieldInput(MonoBoolean on)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(on != 0);
}

// --- GUISettings ---
float GUISettings_Internal_GetCursorFlashSpeed()
{
    return 2.0f;
}

// Each row ties a managed method's full name to its native function. The functions have internal
// linkage, so a new one needs a row here to be callable from scripts, and a changed signature must
// be matched by the managed declaration.
const InternalCall kGUIWindowCalls[] = {
    {"NorvoEngine.GUI::Internal_GetTooltip", NORVO_BINDING(GUI_Internal_GetTooltip)},
    {"NorvoEngine.GUI::Internal_GetMouseTooltip", NORVO_BINDING(GUI_Internal_GetMouseTooltip)},
    {"NorvoEngine.GUI::Internal_SetTooltip", NORVO_BINDING(GUI_Internal_SetTooltip)},
    {"NorvoEngine.GUI::INTERNAL_CALL_DoToggle", NORVO_BINDING(GUI_INTERNAL_CALL_DoToggle)},
    {"NorvoEngine.GUI::InitializeGUIClipTexture", NORVO_BINDING(GUI_InitializeGUIClipTexture)},
    {"NorvoEngine.GUI::get_blendMaterial", NORVO_BINDING(GUI_get_blendMaterial)},
    {"NorvoEngine.GUI::get_blitMaterial", NORVO_BINDING(GUI_get_blitMaterial)},
    {"NorvoEngine.GUI::get_usePageScrollbars", NORVO_BINDING(GUI_get_usePageScrollbars)},
    {"NorvoEngine.GUI::InternalRepaintEditorWindow", NORVO_BINDING(GUI_InternalRepaintEditorWindow)},
    {"NorvoEngine.GUI::INTERNAL_CALL_DoModalWindow", NORVO_BINDING(GUI_INTERNAL_CALL_DoModalWindow)},
    {"NorvoEngine.GUI::INTERNAL_CALL_DragWindow", NORVO_BINDING(GUI_INTERNAL_CALL_DragWindow)},
    {"NorvoEngine.GUI::BringWindowToFront", NORVO_BINDING(GUI_BringWindowToFront)},
    {"NorvoEngine.GUI::BringWindowToBack", NORVO_BINDING(GUI_BringWindowToBack)},
    {"NorvoEngine.GUI::FocusWindow", NORVO_BINDING(GUI_FocusWindow)},
    {"NorvoEngine.GUI::UnfocusWindow", NORVO_BINDING(GUI_UnfocusWindow)},
    {"NorvoEngine.GUI::Internal_BeginWindows", NORVO_BINDING(GUI_Internal_BeginWindows)},
    {"NorvoEngine.GUI::Internal_EndWindows", NORVO_BINDING(GUI_Internal_EndWindows)},
    {"NorvoEngine.GUILayoutUtility::Internal_GetWindowsBounds",
     NORVO_BINDING(GUILayoutUtility_Internal_GetWindowsBounds)},
    {"NorvoEngine.GUIUtility::UpdateUndoName", NORVO_BINDING(GUIUtility_UpdateUndoName)},
    {"NorvoEngine.GUIUtility::set_windowsConsumedEvent", NORVO_BINDING(GUIUtility_set_windowsConsumedEvent)},
    {"NorvoEngine.GUIUtility::Internal_GetBuiltinSkin", NORVO_BINDING(GUIUtility_Internal_GetBuiltinSkin)},
    {"NorvoEngine.GUIUtility::get_hasModalWindow", NORVO_BINDING(GUIUtility_get_hasModalWindow)},
    {"NorvoEngine.GUIUtility::get_textFieldInput", NORVO_BINDING(GUIUtility_get_textFieldInput)},
    {"NorvoEngine.GUIUtility::set_textFieldInput", NORVO_BINDING(GUIUtility_set_textFieldInput)},
    {"NorvoEngine.GUISettings::Internal_GetCursorFlashSpeed", NORVO_BINDING(GUISettings_Internal_GetCursorFlashSpeed)},
};
} // namespace

void RegisterGUIWindowBindings()
{
    RegisterInternalCalls(kGUIWindowCalls);
}
