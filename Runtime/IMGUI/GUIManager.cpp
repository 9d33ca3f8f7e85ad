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

namespace
{
GUIManager* s_Manager = nullptr;

bool CallDoGUI(MonoBehaviour* behaviour, int layoutMode)
{
    const GUIScriptingHooks& hooks = GetGUIScriptingHooks();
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
    if (queue.Count() > 0)
        m_LatestInput = queue.Get(queue.Count() - 1);
    std::vector<int> used;
    for (int i = 0; i < queue.Count(); ++i)
    {
        InputEvent scratch(queue.Get(i));
        if (scratch.type == kGUIMouseMove)
            continue;
        RecordInputEventTime(scratch);
        DispatchEvent(scratch, true);
        if (scratch.type == kGUIUsed)
            used.push_back(i);
    }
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
    if (state.windows != m_Windows)
        NORVO_DELETE(state.windows, kMemDefault);
    state.windows = m_Windows;
    m_Windows = nullptr;
}

void GUIManager::MoveFocusOutOfState()
{
    GUIState& state = GetGUIState();
    m_KeyboardControl = state.keyboardControl;
    m_ShowKeyboardFocus = state.showKeyboardFocus;
    m_Windows = state.windows;
    state.windows = nullptr;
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
    if (m_Behaviours.empty() && !dialog)
    {
        m_MouseUsed = false;
        MoveFocusOutOfState();
        callerEvent.type = event.type;
        return;
    }

    const int savedType = event.type;
    const GUIScriptingHooks& hooks = GetGUIScriptingHooks();
    bool used = false;
    m_LayoutBehaviours.clear();
    if (dialog)
        m_LayoutBehaviours.push_back(dialog);
    else
    {
        // A snapshot: behaviours added by the calls wait for the next dispatch, removed ones are skipped.
        std::vector<MonoBehaviour*> walk(m_Behaviours);
        bool calledAny = false;
        for (MonoBehaviour* behaviour : walk)
        {
            if (!IsRegistered(behaviour))
                continue;
            if (hooks.usesGUILayout && hooks.usesGUILayout(behaviour))
                m_LayoutBehaviours.push_back(behaviour);
            else if (!(calledAny && used))
            {
                used = CallDoGUI(behaviour, 0);
                calledAny = true;
            }
        }
    }

    const bool modal = state.windows && state.windows->HasModalWindow();
    m_DispatchList.clear();
    if (!m_LayoutBehaviours.empty())
    {
        event.type = kGUILayout;
        GUIWindowList::BeginWindows(state, true, !modal);
        for (MonoBehaviour* behaviour : m_LayoutBehaviours)
        {
            if (behaviour != dialog && !IsRegistered(behaviour))
                continue;
            CallDoGUI(behaviour, 1);
            m_DispatchList.push_back(DispatchRecord{state.depth, behaviour});
        }
        state.clipStack.Begin(event);
        GUIWindowList::EndWindows(state, !modal);
        state.clipStack.End(event);
        std::stable_sort(m_DispatchList.begin(), m_DispatchList.end(),
                         [](const DispatchRecord& a, const DispatchRecord& b) { return a.depth < b.depth; });
        event.type = savedType;
    }

    if (inputOrder)
    {
        state.mouseUsed = m_MouseUsed;
        if (!m_DispatchList.empty() && !used)
        {
            bool windowsDone = false;
            for (size_t i = 0; i < m_DispatchList.size(); ++i)
            {
                const DispatchRecord& record = m_DispatchList[i];
                bool wrap = !windowsDone && (modal || record.depth > 0 || i + 1 == m_DispatchList.size());
                if (wrap)
                {
                    GUIWindowList::BeginWindows(state, true, !modal);
                    windowsDone = true;
                }
                used = CallIfStillThere(*this, dialog, record.behaviour, 1);
                if (wrap)
                    GUIWindowList::EndWindows(state, !modal);
                if (used)
                    break;
            }
        }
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
        for (size_t i = m_DispatchList.size(); i-- > 0;)
        {
            CallIfStillThere(*this, dialog, m_DispatchList[i].behaviour, 1);
            bool nextBelowOne = i > 0 && m_DispatchList[i - 1].depth < 1;
            if (!windowsPainted && (nextBelowOne || i == 0))
            {
                state.clipStack.Begin(event);
                GUIWindowList::EndWindows(state, !modal);
                state.clipStack.End(event);
                windowsPainted = true;
            }
        }
        if (modal)
        {
            state.clipStack.Begin(event);
            GUIWindowList::RepaintModal(state);
            state.clipStack.End(event);
        }
    }

    MoveFocusOutOfState();
    m_MouseUsed = state.mouseUsed;
    callerEvent.type = event.type;
}
