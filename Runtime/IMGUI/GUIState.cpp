/*
 * Keeps the single GUI state record and the counters shared by all passes, and decides which event
 * type and which id a control gets. Create must run before GetGUIState is used. BeginOnGUI
 * attaches a script's id list and resets the per-call values; until EndOnGUI detaches it,
 * GetControlID draws ids from that list. Keyboard focus is the single id in keyboardControl, which
 * FocusControl sets by name and CycleKeyboardControl by position in the lists.
 */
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

int GetPermanentGUIControlID()
{
    return GetGUIControlCounters().nextControlID++;
}

// m_CurrentEvent copies m_OwnEvent, which works because members are initialized in declaration
// order and m_OwnEvent is declared first.
GUIState::GUIState()
    : color(kWhite), backgroundColor(kWhite), contentColor(kWhite), m_OwnEvent(NORVO_NEW(InputEvent, kMemDefault)),
      m_CurrentEvent(m_OwnEvent)
{
}

GUIState::~GUIState()
{
    NORVO_DELETE(windows, kMemDefault);
    NORVO_DELETE(namedControls, kMemDefault);
    // Only the state's own event is freed; m_CurrentEvent may point at a record that
    // SetCurrentEventPointer was given and that belongs to someone else.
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

// Colours, enabled, changed and depth start afresh for each call, while the current event,
// keyboardControl and the clip stack carry over.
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
    // A name that no control took must not reach the first control of the next call.
    nextControlName.clear();
    mouseTooltip = UTF16String();
    keyboardTooltip = UTF16String();
    // From here GetControlID takes ids straight from the shared counter.
    currentScriptState = nullptr;
    --onGUIDepth;
}

void GUIState::SetEvent(const InputEvent& event)
{
    // The hook comes first because it may redirect m_CurrentEvent; copying earlier would fill the
    // record that was current before.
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
    // A disabled GUI still lays out and repaints, and a used event stays visible as used;
    // everything else is ignored.
    if (!enabled)
        return type == kGUIRepaint || type == kGUILayout || type == kGUIUsed ? type : kGUIIgnore;
    if (clipStack.IsMouseInside())
        return type;
    return IsMouseType(type) ? kGUIIgnore : type;
}

// With no hot control this is GetEventType. Once one is hot, the mouse range and the keyboard and
// scroll types are filtered per control, and other types, such as repaint, pass unchanged even
// when disabled.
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
        // Outside the top clip, the hot control and the keyboard control still get these events.
        if (!inside && controlID != hot)
            return controlID == keyboardControl ? type : kGUIIgnore;
        return type;
    }
    if (type >= kGUIMouseDown && type <= kGUIMouseDrag)
    {
        if (!enabled)
            return kGUIIgnore;
        // The hot control keeps its mouse events when the pointer leaves the clip, so a drag begun
        // inside can be finished outside.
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
    // Returns before the list is touched, so a used event neither takes an id nor consumes a
    // pending name.
    if (type == kGUIUsed)
        return -1;
    bool focusable = focusType == kGUIFocusKeyboard || focusType > kGUIFocusPassive;
    GUIControlIDList& list = currentScriptState->controlIDs;
    GUIControlIDList::Entry& entry = list.GetID(hint, focusable, counters.nextControlID);
    int id = entry.id;
    if (rect && type != kGUILayout && focusable)
        entry.rect = *rect;
    // Tab order is recorded only during a key-down event, and only for enabled, focusable
    // controls.
    if (type == kGUIKeyDown && enabled && focusable)
        list.RecordTabID(id, keyboardControl);
    // A passive control leaves the name pending for the next control that is not passive. Reusing
    // a name overwrites its entry, so the latest control wins.
    if (focusType != kGUIFocusPassive && !nextControlName.empty())
    {
        if (!namedControls)
            namedControls = NORVO_NEW(GUINamedControls, kMemDefault);
        const GUIWindowRecord* window = windows ? windows->GetCurrentWindow() : nullptr;
        (*namedControls)[nextControlName] = GUINamedControl{id, window ? window->id : -1};
        nextControlName.clear();
    }
    return id;
}

void GUIState::SetNextControlName(const char* name)
{
    nextControlName = name ? name : "";
}

std::string GUIState::GetNameOfFocusedControl() const
{
    if (namedControls)
        for (const auto& named : *namedControls)
            if (named.second.id == keyboardControl)
                return named.first;
    return std::string();
}

void GUIState::FocusControl(const char* name)
{
    // A null name is handled like an unknown one: the keyboard control becomes 0 and window -1 is
    // passed to FocusWindow.
    GUINamedControl target; // unknown: no control, no window
    if (namedControls && name)
    {
        auto found = namedControls->find(name);
        if (found != namedControls->end())
            target = found->second;
    }
    keyboardControl = target.id;
    if (windows)
        windows->FocusWindow(target.windowID);
}

void GUIState::CycleKeyboardControl(const std::vector<GUIScriptState*>& lists, bool forward)
{
    const int count = int(lists.size());
    int holder = -1;
    for (int i = 0; i < count && holder < 0; ++i)
        if (lists[size_t(i)] && lists[size_t(i)]->controlIDs.hasKeyboardControl)
            holder = i;
    if (holder >= 0)
    {
        const GUIControlIDList& held = lists[size_t(holder)]->controlIDs;
        const int adjacent = forward ? held.nextID : held.previousID;
        // While the holder's own list has a neighbour, focus stays within that list; -1 means its
        // end was reached.
        if (adjacent != -1)
        {
            keyboardControl = adjacent;
            return;
        }
    }
    // The other lists once each in (reverse) cyclic order, the holder last.
    int result = 0;
    for (int step = 1; step <= count; ++step)
    {
        int index;
        // Adding count before the second modulo keeps the index from going negative. With three
        // lists and holder 1, forward visits 2, 0, 1 and backward 0, 2, 1. Without a holder the
        // walk starts at the first list, or at the last one when going backward.
        if (holder >= 0)
            index = ((holder + (forward ? step : -step)) % count + count) % count;
        else
            index = forward ? step - 1 : count - step;
        const GUIScriptState* list = lists[size_t(index)];
        if (!list)
            continue;
        const int id = forward ? list->controlIDs.firstID : list->controlIDs.lastID;
        // A list whose end id is -1 has nothing to focus and is passed over.
        if (id != -1)
        {
            result = id;
            break;
        }
    }
    keyboardControl = result;
}

const UTF16String* GUIState::GetTooltip() const
{
    if (!mouseTooltip.IsEmpty())
        return &mouseTooltip;
    if (!keyboardTooltip.IsEmpty())
        return &keyboardTooltip;
    return nullptr;
}
