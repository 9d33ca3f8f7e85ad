#pragma once
// The native heart of the immediate-mode GUI: the behaviours whose script has an OnGUI method, and the
// dispatch of each GUI event to them (a layout pass first, then the event, front to back for input and
// back to front for painting) with the windows slotted in. While a user authorization request is
// pending, every event goes to the authorization dialog alone. One per process, from engine start-up to
// cleanup; main thread only.
//
//   GUIManager::Create();                       // engine start-up, creates the GUI state too
//   GetGUIManager()->AddBehaviour(behaviour);   // a behaviour with OnGUI joins its managers
//   GetGUIManager()->DispatchQueuedInput();     // once per frame, after the fixed-step loop
//   GetGUIManager()->Repaint();                 // once per rendered frame, after every camera
#include <vector>

#include "Runtime/IMGUI/GUIDispatchList.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Player/Utility/InputEvent.h"

class MonoBehaviour;
class GUIWindowList;

class GUIManager
{
  public:
    GUIManager() = default;
    ~GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    static void Create();
    static void Destroy();

    // Appends the behaviour (moving it to the end when it is registered already). It removes itself
    // when it leaves its managers, and must before it is destroyed.
    void AddBehaviour(MonoBehaviour* behaviour);
    void RemoveBehaviour(MonoBehaviour* behaviour);
    bool IsRegistered(const MonoBehaviour* behaviour) const;

    void DispatchQueuedInput();
    void Repaint();
    // On return `event` carries the final type of the current event (Used when a control consumed it).
    void DispatchEvent(InputEvent& event, bool inputOrder);

    // Real time of the last dispatched MouseDown, MouseUp or KeyDown.
    void RecordInputEventTime(const InputEvent& event);
    float GetLastInputEventTime() const { return m_LastInputEventTime; }
    bool GetMouseUsed() const { return m_MouseUsed; }
    void SetWindowsUsedFlag(bool used) { m_WindowsUsedFlag = used; }

  private:
    void MoveFocusIntoState();
    void MoveFocusOutOfState();
    void CycleTabFocus(GUIState& state, int direction, MonoBehaviour* dialog);

    std::vector<MonoBehaviour*> m_Behaviours; // registration order
    GUIDispatchList m_DispatchList;           // rebuilt by every dispatch
    // Working lists of a dispatch, kept for their capacity.
    std::vector<MonoBehaviour*> m_LayoutBehaviours;
    std::vector<MonoBehaviour*> m_Walk;
    std::vector<GUIScriptState*> m_TabLists;
    bool m_MouseUsed = false;
    bool m_WindowsUsedFlag = false;
    float m_LastInputEventTime = 0.0f;
    InputEvent m_LatestInput;
    // The focus state saved between dispatches.
    int m_KeyboardControl = 0;
    bool m_ShowKeyboardFocus = true;
    GUIWindowList* m_Windows = nullptr;          // owned
    GUINamedControls* m_NamedControls = nullptr; // owned
};

// Null before GUIManager::Create and after GUIManager::Destroy.
GUIManager* GetGUIManager();
