#pragma once
// How a GUI style draws and measures a control: the state chosen from hover, active, on and keyboard
// focus, the background (nine-sliced, widened by the overflow) and the content (text laid out by the
// cached text layouts, then the image), placed inside the padding by the alignment and clipped through
// the GUI clip texture. Reads the GUI state; main thread only.
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/IMGUI/GUIRect.h"

class Font;
class GUIState;
class GUIStyle;
class TextMeshGenerator;
struct GUIContentData;
struct GUIStyleState;

// The style's font, else the GUI default font, else the built-in one (null when there is none).
Font* GetGUIStyleFont(const GUIStyle& style);
// The state whose background and text colour a control shows; only states with a background count.
const GUIStyleState& GetGUIStyleState(const GUIStyle& style, const GUIState& state, bool isHover, bool isActive,
                                      bool on, bool hasKeyboardFocus);
// The layout of the content's text in rect minus the padding; null without text or font. color: r, g, b,
// a bytes, r lowest.
TextMeshGenerator* GetGUIStyleTextLayout(const GUIStyle& style, const GUIRect& rect, const GUIContentData& content,
                                         uint32_t color);

// The layout that measuring uses: Normal's text colour tinted by the GUI colours.
TextMeshGenerator* GetGUIStyleMeasuringLayout(const GUIStyle& style, const GUIRect& rect,
                                              const GUIContentData& content);
// The content image's size in pixels, (0, 0) without one or for text-only styles.
Vector2f GetGUIContentImageSize(const GUIStyle& style, const GUIContentData& content);
// Text and image sizes combined by the image position.
Vector2f CombineGUIContentSizes(int imagePosition, Vector2f image, Vector2f text);

struct GUIContentRects
{
    GUIRect image;
    GUIRect text;
    Vector2f total;
};
// Places an image of imageSize and a text of textSize inside contentRect (image scaled down to fit,
// never up) by the image position and alignment, moved by contentOffset.
GUIContentRects CalcGUIContentRects(const GUIRect& contentRect, Vector2f imageSize, Vector2f textSize,
                                    int imagePosition, int alignment, Vector2f contentOffset);

// The rect a style draws in: its fixed size where set, edges rounded to whole pixels.
GUIRect RoundGUIStyleDrawRect(const GUIStyle& style, const GUIRect& rect);
// The two halves of drawing a style in an already rounded rect.
void DrawGUIStyleBackground(const GUIStyle& style, const GUIState& state, const GUIRect& rect,
                            const GUIStyleState& look);
void DrawGUIStyleContent(const GUIStyle& style, const GUIState& state, const GUIRect& rect,
                         const GUIContentData& content, const GUIStyleState& look);

void DrawGUIStyle(const GUIStyle& style, GUIState& state, const GUIRect& rect, const GUIContentData& content,
                  bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
// Hover, active and keyboard focus worked out from the mouse, the hot control and the keyboard control.
void DrawGUIStyleWithControlID(const GUIStyle& style, GUIState& state, const GUIRect& rect,
                               const GUIContentData& content, int controlID, bool on);

// The control's size for the content: text and image combined, plus padding, unless fixed.
Vector2f CalcGUIStyleSize(const GUIStyle& style, const GUIContentData& content);
