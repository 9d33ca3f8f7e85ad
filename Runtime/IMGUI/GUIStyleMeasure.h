#pragma once
// How a GUI style measures content and maps between cursor indices and pixels, with the same text
// layouts that drawing uses. Reads the GUI state's colours when it exists; main thread only.
#include <cstdint>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/IMGUI/GUIRect.h"

class GUIStyle;
struct GUIContentData;

// The content's height when laid out `width` wide, plus padding, unless the height is fixed.
float CalcGUIStyleHeight(const GUIStyle& style, const GUIContentData& content, float width);
// Unwrapped width as the maximum; a word-wrapped style needs no more than 32 as its minimum.
void CalcGUIStyleMinMaxWidth(const GUIStyle& style, const GUIContentData& content, float& minWidth, float& maxWidth);
// The current font's line height at the style's size; 0 without a font.
float GetGUIStyleLineHeight(const GUIStyle& style);
// How many leading characters fit in width minus the padding; -1 when a character has no advance.
int GetGUIStyleCharactersFittingWidth(const GUIStyle& style, const uint16_t* text, int length, float width);
// Where the cursor before character `index` is drawn in rect; (0, 0) without a layout.
Vector2f GetGUIStyleCursorPixelPosition(const GUIStyle& style, const GUIRect& rect, const GUIContentData& content,
                                        int index);
// The cursor index nearest to `point` in rect; 0 without a layout.
int GetGUIStyleCursorStringIndex(const GUIStyle& style, const GUIRect& rect, const GUIContentData& content,
                                 Vector2f point);
