#pragma once
// A named rectangle of a texture and the small mesh it is drawn with, in sprite units with the pivot
// at the origin. Sprite renderers read its render data every draw; the vertices' texture
// coordinates are derived from "uvTransform" when the sprite wakes. The mesh is a quad over the
// rectangle or a tight mesh that follows the texture's alpha. Main thread.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/GfxDevices/SpriteVertex.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Geometry/ListElement.h"

class AABB;
class Polygon2D;
class Sprite;
class Texture2D;

enum SpriteMeshType
{
    kSpriteMeshTypeFullRect = 0,
    kSpriteMeshTypeTight = 1,
};

// Something that displays a sprite and must hear when it goes. The user owns its node, links it with
// Sprite::AddUser and unlinks it (or destroys it) when it stops using the sprite.
class SpriteUser
{
  public:
    virtual ~SpriteUser() = default;
    // The sprite is being destroyed; the node is unlinked already.
    virtual void OnSpriteDestroyed(Sprite& sprite) = 0;
};

class SpriteUserNode : public ListElement
{
  public:
    explicit SpriteUserNode(SpriteUser* owner) : m_Owner(owner) {}
    ~SpriteUserNode() { RemoveFromList(); }
    SpriteUser* GetOwner() const { return m_Owner; }

  private:
    SpriteUser* m_Owner;
};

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
        kPackingModeRectangle = 1u << 1,
        kPackingRotationShift = 2, // 4 bits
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
    // Waits for a batch that still reads the vertices before they go, and tells the users.
    ~Sprite() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // The sprite over rect (texture pixels) with its pivot at pivot (0..1 of the rect). A tight mesh is
    // made only for meshType kSpriteMeshTypeTight, both sides at least 32 pixels and a texture that
    // keeps its pixels in memory; otherwise the quad.
    void Initialize(Texture2D* texture, const SpriteRect& rect, const Vector2f& pivot, float pixelsToUnits,
                    uint32_t extrude, int meshType, const Vector4f& border);
    // Derives the vertices' texture coordinates while they are marked dirty; a sprite without its
    // texture keeps them dirty.
    void UpdateTextureCoordinates();

    const SpriteRenderData& GetRenderData() const { return m_RD; }
    SpriteRenderData& GetRenderData() { return m_RD; }
    const SpriteRect& GetRect() const { return m_Rect; }
    const Vector2f& GetOffset() const { return m_Offset; }
    const Vector4f& GetBorder() const { return m_Border; }
    float GetPixelsToUnits() const { return m_PixelsToUnits; }
    uint32_t GetExtrude() const { return m_Extrude; }
    // The rectangle's box around the pivot (z half-size 0.1), shifted by (offsetX, offsetY) units.
    AABB GetBounds(float offsetX = 0, float offsetY = 0) const;

    // Nine-slice measures in the texture's GL size; (0, 0, 1, 1) without a texture. Outer and inner
    // UVs are (left, bottom, right, top); the padding is the transparent margin a tight
    // "textureRect" cut away (left, bottom, right, top, in pixels).
    Vector4f GetOuterUV() const;
    Vector4f GetInnerUV() const;
    Vector4f GetPadding() const;
    // (border left + right, border bottom + top).
    Vector2f GetMinSize() const;

    // Traces the alpha of `rect` on the texture (pixel data must be in memory) and writes each output
    // that is not null: polygon paths and mesh in sprite units around the pivot, the tight rectangle
    // in pixels of the rect, and the uv transform. detail is 0..1 (negative: chosen from the shape);
    // a pixel is solid above alphaTolerance; extrude 0 counts as 1 and at most 32. Without a texture,
    // or without the sprite mesh generator, nothing is written.
    static void GenerateShape(Texture2D* texture, float pixelsToUnits, const SpriteRect& rect,
                              const Vector2f& pivotOffset, float detail, uint8_t alphaTolerance, bool holeDetection,
                              uint32_t extrude, Polygon2D* polygon, std::vector<SerializedSpriteVertex>* vertices,
                              std::vector<uint16_t>* indices, SpriteRect* tightRect, Vector4f* uvTransform);
    // The outline of this sprite's own rectangle into polygon; a negative extrude means m_Extrude.
    void GenerateOutline(float detail, uint8_t alphaTolerance, bool holeDetection, Polygon2D& polygon,
                         int extrude) const;

    // Appends the node (unlinking it first); users hear in the order they joined.
    void AddUser(SpriteUserNode& node);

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
    ListElement m_Users; // head of the user list
};

// Marks every loaded sprite's texture coordinates for recomputing at its next AwakeFromLoad; textures
// re-uploaded at another size limit may change the reference size.
void MarkAllSpritesDirty();

// The vertex channels a sprite draw supplies: position, colour and the first uv always (0x0D), plus
// the normal and tangent the request asks for (its bits 0x22).
uint32_t GetSpriteVertexChannels(uint32_t requestedChannels);
