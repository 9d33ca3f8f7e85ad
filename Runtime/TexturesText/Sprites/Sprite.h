#pragma once
// A named rectangle of a texture and the small mesh it is drawn with, in sprite units with the pivot
// at the origin. Sprite renderers read its render data every draw; the vertices' texture
// coordinates are derived from "uvTransform" when the sprite wakes. Only quad meshes are made here;
// the outline-following tight mesh comes with the sprite mesh generator. Main thread.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/GfxDevices/SpriteVertex.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/TexturesText/Sprites/SpriteClassIDs.h"

class AABB;
class Texture2D;

// A rectangle in texture pixels, serialized as "Rectf".
struct SpriteRect
{
    float x = 0, y = 0, width = 0, height = 0;

    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};

// A vertex as the sprite keeps it: only the position is serialized.
struct SerializedSpriteVertex : SpriteVertex
{
    static const char* GetTypeString() { return "SpriteVertex"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(SerializedSpriteVertex) == sizeof(SpriteVertex), "sprite vertices are handed out as an array");

struct SpriteRenderData
{
    enum SettingsBits : uint32_t
    {
        kPacked = 1u << 0,
        kTightMesh = 1u << 6,
        kUVFromTransform = 1u << 7,
    };

    PPtr<Texture2D> texture;
    std::vector<SerializedSpriteVertex> vertices;
    std::vector<uint16_t> indices;
    SpriteRect textureRect;
    Vector2f textureRectOffset{0, 0};
    uint32_t settingsRaw = 0;
    Vector4f uvTransform{1, 0, 1, 0}; // (scale x, offset x, scale y, offset y), position to pixels
    bool uvDirty = true;              // not serialized

    static const char* GetTypeString() { return "SpriteRenderData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

class Sprite : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(Sprite, ClassID::kSprite, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit Sprite(MemLabel label);
    // Waits for a batch that still reads the vertices before they go.
    ~Sprite() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // A quad over rect (texture pixels) with its pivot at pivot (0..1 of the rect).
    void Initialize(Texture2D* texture, const SpriteRect& rect, const Vector2f& pivot, float pixelsToUnits,
                    uint32_t extrude, const Vector4f& border);
    // Derives the vertices' texture coordinates while they are marked dirty; a sprite without its
    // texture keeps them dirty.
    void UpdateTextureCoordinates();

    const SpriteRenderData& GetRenderData() const { return m_RD; }
    SpriteRenderData& GetRenderData() { return m_RD; }
    const SpriteRect& GetRect() const { return m_Rect; }
    float GetPixelsToUnits() const { return m_PixelsToUnits; }
    // The rectangle's box around the pivot (z half-size 0.1), shifted by (offsetX, offsetY) units.
    AABB GetBounds(float offsetX = 0, float offsetY = 0) const;

    // A batch that reads the vertices records the device's fence here.
    void SetCPUFence(uint32_t fence)
    {
        m_CPUFence = fence;
        m_CPUFenceValid = true;
    }

  private:
    SpriteRect m_Rect;
    Vector2f m_Offset{0, 0};
    Vector4f m_Border{0, 0, 0, 0};
    SpriteRenderData m_RD;
    float m_PixelsToUnits = 100;
    uint32_t m_Extrude = 0;
    uint32_t m_CPUFence = 0;
    bool m_CPUFenceValid = false;
};
