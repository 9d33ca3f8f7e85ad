#pragma once
// The GUI windows declared by scripts, kept from event to event: stacking order, focus, one modal window,
// the event routing to the window under the mouse or with focus, and the calls of the window functions
// (through the scripting hooks) inside a clip of the window's rect. Owned by the GUI state during a
// dispatch and by the manager's saved focus state in between. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/IMGUI/GUIControlIDList.h"
#include "Runtime/IMGUI/GUIRect.h"

class GUIState;
class GUIStyle;

struct GUIWindowRecord
{
    int id = 0;
    GUIScriptState scriptState; // control ids of the window function
    GUIRect rect;
    int order = -1;
    std::string title; // UTF-8
    int imageInstanceID = 0;
    bool used = false;
    bool moved = false;
    bool forceRect = false;
    // Handles that keep the managed window function, skin and style alive; released after every
    // non-layout event (0: none).
    uint32_t windowFunction = 0;
    uint32_t skin = 0;
    uint32_t style = 0;
    const GUIStyle* nativeStyle = nullptr; // the record of the managed style `style` keeps alive
    ColorRGBAf color;
    ColorRGBAf backgroundColor;
    ColorRGBAf contentColor;
    bool enabled = true;
    Matrix4x4f matrix;
};

// What a script declares for a window in one event; the handles pass to the record.
struct GUIWindowDeclaration
{
    int id = 0;
    GUIRect rect;
    std::string title;
    int imageInstanceID = 0;
    uint32_t windowFunction = 0;
    uint32_t skin = 0;
    uint32_t style = 0;
    const GUIStyle* nativeStyle = nullptr;
    bool forceRect = false;
    bool modal = false;
};

class GUIWindowList
{
  public:
    GUIWindowList() = default;
    ~GUIWindowList();
    GUIWindowList(const GUIWindowList&) = delete;
    GUIWindowList& operator=(const GUIWindowList&) = delete;

    // Declares (or re-declares) a window and answers its rect; creates the state's list on first use.
    static GUIRect DoWindow(GUIState& state, GUIWindowDeclaration declaration);
    static void BeginWindows(GUIState& state, bool clipReset, bool ignoreModal);
    static void EndWindows(GUIState& state, bool ignoreModal);
    static void RepaintModal(GUIState& state);
    // Inside a window function: a press in dragRect (window space) starts dragging the window, the drag
    // moves it (kept once against the rect the script passes next), the release ends it.
    static void DragWindow(GUIState& state, const GUIRect& dragRect);

    void BringWindowToFront(int id);
    void BringWindowToBack(int id);
    void FocusWindow(int id);
    // The window's rect; a zero rect for an unknown id.
    GUIRect GetWindowRect(int id) const;
    void MoveWindow(int id, const GUIRect& rect);
    // The union of every window's rect (the modal one too); a zero rect without windows.
    GUIRect GetWindowsBounds() const;
    // The window with the keyboard focus (ordinary or modal), or null.
    GUIWindowRecord* FindFocusedWindow();
    GUIWindowRecord* FindWindow(int id);
    void ReleaseHandles();

    bool HasModalWindow() const { return m_ModalWindow != nullptr; }
    GUIWindowRecord* GetCurrentWindow() const { return m_CurrentWindow; }
    int GetFocusedWindowID() const { return m_FocusedWindowID; }
    // Front-most first.
    const std::vector<GUIWindowRecord*>& GetWindows() const { return m_Windows; }

  private:
    void SortWindows();
    GUIWindowRecord* FindWindowUnderMouse(GUIState& state);
    void CallWindow(GUIState& state, GUIWindowRecord& window);
    void DrawWindowBackground(GUIState& state, const GUIWindowRecord& window) const;
    void DeleteWindow(GUIWindowRecord* window);

    std::vector<GUIWindowRecord*> m_Windows;
    int m_FocusedWindowID = -1;
    bool m_NeedsSort = false;
    GUIWindowRecord* m_CurrentWindow = nullptr;
    GUIWindowRecord* m_ModalWindow = nullptr;
};
