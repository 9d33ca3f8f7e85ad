/*
 * Runs the label, button and toggle against the current event of the GUI state. Button and toggle
 * both end in DoGUIClickable, which carries a press from one event to the next by storing the
 * control's id as the hot control, and marks the events it consumes as Used. A control must
 * therefore come with the same id on each event of a click.
 */
#include "Runtime/IMGUI/GUIControls.h"

#include "Runtime/IMGUI/GUIContentData.h"
#include "Runtime/IMGUI/GUIEventTypes.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyleDraw.h"
#include "Runtime/Player/Utility/InputEvent.h"

namespace
{
const int kButtonHint = 2001146706; // 0x77471352
const uint16_t kSpaceCharacter = 32;
} // namespace

void DoGUILabel(GUIState& state, const GUIRect& rect, const GUIContentData& content, const GUIStyle& style)
{
    InputEvent& event = state.GetCurrentEvent();
    if (event.type == kGUIRepaint)
        DrawGUIStyle(style, state, rect, content, false, false, false, false);
    if (content.tooltipLength <= 0)
        return;
    const GUIRect& visible = state.clipStack.GetVisibleRect();
    const Vector2f& mouse = event.mousePosition;
    if (rect.Contains(mouse.x, mouse.y) && visible.Contains(mouse.x, mouse.y))
        state.SetMouseTooltip(content.tooltip, content.tooltipLength);
}

bool DoGUIButton(GUIState& state, const GUIRect& rect, const GUIContentData& content, const GUIStyle& style)
{
    const int id = state.GetControlIDWithRect(kButtonHint, kGUIFocusNative, rect);
    return DoGUIClickable(state, rect, id, content, style, false);
}

bool DoGUIToggle(GUIState& state, const GUIRect& rect, int controlID, bool value, const GUIContentData& content,
                 const GUIStyle& style)
{
    // The value is not kept here: a click on a true toggle returns false, and the caller has to
    // store that for the next event.
    return DoGUIClickable(state, rect, controlID, content, style, value) ? !value : value;
}

bool DoGUIClickable(GUIState& state, const GUIRect& rect, int id, const GUIContentData& content, const GUIStyle& style,
                    bool on)
{
    InputEvent& event = state.GetCurrentEvent();
    GUIControlCounters& counters = GetGUIControlCounters();
    bool inside = rect.Contains(event.mousePosition.x, event.mousePosition.y);
    bool clicked = false;
    switch (state.GetEventTypeForControl(id))
    {
    case kGUIMouseDown:
        if (inside)
        {
            counters.hotControl = id;
            event.type = kGUIUsed;
        }
        break;
    case kGUIMouseUp:
        // The hot control decides here, not the mouse position: a release outside the rect still
        // ends the press and uses the event, but clicked stays false.
        if (counters.hotControl == id)
        {
            counters.hotControl = 0;
            event.type = kGUIUsed;
            clicked = inside;
        }
        break;
    case kGUIMouseDrag:
        if (counters.hotControl == id)
            event.type = kGUIUsed;
        break;
    case kGUIKeyDown:
        if (event.character == kSpaceCharacter && state.keyboardControl == id)
        {
            event.type = kGUIUsed;
            clicked = true;
        }
        break;
    case kGUIRepaint:
        DrawGUIStyleWithControlID(style, state, rect, content, id, on);
        break;
    default:
        break;
    }
    // The flag is set but not cleared here, so a later control without a click leaves an earlier
    // control's change visible.
    if (clicked)
        state.changed = true;
    return clicked;
}
