#pragma once
// The native label, button and toggle of the managed GUI: they read and change the current event and the hot
// control of the GUI state, and draw through their style on Repaint. Main thread, inside an OnGUI call.
#include "Runtime/IMGUI/GUIRect.h"

class GUIState;
class GUIStyle;
struct GUIContentData;

// Labels take no control id and react to nothing; a tooltip shows while the mouse is over the visible part.
void DoGUILabel(GUIState& state, const GUIRect& rect, const GUIContentData& content, const GUIStyle& style);
// True when the button is clicked in this event: released over it after a press on it, or the space key
// while it has the keyboard. Presses, drags and releases of a pressed button use the event.
bool DoGUIButton(GUIState& state, const GUIRect& rect, const GUIContentData& content, const GUIStyle& style);
// The button's logic with the caller's id; answers the value, inverted when clicked (which sets changed).
bool DoGUIToggle(GUIState& state, const GUIRect& rect, int controlID, bool value, const GUIContentData& content,
                 const GUIStyle& style);
// A press-and-release control with id drawn as `on`: true when clicked in this event.
bool DoGUIClickable(GUIState& state, const GUIRect& rect, int id, const GUIContentData& content, const GUIStyle& style,
                    bool on);
