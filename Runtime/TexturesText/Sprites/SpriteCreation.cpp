/*
 * Checks the requested rectangle against the texture's data size, then produces a sprite object,
 * initialises it and wakes it.
 */
#include "Runtime/TexturesText/Sprites/SpriteCreation.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

Sprite* CreateSpriteFromTexture(Texture2D* texture, const SpriteRect& rect, const Vector2f& pivot, float pixelsToUnits,
                                uint32_t extrude, int meshType, const Vector4f& border, std::string& error)
{
    // Cleared first, so null with an empty error means a null texture or a failed production, and
    // null with text means a refused rectangle.
    error.clear();
    if (!texture)
        return nullptr;
    const int width = texture->GetDataWidth(), height = texture->GetDataHeight();
    // Negative values are refused too: the outline code would read before the pixels.
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
                        rect.x + rect.width <= float(width) && rect.y + rect.height <= float(height);
    // The far edge itself is allowed: on a 64 pixel wide texture x 40 with width 24 passes and
    // width 25 does not. A NaN fails the comparisons and is refused too.
    if (!inside)
    {
        error = Format("Could not create sprite (%f, %f, %f, %f) from a %dx%d texture.", rect.x, rect.y, rect.width,
                       rect.height, width, height);
        return nullptr;
    }
    Sprite* sprite = static_cast<Sprite*>(Object::Produce(ClassID::kSprite, 0, kMemBaseObject, kCreateObjectDefault));
    if (!sprite)
        return nullptr;
    sprite->Initialize(texture, rect, pivot, pixelsToUnits, extrude, meshType, border);
    sprite->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return sprite;
}
