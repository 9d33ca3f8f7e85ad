#pragma once
// The one state record that every immediate-mode GUI operation reads and writes while an OnGUI call runs:
// the current event, hot and keyboard controls, colours, the enabled and changed flags, depth, control
// ids and the clip stack. Created with the GUI manager, destroyed at engine cleanup. Main thread only.
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/IMGUI/GUIRect.h"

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

    int keyboardControl = 0;
    GUIWindowList* windows = nullptr; // owned during a dispatch; see GUIManager
    ColorRGBAf color;
    ColorRGBAf backgroundColor;
    ColorRGBAf contentColor;
    bool enabled = true;
    bool changed = false;
    int depth = 0;
    bool showKeyboardFocus = true;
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
