/*
 * Keeps the GUI windows declared through DoWindow and runs their callbacks for each event.
 * DoWindow stores a declaration in a record that outlives the event; BeginWindows passes input to
 * one target window, and EndWindows runs Layout and Repaint. m_Windows is kept front to back by
 * order, while the modal window sits apart in m_ModalWindow and is repainted by RepaintModal.
 * Layout decides which records live: BeginWindows clears their used marks, DoWindow sets them, and
 * EndWindows deletes those left unmarked. CallWindow overwrites shared GUI state, which
 * SavedWindowState puts back.
 */
#include "Runtime/IMGUI/GUIWindows.h"

#include <algorithm>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/IMGUI/GUIContentData.h"
#include "Runtime/IMGUI/GUIEventTypes.h"
#include "Runtime/IMGUI/GUIScriptingHooks.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyleDraw.h"
#include "Runtime/Player/Utility/InputEvent.h"
#include "Runtime/Player/Utility/UTF8Decoding.h"

namespace
{
void ReleaseHandle(uint32_t& handle)
{
    if (handle != 0 && GetGUIScriptingHooks().releaseHandle)
        GetGUIScriptingHooks().releaseHandle(handle);
    // Zeroed so that a second release does nothing; the same holder can pass through here several
    // times, as in DoWindow, ReleaseHandles and DeleteWindow.
    handle = 0;
}

// Declarations and records hold the same three handles.
template <class Holder> void ReleaseHeldHandles(Holder& holder)
{
    ReleaseHandle(holder.windowFunction);
    ReleaseHandle(holder.skin);
    ReleaseHandle(holder.style);
}

// The GUI state a window pass changes and puts back.
struct SavedWindowState
{
    explicit SavedWindowState(GUIState& state)
        : matrix(state.clipStack.GetMatrix()), color(state.color), backgroundColor(state.backgroundColor),
          contentColor(state.contentColor), enabled(state.enabled)
    {
    }
    void Restore(GUIState& state) const
    {
        // Takes the current event as well, because changing the matrix also affects the mouse
        // position held in the event.
        state.clipStack.SetMatrix(state.GetCurrentEvent(), matrix);
        state.color = color;
        state.backgroundColor = backgroundColor;
        state.contentColor = contentColor;
        state.enabled = enabled;
    }
    Matrix4x4f matrix;
    ColorRGBAf color;
    ColorRGBAf backgroundColor;
    ColorRGBAf contentColor;
    bool enabled;
};
// One window is dragged at a time: where the press was, relative to the window's corner on screen.
Vector2f s_DragStart;
// The window's size at the press; each drag event gives the window this size again and changes
// only its corner.
Vector2f s_DragSize;
} // namespace

// The list owns its records. The modal window is not in m_Windows, so it needs its own delete.
GUIWindowList::~GUIWindowList()
{
    for (GUIWindowRecord* window : m_Windows)
        DeleteWindow(window);
    DeleteWindow(m_ModalWindow);
}

void GUIWindowList::DeleteWindow(GUIWindowRecord* window)
{
    if (!window)
        return;
    ReleaseHeldHandles(*window);
    NORVO_DELETE(window, kMemDefault);
}

GUIWindowRecord* GUIWindowList::FindWindow(int id)
{
    for (GUIWindowRecord* window : m_Windows)
        if (window->id == id)
            return window;
    return m_ModalWindow && m_ModalWindow->id == id ? m_ModalWindow : nullptr;
}

// Takes over the handles in the declaration: they end up in the record or, if the window is
// refused, are released here. The returned rect is the one in force, which differs from the
// declared one after a drag or MoveWindow.
GUIRect GUIWindowList::DoWindow(GUIState& state, GUIWindowDeclaration declaration)
{
    if (!state.windows)
        state.windows = NORVO_NEW(GUIWindowList, kMemDefault);
    GUIWindowList& list = *state.windows;
    GUIWindowRecord* window = list.FindWindow(declaration.id);
    // An ordinary window that is now declared modal moves out of m_Windows, so that a record is
    // never in both places. If another window is already modal, the error is logged and this one
    // goes on as an ordinary window.
    if (window && declaration.modal && window != list.m_ModalWindow)
    {
        if (!list.m_ModalWindow)
        {
            list.m_Windows.erase(std::find(list.m_Windows.begin(), list.m_Windows.end(), window));
            list.m_ModalWindow = window;
            list.m_NeedsSort = true;
        }
        else
            ReportLogMessage("Attempting to show modal windows at once; the newer windows will not be modal", 0,
                             "Runtime/IMGUI/GUIWindows", 183, kLogModeError);
    }
    if (!window)
    {
        // A new window has no record to fall back on, so a second modal one is refused altogether
        // and no record is created.
        if (declaration.modal && list.m_ModalWindow)
        {
            ReportLogMessage("You cannot show two modal windows at once", 0, "Runtime/IMGUI/GUIWindows", 145,
                             kLogModeError);
            ReleaseHeldHandles(declaration);
            return declaration.rect;
        }
        window = NORVO_NEW(GUIWindowRecord, kMemDefault);
        window->id = declaration.id;
        if (declaration.modal)
            list.m_ModalWindow = window;
        else
        {
            list.m_Windows.push_back(window);
            list.m_NeedsSort = true;
        }
    }
    // A rect set by a drag or by MoveWindow wins over the declared one for one declaration. That
    // lets the caller receive the new rect and declare it next time; a caller that ignores the
    // result sees the window jump back.
    if (window->moved)
        window->moved = false;
    else
        window->rect = declaration.rect;
    window->title = declaration.title;
    window->imageInstanceID = declaration.imageInstanceID;
    // The record may still hold handles from an earlier declaration; they must go before the new
    // ones overwrite them, or they would leak.
    ReleaseHeldHandles(*window);
    window->style = declaration.style;
    window->nativeStyle = declaration.style ? declaration.nativeStyle : nullptr;
    window->windowFunction = declaration.windowFunction;
    window->skin = declaration.skin;
    window->used = true;
    // The GUI state is captured now because the callback runs later, from BeginWindows, EndWindows
    // or RepaintModal, when the state may have changed. CallWindow puts these values back in
    // force.
    window->enabled = state.enabled;
    window->color = state.color;
    window->backgroundColor = state.backgroundColor;
    window->contentColor = state.contentColor;
    window->matrix = state.clipStack.GetMatrix();
    window->forceRect = declaration.forceRect;
    return window->rect;
}

void GUIWindowList::SortWindows()
{
    // Lowest order is frontmost. Renumbering from 0 leaves -1 free as a value that sorts ahead of
    // the rest, which the mouse-down case in BeginWindows relies on.
    std::stable_sort(m_Windows.begin(), m_Windows.end(),
                     [](const GUIWindowRecord* a, const GUIWindowRecord* b) { return a->order < b->order; });
    for (size_t i = 0; i < m_Windows.size(); ++i)
        m_Windows[i]->order = static_cast<int>(i);
    m_NeedsSort = false;
}

void GUIWindowList::BringWindowToFront(int id)
{
    GUIWindowRecord* window = FindWindow(id);
    if (!window || window == m_ModalWindow)
        return;
    // With orders 0, 1 and 2 the window gets -1, and the next sort renumbers it to 0. Only the
    // flag is set here, so calling this from a window callback does not reorder the list at that
    // moment.
    int smallest = 0;
    for (const GUIWindowRecord* other : m_Windows)
        smallest = std::min(smallest, other->order);
    window->order = smallest - 1;
    m_NeedsSort = true;
}

void GUIWindowList::BringWindowToBack(int id)
{
    GUIWindowRecord* window = FindWindow(id);
    if (!window || window == m_ModalWindow)
        return;
    // With orders 0, 1 and 2 the window gets 3 and so sorts last.
    int largest = 0;
    for (const GUIWindowRecord* other : m_Windows)
        largest = std::max(largest, other->order);
    window->order = largest + 1;
    m_NeedsSort = true;
}

void GUIWindowList::FocusWindow(int id)
{
    // While a modal window exists, focus cannot be given to another window.
    if (m_ModalWindow && m_ModalWindow->id != id)
        return;
    m_FocusedWindowID = id;
}

GUIRect GUIWindowList::GetWindowRect(int id) const
{
    GUIWindowRecord* window = const_cast<GUIWindowList*>(this)->FindWindow(id);
    return window ? window->rect : GUIRect();
}

void GUIWindowList::MoveWindow(int id, const GUIRect& rect)
{
    GUIWindowRecord* window = FindWindow(id);
    // An unchanged rect leaves the flag alone, so the next declaration still decides the rect.
    if (window && window->rect != rect)
    {
        window->rect = rect;
        window->moved = true;
    }
}

void GUIWindowList::ReleaseHandles()
{
    for (GUIWindowRecord* window : m_Windows)
        ReleaseHeldHandles(*window);
    if (m_ModalWindow)
        ReleaseHeldHandles(*m_ModalWindow);
}

GUIWindowRecord* GUIWindowList::FindWindowUnderMouse(GUIState& state)
{
    const InputEvent& event = state.GetCurrentEvent();
    if (m_ModalWindow && m_ModalWindow->rect.Contains(event.mousePosition.x, event.mousePosition.y))
        return m_ModalWindow;
    // Front to back, so the first hit is the window the user sees on top where windows overlap.
    for (GUIWindowRecord* window : m_Windows)
    {
        // Each window has its own matrix, so the mouse is converted for each on a copy and the
        // caller's event keeps its position. The clip stack itself is left with the matrix of the
        // last window tested.
        InputEvent copy(event);
        state.clipStack.SetMatrix(copy, window->matrix);
        if (window->rect.Contains(copy.mousePosition.x, copy.mousePosition.y))
            return window;
    }
    return nullptr;
}

void GUIWindowList::BeginWindows(GUIState& state, bool clipReset, bool ignoreModal)
{
    if (!state.windows)
        return;
    GUIWindowList& list = *state.windows;
    InputEvent& event = state.GetCurrentEvent();
    SavedWindowState saved(state);
    if (clipReset)
        state.clipStack.Begin(event);
    // Sorting comes before any hit test, since FindWindowUnderMouse takes the list order as the
    // stacking order.
    if (list.m_NeedsSort)
        list.SortWindows();
    GUIWindowRecord* modal = !ignoreModal ? list.m_ModalWindow : nullptr;
    GUIControlCounters& counters = GetGUIControlCounters();
    GUIWindowRecord* target = nullptr;
    int type = event.type;
    switch (type)
    {
    case kGUIMouseDown:
        // A press outside every window clears the focus; a press on one gives it focus and brings
        // it to the front. Orders start at 0 after sorting, so -1 puts it first.
        list.m_FocusedWindowID = -1;
        target = modal ? modal : list.FindWindowUnderMouse(state);
        if (target)
        {
            target->order = -1;
            list.m_FocusedWindowID = target->id;
            list.SortWindows();
        }
        break;
    case kGUIMouseUp:
    case kGUIMouseMove:
    case kGUIMouseDrag:
        // While a control holds the mouse, moves go to the focused window even when the pointer
        // has left it; otherwise a fast drag would lose its window.
        if (modal)
            target = modal;
        else if (counters.hotControl != 0)
            target = list.FindWindow(list.m_FocusedWindowID);
        else
            target = list.FindWindowUnderMouse(state);
        break;
    case kGUIScrollWheel:
    case kGUIPointerClassA:
    case kGUIPointerClassB:
    case kGUIPointerClassC:
        target = modal ? modal : list.FindWindowUnderMouse(state);
        break;
    case kGUIRepaint:
        counters.windowFocused = modal ? false : list.FindWindowUnderMouse(state) == nullptr;
        return;
    case kGUILayout:
        // Clears the marks that DoWindow sets again during this Layout; no window is called here,
        // as EndWindows does that once the declarations are in.
        for (GUIWindowRecord* window : list.m_Windows)
            window->used = false;
        if (!ignoreModal && list.m_ModalWindow)
            list.m_ModalWindow->used = false;
        break;
    default:
        // Other events, such as keys, have no place on screen and follow the focus.
        target = modal ? modal : list.FindWindow(list.m_FocusedWindowID);
        break;
    }
    // A record whose handles have been released has no function to call until it is declared
    // again.
    if (target && target->windowFunction != 0)
        list.CallWindow(state, *target);
    if (modal)
    {
        // The type is read again because the window may have used the event. If it did not,
        // presses and scrolls are hidden from the GUI behind the modal window, as are moves while
        // no control holds the mouse.
        int now = event.type;
        bool pointerMove = now == kGUIMouseUp || now == kGUIMouseMove || now == kGUIMouseDrag;
        if (now == kGUIMouseDown || now == kGUIScrollWheel || (pointerMove && counters.hotControl == 0))
            event.type = kGUIIgnore;
    }
    saved.Restore(state);
    if (clipReset)
        state.clipStack.End(event);
}

void GUIWindowList::EndWindows(GUIState& state, bool ignoreModal)
{
    if (!state.windows)
        return;
    GUIWindowList& list = *state.windows;
    InputEvent& event = state.GetCurrentEvent();
    SavedWindowState saved(state);
    GUIControlCounters& counters = GetGUIControlCounters();
    if (event.type == kGUIRepaint)
    {
        GUIWindowRecord* hover = list.m_ModalWindow ? list.m_ModalWindow : list.FindWindowUnderMouse(state);
        // Reversed so that the front window is painted last. The copy also keeps the loop
        // independent of m_Windows, which a DoWindow call inside a callback can grow or shrink.
        std::vector<GUIWindowRecord*> backToFront(list.m_Windows.rbegin(), list.m_Windows.rend());
        for (GUIWindowRecord* window : backToFront)
        {
            counters.windowFocused = window == hover && !list.m_ModalWindow;
            list.CallWindow(state, *window);
        }
        counters.windowFocused = ignoreModal || !list.m_ModalWindow;
    }
    else if (event.type == kGUILayout)
    {
        // Counting down keeps the indices still to be visited valid after an erase, and an empty
        // list ends the loop at once.
        for (size_t i = list.m_Windows.size(); i-- > 0;)
            if (!list.m_Windows[i]->used)
            {
                list.DeleteWindow(list.m_Windows[i]);
                list.m_Windows.erase(list.m_Windows.begin() + static_cast<long>(i));
                list.m_NeedsSort = true;
            }
        if (!ignoreModal && list.m_ModalWindow && !list.m_ModalWindow->used)
        {
            list.DeleteWindow(list.m_ModalWindow);
            list.m_ModalWindow = nullptr;
        }
        // Checked after the deletions, so that the focus does not stay on a window that has just
        // gone.
        bool focusedRemains = list.FindWindow(list.m_FocusedWindowID) != nullptr;
        if (list.m_ModalWindow && ignoreModal && list.m_ModalWindow->id == list.m_FocusedWindowID)
            focusedRemains = false;
        if (!focusedRemains)
            list.m_FocusedWindowID = -1;
        if (list.m_NeedsSort)
            list.SortWindows();
        if (!ignoreModal && list.m_ModalWindow)
            list.CallWindow(state, *list.m_ModalWindow);
        std::vector<GUIWindowRecord*> frontToBack(list.m_Windows);
        for (GUIWindowRecord* window : frontToBack)
            list.CallWindow(state, *window);
    }
    saved.Restore(state);
    // Handles outlast Layout so that BeginWindows has functions to call for the event after it.
    // When a modal window is in play they are kept too, because RepaintModal still has to call it
    // and then does the release.
    if (event.type != kGUILayout && (ignoreModal || !list.m_ModalWindow))
        list.ReleaseHandles();
}

void GUIWindowList::RepaintModal(GUIState& state)
{
    if (!state.windows)
        return;
    GUIWindowList& list = *state.windows;
    InputEvent& event = state.GetCurrentEvent();
    if (event.type == kGUIRepaint)
        GetGUIControlCounters().windowFocused = true;
    if (!list.m_ModalWindow)
    {
        list.ReleaseHandles();
        return;
    }
    list.CallWindow(state, *list.m_ModalWindow);
    if (event.type != kGUILayout)
        list.ReleaseHandles();
}

void GUIWindowList::DrawWindowBackground(GUIState& state, const GUIWindowRecord& window) const
{
    std::vector<uint16_t> title;
    UTF8ToUTF16Array(window.title.data(), window.title.size(), title);
    GUIContentData content;
    // The content points into the title vector, which must stay alive until DrawGUIStyle returns.
    content.text = title.data();
    content.textLength = static_cast<int>(title.size());
    content.imageInstanceID = window.imageInstanceID;
    const Vector2f& mouse = state.GetCurrentEvent().mousePosition;
    // The focused window is drawn in the style's "on" form; active and keyboard focus are passed
    // as false.
    DrawGUIStyle(*window.nativeStyle, state, window.rect, content, window.rect.Contains(mouse.x, mouse.y), false,
                 window.id == m_FocusedWindowID, false);
}

// Runs one window's callback under the state captured by DoWindow. Colours, enabled and matrix
// still hold the window's values on return, so a caller that needs its own must save them first,
// as EndWindows does.
void GUIWindowList::CallWindow(GUIState& state, GUIWindowRecord& window)
{
    InputEvent& event = state.GetCurrentEvent();
    state.color = window.color;
    state.backgroundColor = window.backgroundColor;
    state.contentColor = window.contentColor;
    state.enabled = window.enabled;
    state.clipStack.SetMatrix(event, window.matrix);
    // DragWindow finds its window through this pointer, which is set only while the callback runs.
    m_CurrentWindow = &window;
    if (event.type == kGUIRepaint && window.rect.Contains(event.mousePosition.x, event.mousePosition.y))
        state.mouseUsed = true;
    bool showKeyboardFocus = state.showKeyboardFocus;
    state.showKeyboardFocus = showKeyboardFocus && window.id == m_FocusedWindowID;
    // Drawn before the clip push, because window.rect is in the space outside the window; after
    // the push, coordinates start at the window's corner.
    if (event.type == kGUIRepaint && window.style != 0 && window.nativeStyle)
        DrawWindowBackground(state, window);
    state.clipStack.Push(event, window.rect, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), false);
    GUIScriptState* outerScriptState = state.currentScriptState;
    state.BeginOnGUI(window.scriptState);
    state.showKeyboardFocus = window.id == m_FocusedWindowID;
    if (GetGUIScriptingHooks().callWindowDelegate)
        GetGUIScriptingHooks().callWindowDelegate(window);
    state.EndOnGUI();
    // BeginOnGUI switched to the window's own script state; the surrounding GUI must get its own
    // back to carry on.
    state.currentScriptState = outerScriptState;
    state.clipStack.Pop(event);
    m_CurrentWindow = nullptr;
    state.showKeyboardFocus = showKeyboardFocus;
}

GUIRect GUIWindowList::GetWindowsBounds() const
{
    bool any = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    auto extend = [&](const GUIRect& r)
    {
        // The first rect sets the bounds; starting from zeros would pull the origin in. Windows
        // (100, 100, 50, 50) and (200, 120, 40, 40) give (100, 100, 140, 60). The windows'
        // matrices are not applied.
        if (!any)
        {
            left = r.x, top = r.y, right = r.x + r.width, bottom = r.y + r.height;
            any = true;
            return;
        }
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    };
    for (const GUIWindowRecord* window : m_Windows)
        extend(window->rect);
    if (m_ModalWindow)
        extend(m_ModalWindow->rect);
    return any ? GUIRect(left, top, right - left, bottom - top) : GUIRect(0, 0, 0, 0);
}

GUIWindowRecord* GUIWindowList::FindFocusedWindow()
{
    // -1 means no focus, so a window declared with id -1 is never reported as focused.
    if (m_FocusedWindowID == -1)
        return nullptr;
    return FindWindow(m_FocusedWindowID);
}

void GUIWindowList::DragWindow(GUIState& state, const GUIRect& dragRect)
{
    GUIWindowRecord* window = state.windows ? state.windows->m_CurrentWindow : nullptr;
    if (!window)
    {
        NORVO_ERROR("Dragwindow can only be called within a window callback");
        return;
    }
    // Taken for every event, before any branch, because control IDs depend on the order of the
    // calls and must match between press, drag and release.
    const int id = state.GetControlIDNoRect(0, kGUIFocusPassive);
    InputEvent& event = state.GetCurrentEvent();
    GUIControlCounters& counters = GetGUIControlCounters();
    const Vector2f absolute = state.clipStack.GetAbsoluteMousePosition();
    switch (state.GetEventTypeForControl(id))
    {
    case kGUIMouseDown:
        if (dragRect.Contains(event.mousePosition.x, event.mousePosition.y))
        {
            counters.hotControl = id;
            event.type = kGUIUsed;
            // The corner is taken through the window's matrix to compare with the absolute mouse.
            // With an identity matrix, a window at (100, 50) pressed at (110, 55) stores (10, 5).
            const Vector3f corner = window->matrix.MultiplyPoint3(Vector3f(window->rect.x, window->rect.y, 0));
            s_DragStart = absolute - Vector2f(corner.x, corner.y);
            s_DragSize = Vector2f(window->rect.width, window->rect.height);
        }
        break;
    case kGUIMouseDrag:
        if (counters.hotControl == id)
        {
            Matrix4x4f inverse;
            // A matrix that cannot be inverted, such as one with zero scale, falls back to
            // identity.
            if (!Matrix4x4f::Invert_Full(window->matrix, inverse))
                inverse.SetIdentity();
            // Continuing that example, a mouse at (160, 85) puts the corner at (150, 80). The
            // position comes from the press rather than from the previous drag event, so rounding
            // errors do not add up.
            const Vector2f moved = absolute - s_DragStart;
            const Vector3f corner = inverse.MultiplyPoint3(Vector3f(moved.x, moved.y, 0));
            window->rect = GUIRect(corner.x, corner.y, s_DragSize.x, s_DragSize.y);
            // Without the flag the next DoWindow would replace the dragged rect with the declared
            // one.
            window->moved = true;
            event.type = kGUIUsed;
        }
        break;
    case kGUIMouseUp:
        if (counters.hotControl == id)
        {
            // Releasing the hot control ends the drag, and BeginWindows again sends moves to the
            // window under the mouse.
            counters.hotControl = 0;
            event.type = kGUIUsed;
        }
        break;
    default:
        break;
    }
}
