#pragma once
// A text field's extras over its style: the cursor, the selection and the underline of text being
// composed by an input method, drawn in the built-in white texture through the GUI clip material.
// Reads the GUI state; main thread, on Repaint.
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/IMGUI/GUIRect.h"

class GUIState;
class GUIStyle;
struct GUIContentData;

// A 1-pixel cursor one line high before character `index`; nothing while the GUI is disabled.
void DrawGUIStyleCursor(const GUIStyle& style, GUIState& state, const GUIRect& rect, const GUIContentData& content,
                        int index, const ColorRGBAf& color);

struct GUITextSelection
{
    bool drawAsComposition = false;
    int firstIndex = 0;
    int lastIndex = 0;
    ColorRGBAf cursorColor;
    ColorRGBAf selectionColor;
};

// The background, then (with keyboard focus) the cursor or the selection, then the content.
void DrawGUIStyleWithTextSelection(const GUIStyle& style, GUIState& state, const GUIRect& rect,
                                   const GUIContentData& content, bool isHover, bool isActive, bool on,
                                   bool hasKeyboardFocus, const GUITextSelection& selection);
