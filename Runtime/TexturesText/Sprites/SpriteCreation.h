#pragma once
// Sprites made at run time from a texture, as the script call "NorvoEngine.Sprite::INTERNAL_CALL_Create"
// makes them: checked, produced, initialised and woken (mode 4). Main thread.
#include <cstdint>
#include <string>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector4f.h"

class Sprite;
class Texture2D;
struct SpriteRect;

// Null for a null texture (error left empty). A rectangle that does not lie inside the texture's data
// (a negative origin or size, or reaching past the far edges) gives null and, in `error`, the text the
// script exception carries: "Could not create sprite (x, y, width, height) from a WxH texture.".
Sprite* CreateSpriteFromTexture(Texture2D* texture, const SpriteRect& rect, const Vector2f& pivot, float pixelsToUnits,
                                uint32_t extrude, int meshType, const Vector4f& border, std::string& error);
