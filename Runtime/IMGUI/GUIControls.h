#pragma once
// The native label and button of the managed GUI: they read and change the current event and the hot
// control of the GUI state, and draw through their style on Repaint. Main thread, inside an OnGUI call.
#include "Runtime/IMGUI/GUIRect.h"

class GUIState;
class GUIStyle;
struct GUIContentData;

// Labels take no control id and react to nothing.
void DoGUILabel(GUIState& state, const GUIRect& rect, const GUIContentData& content, const GUIStyle& style);
// True when the button is clicked in this event: released over it after a press on it, or the space key
// while it has the keyboard. Presses, drags and releases of a pressed button use the event.
bool DoGUIButton(GUIState& state, const GUIRect& rect, const GUIContentData& content, const GUIStyle& style);
