#pragma once
// What the immediate-mode GUI draws with: the 16 × 16 clip texture (set globally as "_GUIClipTexture"),
// the blit, clip and clip-text materials of the built-in GUI shaders, and the GUI default font. Each is
// made on first use, hidden, and kept until the engine's GUI reset; a missing shader or font gives null
// and drawing with it does nothing. Main thread only.
#include <cstdint>

#include "Runtime/IMGUI/GUIRect.h"

class Font;
class Object;
class Texture;
class TextMeshGenerator;
struct ColorRGBAf;
namespace Norvo
{
class Material;
}

void InitializeGUIClipTexture();
Norvo::Material* GetGUIBlitMaterial();
Norvo::Material* GetGUIClipMaterial();
Norvo::Material* GetGUIClipTextMaterial();

// The texture over rect (GUI pixels), nine-sliced by the borders (pixels, truncated), tinted, clipped.
void DrawGUITextureClipped(Texture* texture, const GUIRect& rect, float left, float right, float top, float bottom,
                           const ColorRGBAf& color);
// A laid-out text at its offset inside textRect; its colour is in its vertex colours.
void DrawGUIText(Font* font, const GUIRect& textRect, TextMeshGenerator& layout);

// font null: the built-in "Arial.ttf", or none.
void SetGUIDefaultFont(Font* font);
Font* GetGUIDefaultFont();
// The built-in "Arial.ttf"; logs "Couldn't load default font or font material!" and answers null when
// there is none.
Font* LoadBuiltinDefaultFont();

// Built-in skin 0 is the skin behaviour "GameSkin/GameSkin.guiskin" of the built-in resources, loaded on
// first need and looked up again when unloaded (a missing one is reported once until the reset); 1 and 2
// are always null, as is any other index.
Object* GetBuiltinGUISkin(int index);

// Forgets every resource (they are engine objects, destroyed with the others at engine cleanup).
void ResetGUIDrawingResources();
