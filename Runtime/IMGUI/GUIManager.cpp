/*
 * Sends queued input and repaints through DispatchEvent, the path by which an event reaches the
 * registered behaviours. A dispatch moves keyboard focus, windows and named controls into the
 * shared GUIState, calls behaviours without layout directly, and runs a Layout pass over the
 * others to learn their depths. It then sorts those, sends them the event itself and moves the
 * focus state back out. The current event's final type is copied to the caller's event, which is
 * how DispatchQueuedInput learns what to remove from the queue. Calls may unregister behaviours,
 * so registration is checked again along the way.
 */
#include "Runtime/IMGUI/GUIManager.h"

#include <algorithm>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/UserAuthorizationManager.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/IMGUI/GUIEventTypes.h"
#include "Runtime/IMGUI/GUIScriptingHooks.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"

namespace
{
GUIManager* s_Manager = nullptr;
// Far outside any ordinary rect, so that controls do not find the mouse over them while the cursor
// is locked.
const float kLockedCursorPosition = -10000.0f;
const uint16_t kTabCharacter = 9;
const uint16_t kBackTabCharacter = 25;
const int kShiftModifier = 1;

bool CallDoGUI(MonoBehaviour* behaviour, int layoutMode)
{
    const GUIScriptingHooks& hooks = GetGUIScriptingHooks();
    // Without a hook the answer is false, which the dispatch reads as an event nobody used.
    return hooks.doGUI ? hooks.doGUI(behaviour, layoutMode, 0) : false;
}

// The collected behaviours of a dispatch may be destroyed by an earlier call of the same dispatch (they
// leave the registration list then); the dialog is never registered.
bool CallIfStillThere(const GUIManager& manager, MonoBehaviour* dialog, MonoBehaviour* behaviour, int layoutMode)
{
    if (behaviour != dialog && !manager.IsRegistered(behaviour))
        return false;
    return CallDoGUI(behaviour, layoutMode);
}
} // namespace

void GUIManager::Create()
{
    if (s_Manager)
        return;
    s_Manager = NORVO_NEW(GUIManager, kMemDefault);
    GUIState::Create();
}

void GUIManager::Destroy()
{
    GUIState::Destroy();
    NORVO_DELETE(s_Manager, kMemDefault);
    s_Manager = nullptr;
}

GUIManager* GetGUIManager()
{
    return s_Manager;
}

GUIManager::~GUIManager()
{
    NORVO_DELETE(m_Windows, kMemDefault);
    NORVO_DELETE(m_NamedControls, kMemDefault);
}

void GUIManager::AddBehaviour(MonoBehaviour* behaviour)
{
    RemoveBehaviour(behaviour);
    m_Behaviours.push_back(behaviour);
}

void GUIManager::RemoveBehaviour(MonoBehaviour* behaviour)
{
    m_Behaviours.erase(std::remove(m_Behaviours.begin(), m_Behaviours.end(), behaviour), m_Behaviours.end());
}

bool GUIManager::IsRegistered(const MonoBehaviour* behaviour) const
{
    return std::find(m_Behaviours.begin(), m_Behaviours.end(), behaviour) != m_Behaviours.end();
}

void GUIManager::RecordInputEventTime(const InputEvent& event)
{
    if (event.type == kGUIMouseDown || event.type == kGUIMouseUp || event.type == kGUIKeyDown)
        if (TimeManager* time = GetTimeManagerPtr())
            m_LastInputEventTime = static_cast<float>(time->GetRealtimeSinceStartup());
}

void GUIManager::DispatchQueuedInput()
{
    GUIEventQueue& queue = GetGUIEventQueue();
    // Taken even when the newest event is a mouse move, which is not dispatched below: Repaint
    // builds its event from this one and so gets the latest mouse position.
    if (queue.Count() > 0)
        m_LatestInput = queue.Get(queue.Count() - 1);
    std::vector<int> used;
    for (int i = 0; i < queue.Count(); ++i)
    {
        // The dispatch works on a copy, so an event that no control used stays in the queue
        // unchanged.
        InputEvent scratch(queue.Get(i));
        if (scratch.type == kGUIMouseMove)
            continue;
        RecordInputEventTime(scratch);
        DispatchEvent(scratch, true);
        if (scratch.type == kGUIUsed)
            used.push_back(i);
    }
    // Goes from the back so that the remaining indices stay valid: with 1 and 3 used, erasing 1
    // first would move the event at 3 to 2. The test before the decrement also ends the unsigned
    // loop at 0 and copes with an empty list.
    for (size_t i = used.size(); i-- > 0;)
        queue.Erase(used[i]);
}

void GUIManager::Repaint()
{
    InputEvent repaint(m_LatestInput);
    repaint.type = kGUIRepaint;
    DispatchEvent(repaint, false);
}

void GUIManager::MoveFocusIntoState()
{
    GUIState& state = GetGUIState();
    state.keyboardControl = m_KeyboardControl;
    state.showKeyboardFocus = m_ShowKeyboardFocus;
    // Ownership moves with the pointer. A different list still held by the state is deleted, and
    // the manager's pointer is nulled afterwards so that only one side ever frees the list.
    if (state.windows != m_Windows)
        NORVO_DELETE(state.windows, kMemDefault);
    state.windows = m_Windows;
    m_Windows = nullptr;
    if (state.namedControls != m_NamedControls)
        NORVO_DELETE(state.namedControls, kMemDefault);
    state.namedControls = m_NamedControls;
    m_NamedControls = nullptr;
}

void GUIManager::MoveFocusOutOfState()
{
    GUIState& state = GetGUIState();
    m_KeyboardControl = state.keyboardControl;
    m_ShowKeyboardFocus = state.showKeyboardFocus;
    m_Windows = state.windows;
    state.windows = nullptr;
    m_NamedControls = state.namedControls;
    state.namedControls = nullptr;
    // The window list lives on until the next dispatch, but its handles are released at the end of
    // each one.
    if (m_Windows)
        m_Windows->ReleaseHandles();
}

void GUIManager::DispatchEvent(InputEvent& callerEvent, bool inputOrder)
{
    GUIState& state = GetGUIState();
    state.SetEvent(callerEvent);
    InputEvent& event = state.GetCurrentEvent();
    MoveFocusIntoState();

    MonoBehaviour* dialog = GetUserAuthorizationManager().GetAuthorizationDialog();
    // The focus state has already been moved in, so this early exit must move it out too.
    // Otherwise m_Windows would stay null and the next MoveFocusIntoState would delete the window
    // list.
    if (m_Behaviours.empty() && !dialog)
    {
        m_MouseUsed = false;
        MoveFocusOutOfState();
        callerEvent.type = event.type;
        return;
    }

    if (ScreenManager* screen = GetScreenManagerPtr())
        if (screen->GetLockCursor())
            event.mousePosition = Vector2f(kLockedCursorPosition, kLockedCursorPosition);

    // Read before any behaviour is called, because the layout pass overwrites the event type and
    // restores it from here.
    const int savedType = event.type;
    int tabDirection = 0;
    if (savedType == kGUIKeyDown && (event.character == kTabCharacter || event.character == kBackTabCharacter))
        tabDirection = (event.modifiers & kShiftModifier) ? -1 : 1;
    const GUIScriptingHooks& hooks = GetGUIScriptingHooks();
    bool used = false;
    m_LayoutBehaviours.clear();
    if (dialog)
        m_LayoutBehaviours.push_back(dialog);
    else
    {
        // A snapshot: behaviours added by the calls wait for the next dispatch, removed ones are skipped.
        m_Walk.assign(m_Behaviours.begin(), m_Behaviours.end());
        bool calledAny = false;
        for (MonoBehaviour* behaviour : m_Walk)
        {
            if (!IsRegistered(behaviour))
                continue;
            if (hooks.usesGUILayout && hooks.usesGUILayout(behaviour))
                m_LayoutBehaviours.push_back(behaviour);
            else if (!(calledAny && used))
            {
                // Once a call has used the event, the remaining behaviours without layout are
                // skipped, while those with layout are still collected.
                used = CallDoGUI(behaviour, 0);
                calledAny = true;
            }
        }
    }

    // Read once before the layout pass, so that the window calls below agree with each other even
    // if a behaviour opens or closes a modal window meanwhile.
    const bool modal = state.windows && state.windows->HasModalWindow();
    m_DispatchList.Clear();
    if (!m_LayoutBehaviours.empty())
    {
        event.type = kGUILayout;
        GUIWindowList::BeginWindows(state, true, !modal);
        for (MonoBehaviour* behaviour : m_LayoutBehaviours)
        {
            if (behaviour != dialog && !IsRegistered(behaviour))
                continue;
            CallDoGUI(behaviour, 1);
            // The depth is read straight after the call, so the record carries the value in force
            // when this behaviour returned.
            m_DispatchList.Append(state.depth, behaviour);
        }
        state.clipStack.Begin(event);
        GUIWindowList::EndWindows(state, !modal);
        state.clipStack.End(event);
        m_DispatchList.SortByDepth();
        event.type = savedType;
    }

    if (inputOrder)
    {
        state.mouseUsed = m_MouseUsed;
        // An event already used by a behaviour without layout does not reach the sorted ones,
        // although they have had their layout pass.
        if (!m_DispatchList.IsEmpty() && !used)
        {
            bool windowsDone = false;
            for (GUIDispatchRecord* record = m_DispatchList.GetFirst(); record; record = record->next)
            {
                // The windows are opened around one record: the first with a depth above 0, or the
                // last if there is none. Depths -1, 0, 2 wrap the record at 2, and depths -1, 0
                // wrap the one at 0. With a modal window it is the first record, ahead of all
                // other behaviours.
                bool wrap = !windowsDone && (modal || record->depth > 0 || !record->next);
                if (wrap)
                {
                    GUIWindowList::BeginWindows(state, true, !modal);
                    windowsDone = true;
                }
                used = CallIfStillThere(*this, dialog, record->behaviour, 1);
                if (wrap)
                    GUIWindowList::EndWindows(state, !modal);
                if (used)
                    break;
            }
        }
        // A press that no behaviour used takes the keyboard focus away from whichever control had
        // it.
        if (savedType == kGUIMouseDown && !used)
            state.keyboardControl = 0;
        if (savedType == kGUIMouseDown || savedType == kGUIMouseUp)
            state.mouseUsed = state.mouseUsed || used;
    }
    else
    {
        state.mouseUsed = false;
        m_MouseUsed = false;
        GUIWindowList::BeginWindows(state, true, !modal);
        bool windowsPainted = false;
        // Walks from the highest depth down, so lower depths paint later and on top. The windows
        // come before the first following record with a depth below 1: depths -1, 0, 2 paint as 2,
        // windows, 0, -1. If no such record follows, they come after the last one painted.
        for (GUIDispatchRecord* record = m_DispatchList.GetLast(); record; record = record->previous)
        {
            CallIfStillThere(*this, dialog, record->behaviour, 1);
            bool nextBelowOne = record->previous && record->previous->depth < 1;
            if (!windowsPainted && (nextBelowOne || !record->previous))
            {
                state.clipStack.Begin(event);
                GUIWindowList::EndWindows(state, !modal);
                state.clipStack.End(event);
                windowsPainted = true;
            }
        }
        // Painted after the behaviours and the ordinary windows, so the modal window lies on top.
        if (modal)
        {
            state.clipStack.Begin(event);
            GUIWindowList::RepaintModal(state);
            state.clipStack.End(event);
        }
    }

    // Tab moves the focus only if no control used the key. This must come before
    // MoveFocusOutOfState, which saves the keyboard control for the next dispatch.
    if (tabDirection != 0 && event.type != kGUIUsed && !m_DispatchList.IsEmpty())
        CycleTabFocus(state, tabDirection, dialog);

    MoveFocusOutOfState();
    m_MouseUsed = state.mouseUsed;
    callerEvent.type = event.type;
}

// The focused window's controls alone when a window has the keyboard focus, else every behaviour's. A
// behaviour the event's own calls destroyed keeps its record but not its script state: it is skipped.
void GUIManager::CycleTabFocus(GUIState& state, int direction, MonoBehaviour* dialog)
{
    m_TabLists.clear();
    GUIWindowRecord* focused = state.windows ? state.windows->FindFocusedWindow() : nullptr;
    if (focused)
        m_TabLists.push_back(&focused->scriptState);
    else
    {
        const GUIScriptingHooks& hooks = GetGUIScriptingHooks();
        for (GUIDispatchRecord* record = m_DispatchList.GetFirst(); record; record = record->next)
        {
            if (record->behaviour != dialog && !IsRegistered(record->behaviour))
                continue;
            m_TabLists.push_back(hooks.getScriptState ? hooks.getScriptState(record->behaviour) : nullptr);
        }
    }
    // The flag is true for a plain Tab and false with shift. The lists are in ascending depth
    // order, or just the focused window's.
    state.CycleKeyboardControl(m_TabLists, direction > 0);
}
