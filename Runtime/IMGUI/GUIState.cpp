#include "Runtime/IMGUI/GUIState.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/IMGUI/GUIControlIDList.h"
#include "Runtime/IMGUI/GUIEventTypes.h"
#include "Runtime/IMGUI/GUIScriptingHooks.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Player/Utility/InputEvent.h"

namespace
{
GUIState* s_State = nullptr;
const ColorRGBAf kWhite(1.0f, 1.0f, 1.0f, 1.0f);

bool IsMouseType(int type)
{
    return type == kGUIMouseDown || type == kGUIMouseUp || type == kGUIPointerClassA || type == kGUIPointerClassB;
}
} // namespace

GUIControlCounters& GetGUIControlCounters()
{
    static GUIControlCounters s_Counters;
    return s_Counters;
}

GUIState::GUIState()
    : color(kWhite), backgroundColor(kWhite), contentColor(kWhite), m_OwnEvent(NORVO_NEW(InputEvent, kMemDefault)),
      m_CurrentEvent(m_OwnEvent)
{
}

GUIState::~GUIState()
{
    NORVO_DELETE(windows, kMemDefault);
    NORVO_DELETE(m_OwnEvent, kMemDefault);
}

void GUIState::Create()
{
    if (!s_State)
        s_State = NORVO_NEW(GUIState, kMemDefault);
}

void GUIState::Destroy()
{
    NORVO_DELETE(s_State, kMemDefault);
    s_State = nullptr;
}

GUIState* GetGUIStatePtr()
{
    return s_State;
}

GUIState& GetGUIState()
{
    return *s_State;
}

void GUIState::BeginOnGUI(GUIScriptState& scriptState)
{
    currentScriptState = &scriptState;
    color = backgroundColor = contentColor = kWhite;
    enabled = true;
    changed = false;
    depth = 1;
    scriptState.controlIDs.BeginOnGUI();
    ++onGUIDepth;
}

void GUIState::EndOnGUI()
{
    currentScriptState = nullptr;
    --onGUIDepth;
}

void GUIState::SetEvent(const InputEvent& event)
{
    if (GetGUIScriptingHooks().makeMasterEventCurrent)
        GetGUIScriptingHooks().makeMasterEventCurrent();
    *m_CurrentEvent = event;
}

void GUIState::SetCurrentEventPointer(InputEvent* event)
{
    m_CurrentEvent = event ? event : m_OwnEvent;
}

int GUIState::GetEventType() const
{
    int type = m_CurrentEvent->type;
    if (!enabled)
        return type == kGUIRepaint || type == kGUILayout || type == kGUIUsed ? type : kGUIIgnore;
    if (clipStack.IsMouseInside())
        return type;
    return IsMouseType(type) ? kGUIIgnore : type;
}

int GUIState::GetEventTypeForControl(int controlID) const
{
    int hot = GetGUIControlCounters().hotControl;
    int type = m_CurrentEvent->type;
    if (hot == 0)
        return GetEventType();
    bool inside = clipStack.IsMouseInside();
    if (type == kGUIKeyDown || type == kGUIKeyUp || type == kGUIScrollWheel)
    {
        if (!enabled)
            return kGUIIgnore;
        if (!inside && controlID != hot)
            return controlID == keyboardControl ? type : kGUIIgnore;
        return type;
    }
    if (type >= kGUIMouseDown && type <= kGUIMouseDrag)
    {
        if (!enabled)
            return kGUIIgnore;
        if (!inside)
            return controlID == hot ? type : kGUIIgnore;
        return type;
    }
    return type;
}

int GUIState::GetControlID(int hint, int focusType, const GUIRect* rect)
{
    GUIControlCounters& counters = GetGUIControlCounters();
    if (!currentScriptState)
        return counters.nextControlID++;
    int type = m_CurrentEvent->type;
    if (type == kGUIUsed)
        return -1;
    bool focusable = focusType == kGUIFocusKeyboard || focusType > kGUIFocusPassive;
    GUIControlIDList& list = currentScriptState->controlIDs;
    GUIControlIDList::Entry& entry = list.GetID(hint, focusable, counters.nextControlID);
    int id = entry.id;
    if (rect && type != kGUILayout && focusable)
        entry.rect = *rect;
    if (type == kGUIKeyDown && enabled && focusable)
        list.RecordTabID(id, keyboardControl);
    return id;
}
