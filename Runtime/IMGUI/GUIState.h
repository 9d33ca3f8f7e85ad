#pragma once
// The one state record that every immediate-mode GUI operation reads and writes while an OnGUI call runs:
// the current event, hot and keyboard controls, colours, the enabled and changed flags, depth, control
// ids and the clip stack. Created with the GUI manager, destroyed at engine cleanup. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/IMGUI/GUIRect.h"
#include "Runtime/IMGUI/UTF16String.h"

struct InputEvent;
struct GUIScriptState;
class GUIWindowList;

// Shared by every pass and never reset, so ids keep increasing over the program's life.
struct GUIControlCounters
{
    int nextControlID = 1;
    int hotControl = 0;
    bool windowFocused = true; // the window whose function runs (or the background) has focus
};
GUIControlCounters& GetGUIControlCounters();
// An id no control-id list hands out: the next one, taken for good.
int GetPermanentGUIControlID();

// A named control: its id and the window whose function named it (-1 outside windows).
struct GUINamedControl
{
    int id = 0;
    int windowID = -1;
};
// Ordered by name, so the first name of an id is found the same way every time.
typedef std::map<std::string, GUINamedControl> GUINamedControls;

class GUIState
{
  public:
    GUIState();
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    static void Create();
    static void Destroy();

    // Per OnGUI call (behaviours and windows).
    void BeginOnGUI(GUIScriptState& scriptState);
    void EndOnGUI();

    // Makes the managed master event current, then copies `event` into the current event.
    void SetEvent(const InputEvent& event);
    // The managed side points the GUI at its master event's record; null goes back to the state's own.
    void SetCurrentEventPointer(InputEvent* event);
    InputEvent& GetCurrentEvent() { return *m_CurrentEvent; }

    // The current event's type as controls see it: filtered by the enabled flag and the top clip.
    int GetEventType() const;
    int GetEventTypeForControl(int controlID) const;

    int GetControlIDNoRect(int hint, int focusType) { return GetControlID(hint, focusType, nullptr); }
    int GetControlIDWithRect(int hint, int focusType, const GUIRect& rect)
    {
        return GetControlID(hint, focusType, &rect);
    }

    // Names: the next control id taken (not a passive one) gets the name.
    void SetNextControlName(const char* name);
    // The first name (in name order) of the keyboard control, "" when it has none.
    std::string GetNameOfFocusedControl() const;
    // Gives the named control the keyboard and focuses its window; an unknown name clears both.
    void FocusControl(const char* name);
    // Moves the keyboard control to the next (or previous) focusable control, wrapping through the
    // other lists; 0 when nothing is focusable.
    void CycleKeyboardControl(const std::vector<GUIScriptState*>& lists, bool forward);

    // Both live until the end of the OnGUI call.
    void SetMouseTooltip(const uint16_t* text, int length) { mouseTooltip = UTF16String::Copy(text, length); }
    void SetKeyboardTooltip(const uint16_t* text, int length) { keyboardTooltip = UTF16String::Copy(text, length); }
    // The mouse tooltip if set, else the keyboard one; null when neither is.
    const UTF16String* GetTooltip() const;

    int keyboardControl = 0;
    GUINamedControls* namedControls = nullptr; // owned during a dispatch, created on first use; see GUIManager
    GUIWindowList* windows = nullptr;          // owned during a dispatch; see GUIManager
    ColorRGBAf color;
    ColorRGBAf backgroundColor;
    ColorRGBAf contentColor;
    bool enabled = true;
    bool changed = false;
    int depth = 0;
    bool showKeyboardFocus = true;
    std::string nextControlName; // empty: none
    UTF16String mouseTooltip;
    UTF16String keyboardTooltip;
    GUIScriptState* currentScriptState = nullptr;
    GUIClipStack clipStack;
    bool mouseUsed = false;
    int onGUIDepth = 0;

  private:
    int GetControlID(int hint, int focusType, const GUIRect* rect);

    InputEvent* m_OwnEvent;
    InputEvent* m_CurrentEvent;
};

// Null before GUIState::Create and after GUIState::Destroy.
GUIState* GetGUIStatePtr();
GUIState& GetGUIState();
