// The native side of NorvoEngine.Sprite (creation from a texture, its rectangles, packing and
// border), SpriteRenderer (its sprite and tint) and Sprites.DataUtility (UVs and padding for slicing).
#include <string>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Runtime/TexturesText/Sprites/SpriteCreation.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
// Rectangles cross to managed code as SpriteRectValue, while the engine works with SpriteRect, so
// values are copied between the two on the way in and out. Creation checks the texture, builds the
// sprite and turns a reported error into a managed exception. The getters convert the managed
// object through SelfSprite and answer with zeros or null when that fails, leaving the exception
// pending. Packing answers are all decoded from one raw settings word in the render data, and some
// getters refuse sprites whose packing makes the answer meaningless.
struct SpriteRectValue
{
    // Managed code shares this memory directly, so the order and the total of four floats must
    // match its rectangle type.
    float x, y, width, height;
};

// The DataUtility functions use this too, so a null or destroyed sprite passed as an ordinary
// argument raises just as a bad `self` does.
Sprite* SelfSprite(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<Sprite>(self);
}

// One word holds several fields: the packed flag, the packing mode in bit 1, and four rotation
// bits starting at kPackingRotationShift.
uint32_t SpriteSettings(const Sprite& sprite)
{
    return sprite.GetRenderData().settingsRaw;
}

bool IsTightPackedSprite(const Sprite& sprite)
{
    // Both low bits are compared, not just the flag. Taking kPacked as bit 0, settings ending in
    // binary 01 are tight, while 11 (packed, mode 1) and 00 (not packed) are not.
    return (SpriteSettings(sprite) & 3u) == SpriteRenderData::kPacked;
}

ScriptingObject* Sprite_INTERNAL_CALL_Create(ScriptingObject* textureWrapper, const SpriteRectValue* rect,
                                             const Vector2f* pivot, float pixelsPerUnit, uint32_t extrude, int meshType,
                                             const Vector4f* border)
{
    // A null wrapper, or one with instance id 0, stands for "no texture" and gives null without an
    // exception. A wrapper that has an id but whose texture is gone passes this test and raises in
    // the conversion below.
    if (!textureWrapper || ScriptingObjectToPPtr(textureWrapper).GetInstanceID() == 0)
        return nullptr;
    Texture2D* texture = ScriptingObjectToObjectOrThrow<Texture2D>(textureWrapper);
    if (!texture)
        return nullptr;
    SpriteRect spriteRect;
    spriteRect.x = rect->x;
    spriteRect.y = rect->y;
    spriteRect.width = rect->width;
    spriteRect.height = rect->height;
    std::string error;
    Sprite* sprite =
        CreateSpriteFromTexture(texture, spriteRect, *pivot, pixelsPerUnit, extrude, meshType, *border, error);
    // Creation can fail in two ways: with a text, which becomes an argument exception, or without
    // one, which gives the script a plain null.
    if (!sprite)
    {
        // The text is passed as an argument to "%s", so a percent sign inside it is not read as a
        // format.
        if (!error.empty())
            Scripting::RaiseArgumentException("%s", error.c_str());
        return nullptr;
    }
    return Scripting::GetOrCreateManagedWrapper(sprite);
}

AABB Sprite_get_bounds(ScriptingObject* self)
{
    Sprite* sprite = SelfSprite(self);
    return sprite ? sprite->GetBounds() : AABB(Vector3f(), Vector3f());
}

SpriteRectValue ToSpriteRectValue(const SpriteRect& rect)
{
    return SpriteRectValue{rect.x, rect.y, rect.width, rect.height};
}

SpriteRectValue Sprite_get_rect(ScriptingObject* self)
{
    Sprite* sprite = SelfSprite(self);
    // This is the rectangle kept by the sprite itself. Sprite_get_textureRect reads another one
    // from the render data, and the two need not be equal.
    return sprite ? ToSpriteRectValue(sprite->GetRect()) : SpriteRectValue{0, 0, 0, 0};
}

float Sprite_get_pixelsPerUnit(ScriptingObject* self)
{
    Sprite* sprite = SelfSprite(self);
    return sprite ? sprite->GetPixelsToUnits() : 0.0f;
}

ScriptingObject* Sprite_get_texture(ScriptingObject* self)
{
    Sprite* sprite = SelfSprite(self);
    // The texture comes from the render data, the same record that supplies textureRect, so those
    // two belong together.
    return sprite ? Scripting::GetOrCreateManagedWrapper(sprite->GetRenderData().texture.Get()) : nullptr;
}

SpriteRectValue Sprite_get_textureRect(ScriptingObject* self)
{
    Sprite* sprite = SelfSprite(self);
    if (!sprite)
        return SpriteRectValue{0, 0, 0, 0};
    // A tightly packed sprite has no rectangle of its own in the texture, so this raises. The zero
    // rectangle only fills the return value.
    if (IsTightPackedSprite(*sprite))
    {
        Scripting::RaiseNorvoException("Sprite is not rectangle-packed. TextureRect is invalid.");
        return SpriteRectValue{0, 0, 0, 0};
    }
    return ToSpriteRectValue(sprite->GetRenderData().textureRect);
}

MonoBoolean Sprite_get_packed(ScriptingObject* self)
{
    Sprite* sprite = SelfSprite(self);
    // Only the flag is tested, so this is true for tight and rectangle packing alike.
    return sprite && (SpriteSettings(*sprite) & SpriteRenderData::kPacked) != 0;
}

// -1 (with NorvoException pending) when the sprite is gone or not packed.
int PackedSpriteSettings(ScriptingObject* self)
{
    Sprite* sprite = SelfSprite(self);
    if (!sprite)
        return -1;
    if (!(SpriteSettings(*sprite) & SpriteRenderData::kPacked))
    {
        Scripting::RaiseNorvoException("Sprite is not packed.");
        return -1;
    }
    // Callers take any negative value as failure, so bit 31 of the settings word must stay unused.
    return static_cast<int>(SpriteSettings(*sprite));
}

int Sprite_get_packingMode(ScriptingObject* self)
{
    const int settings = PackedSpriteSettings(self);
    // Settings ending in binary 11 give (3 >> 1) & 1 = 1, and those ending in 01 give 0. The 0 is
    // also returned on failure, but then an exception is pending.
    return settings < 0 ? 0 : (settings >> 1) & 1;
}

int Sprite_get_packingRotation(ScriptingObject* self)
{
    const int settings = PackedSpriteSettings(self);
    // The mask keeps four bits, so the result lies between 0 and 15 whatever is stored above them.
    return settings < 0 ? 0 : (settings >> SpriteRenderData::kPackingRotationShift) & 0xF;
}

void Sprite_Internal_GetTextureRectOffset(ScriptingObject* self, Vector2f* offset)
{
    *offset = Vector2f(0, 0);
    // The offset has already been zeroed, so each early return below leaves the caller with a
    // defined value.
    Sprite* sprite = SelfSprite(self);
    if (!sprite)
        return;
    if (IsTightPackedSprite(*sprite))
    {
        Scripting::RaiseNorvoException("Sprite is not rectangle-packed. TextureRectOffset is invalid.");
        return;
    }
    *offset = sprite->GetRenderData().textureRectOffset;
}

Vector4f Sprite_get_border(ScriptingObject* self)
{
    Sprite* sprite = SelfSprite(self);
    return sprite ? sprite->GetBorder() : Vector4f(0, 0, 0, 0);
}

ScriptingObject* SpriteRenderer_GetSprite_INTERNAL(ScriptingObject* self)
{
    SpriteRenderer* renderer = ScriptingObjectToObjectOrThrow<SpriteRenderer>(self);
    return renderer ? Scripting::GetOrCreateManagedWrapper(renderer->GetSprite().Get()) : nullptr;
}

void SpriteRenderer_SetSprite_INTERNAL(ScriptingObject* self, ScriptingObject* sprite)
{
    // The sprite is stored by instance id without being looked up, so a destroyed sprite raises
    // nothing here. Only the renderer itself is checked.
    if (SpriteRenderer* renderer = ScriptingObjectToObjectOrThrow<SpriteRenderer>(self))
        renderer->SetSprite(PPtr<Sprite>::FromInstanceID(ScriptingObjectToPPtr(sprite).GetInstanceID()));
}

void SpriteRenderer_INTERNAL_get_color(ScriptingObject* self, ColorRGBAf* color)
{
    // The colour is written on both paths. Opaque white is the neutral tint, as multiplying by it
    // changes nothing.
    SpriteRenderer* renderer = ScriptingObjectToObjectOrThrow<SpriteRenderer>(self);
    *color = renderer ? renderer->GetColor() : ColorRGBAf(1, 1, 1, 1);
}

void SpriteRenderer_INTERNAL_set_color(ScriptingObject* self, const ColorRGBAf* color)
{
    if (SpriteRenderer* renderer = ScriptingObjectToObjectOrThrow<SpriteRenderer>(self))
        renderer->SetColor(*color);
}

// The UV, padding and minimum-size calls compute nothing here: they forward the sprite's own
// answer, or zeros when the sprite is missing.
Vector4f DataUtility_GetInnerUV(ScriptingObject* sprite)
{
    Sprite* native = SelfSprite(sprite);
    return native ? native->GetInnerUV() : Vector4f(0, 0, 0, 0);
}

Vector4f DataUtility_GetOuterUV(ScriptingObject* sprite)
{
    Sprite* native = SelfSprite(sprite);
    return native ? native->GetOuterUV() : Vector4f(0, 0, 0, 0);
}

Vector4f DataUtility_GetPadding(ScriptingObject* sprite)
{
    Sprite* native = SelfSprite(sprite);
    return native ? native->GetPadding() : Vector4f(0, 0, 0, 0);
}

void DataUtility_Internal_GetMinSize(ScriptingObject* sprite, Vector2f* size)
{
    // The result goes out through the pointer and is written even on failure, so the caller never
    // reads stale memory.
    Sprite* native = SelfSprite(sprite);
    *size = native ? native->GetMinSize() : Vector2f(0, 0);
}

// One table serves three managed classes. DataUtility sits in the nested Sprites namespace, which
// has to appear in its names for Mono to find them.
const InternalCall kSpriteCalls[] = {
    {"NorvoEngine.Sprite::INTERNAL_CALL_Create", NORVO_BINDING(Sprite_INTERNAL_CALL_Create)},
    {"NorvoEngine.Sprite::get_bounds", NORVO_BINDING(Sprite_get_bounds)},
    {"NorvoEngine.Sprite::get_rect", NORVO_BINDING(Sprite_get_rect)},
    {"NorvoEngine.Sprite::get_pixelsPerUnit", NORVO_BINDING(Sprite_get_pixelsPerUnit)},
    {"NorvoEngine.Sprite::get_texture", NORVO_BINDING(Sprite_get_texture)},
    {"NorvoEngine.Sprite::get_textureRect", NORVO_BINDING(Sprite_get_textureRect)},
    {"NorvoEngine.Sprite::get_packed", NORVO_BINDING(Sprite_get_packed)},
    {"NorvoEngine.Sprite::get_packingMode", NORVO_BINDING(Sprite_get_packingMode)},
    {"NorvoEngine.Sprite::get_packingRotation", NORVO_BINDING(Sprite_get_packingRotation)},
    {"NorvoEngine.Sprite::Internal_GetTextureRectOffset", NORVO_BINDING(Sprite_Internal_GetTextureRectOffset)},
    {"NorvoEngine.Sprite::get_border", NORVO_BINDING(Sprite_get_border)},
    {"NorvoEngine.SpriteRenderer::GetSprite_INTERNAL", NORVO_BINDING(SpriteRenderer_GetSprite_INTERNAL)},
    {"NorvoEngine.SpriteRenderer::SetSprite_INTERNAL", NORVO_BINDING(SpriteRenderer_SetSprite_INTERNAL)},
    {"NorvoEngine.SpriteRenderer::INTERNAL_get_color", NORVO_BINDING(SpriteRenderer_INTERNAL_get_color)},
    {"NorvoEngine.SpriteRenderer::INTERNAL_set_color", NORVO_BINDING(SpriteRenderer_INTERNAL_set_color)},
    {"NorvoEngine.Sprites.DataUtility::GetInnerUV", NORVO_BINDING(DataUtility_GetInnerUV)},
    {"NorvoEngine.Sprites.DataUtility::GetOuterUV", NORVO_BINDING(DataUtility_GetOuterUV)},
    {"NorvoEngine.Sprites.DataUtility::GetPadding", NORVO_BINDING(DataUtility_GetPadding)},
    {"NorvoEngine.Sprites.DataUtility::Internal_GetMinSize", NORVO_BINDING(DataUtility_Internal_GetMinSize)},
};
} // namespace

// Registers the calls of all three classes together, and must run before managed code uses any of
// them.
void RegisterSpriteBindings()
{
    RegisterInternalCalls(kSpriteCalls);
}
