/*
 * Builds a sprite's mesh from a rectangle of a texture and answers its bounds, borders and texture
 * coordinates. Initialize or loading fills the render data and marks the coordinates dirty, and
 * UpdateTextureCoordinates later derives them from the vertex positions and uvTransform.
 * Rectangles, borders and m_Offset are in texture pixels, while vertex positions are divided by
 * the pixels-to-units value. Objects using the sprite sit in an intrusive list and are told when
 * it is destroyed.
 */
#include "Runtime/TexturesText/Sprites/Sprite.h"

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Texture/PowerOfTwo.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Sprite)

template <class TransferFunction> void SerializedSpriteVertex::Transfer(TransferFunction& transfer)
{
    // Going through a Vector3f and copying back serves reading and writing alike. The uv pair is
    // not transferred here.
    Vector3f pos(position[0], position[1], position[2]);
    transfer.Transfer(pos, "pos");
    position[0] = pos.x;
    position[1] = pos.y;
    position[2] = pos.z;
}

template <class TransferFunction> void SpriteRenderData::Transfer(TransferFunction& transfer)
{
    TRANSFER(texture);
    TRANSFER(vertices);
    TRANSFER(indices);
    transfer.Align();
    TRANSFER(textureRect);
    TRANSFER(textureRectOffset);
    TRANSFER(settingsRaw);
    TRANSFER(uvTransform);
}

Sprite::Sprite(MemLabel label) : NamedObject(label)
{
    m_Users.InitAsHead();
}

Sprite::~Sprite()
{
    // Fenced work has to finish before the members it may use are destroyed.
    if (m_CPUFenceValid && IsGfxDevice())
        GetGfxDevice().WaitOnCPUFence(m_CPUFence);
    m_CPUFenceValid = false;
    // Each node is unlinked before its user hears, so a user may drop or reuse it meanwhile.
    while (m_Users.GetNext() != &m_Users)
    {
        SpriteUserNode* node = static_cast<SpriteUserNode*>(m_Users.GetNext());
        node->RemoveFromList();
        node->GetOwner()->OnSpriteDestroyed(*this);
    }
}

void Sprite::AddUser(SpriteUserNode& node)
{
    // Unlinking first lets a node move here from another list. Inserting before the head puts it
    // last, so users are notified in the order they were added.
    node.RemoveFromList();
    node.InsertBefore(&m_Users);
}

template <class TransferFunction> void Sprite::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Rect);
    TRANSFER(m_Offset);
    TRANSFER(m_Border);
    TRANSFER(m_PixelsToUnits);
    TRANSFER(m_Extrude);
    TRANSFER(m_RD);
    transfer.Align();
    // Freshly read positions and transform make existing coordinates stale; AwakeFromLoad
    // recomputes them.
    if (transfer.IsReading())
        m_RD.uvDirty = true;
}

NORVO_IMPLEMENT_TRANSFER(Sprite)

void Sprite::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateTextureCoordinates();
}

// Does not compute the uvs itself, so UpdateTextureCoordinates must run before they are used.
// pixelsToUnits must not be 0, since positions are divided by it.
void Sprite::Initialize(Texture2D* texture, const SpriteRect& rect, const Vector2f& pivot, float pixelsToUnits,
                        uint32_t extrude, int meshType, const Vector4f& border)
{
    m_Rect = rect;
    // Pivot distance from the rectangle's centre, in pixels: a 100 by 50 rectangle with pivot (0,
    // 0) gives (-50, -25).
    m_Offset = Vector2f(rect.width * (pivot.x - 0.5f), rect.height * (pivot.y - 0.5f));
    m_PixelsToUnits = pixelsToUnits;
    m_Extrude = extrude;
    m_Border = border;
    m_RD.texture = texture;

    // A tight mesh needs at least 32 pixels on both sides, pixel data on the CPU side and an
    // installed shape generator; failing one of these, the sprite silently becomes a quad.
    const bool tight = meshType == kSpriteMeshTypeTight && rect.width >= 32 && rect.height >= 32 && texture &&
                       texture->GetRawImageData() && GetTexturesTextServices().generateSpriteShape;
    if (tight)
    {
        m_RD.vertices.clear();
        m_RD.indices.clear();
        SpriteRect tightRect;
        GenerateShape(texture, pixelsToUnits, rect, m_Offset, -1, 0, true, extrude, nullptr, &m_RD.vertices,
                      &m_RD.indices, &tightRect, &m_RD.uvTransform);
        // The generated rectangle is relative to the sprite's own, hence the added origin.
        m_RD.textureRect.x = rect.x + tightRect.x;
        m_RD.textureRect.y = rect.y + tightRect.y;
        m_RD.textureRect.width = tightRect.width;
        m_RD.textureRect.height = tightRect.height;
        m_RD.settingsRaw |= SpriteRenderData::kTightMesh;
    }
    else
    {
        const float w = rect.width, h = rect.height, ox = m_Offset.x, oy = m_Offset.y, p = pixelsToUnits;
        // Maps a position back to a texture pixel. With rect.x = 20, width 100, pivot 0 and 100
        // pixels per unit, the x pair is (100, 20), so the corners at 0 and 1 land on pixels 20
        // and 120.
        m_RD.uvTransform = Vector4f(p, w / 2 + rect.x + ox, p, h / 2 + rect.y + oy);
        const float corners[4][2] = {
            {-w / 2 - ox, h / 2 - oy}, {w / 2 - ox, h / 2 - oy}, {-w / 2 - ox, -h / 2 - oy}, {w / 2 - ox, -h / 2 - oy}};
        m_RD.vertices.assign(4, SerializedSpriteVertex());
        for (int i = 0; i < 4; ++i)
        {
            SerializedSpriteVertex& v = m_RD.vertices[size_t(i)];
            v.position[0] = corners[i][0] / p;
            v.position[1] = corners[i][1] / p;
            v.position[2] = 0;
            v.uv[0] = v.uv[1] = 0;
        }
        // Corners run top left, top right, bottom left, bottom right; the two triangles share the
        // diagonal from 1 to 2.
        m_RD.indices = {0, 1, 2, 2, 1, 3};
        m_RD.textureRect = rect;
        // The object may have held a tight mesh before, so the flag is cleared explicitly.
        m_RD.settingsRaw &= ~uint32_t(SpriteRenderData::kTightMesh);
    }
    m_RD.textureRectOffset = Vector2f(m_RD.textureRect.x - rect.x, m_RD.textureRect.y - rect.y);
    m_RD.settingsRaw |= SpriteRenderData::kUVFromTransform;
    m_RD.uvDirty = true;
}

void Sprite::UpdateTextureCoordinates()
{
    if (!m_RD.uvDirty)
        return;
    // Without this flag the uvs already in the vertices are kept.
    if (!(m_RD.settingsRaw & SpriteRenderData::kUVFromTransform))
    {
        m_RD.uvDirty = false;
        return;
    }
    Texture2D* texture = m_RD.texture.Get();
    // The dirty flag stays set, so a later call tries again once the texture resolves.
    if (!texture)
        return;
    float width = float(texture->GetDataWidth()), height = float(texture->GetDataHeight());
    const bool pot = IsPowerOfTwoSize(texture->GetDataWidth()) && IsPowerOfTwoSize(texture->GetDataHeight());
    // A 2D texture whose size is not a power of two, and which cannot be used that way, is divided
    // by its GL size instead of its data size.
    if (texture->GetDimension() == 2 && !pot && !texture->CanUseNonPowerOfTwoSize())
    {
        width = float(texture->GetGLWidth());
        height = float(texture->GetGLHeight());
    }
    const Vector4f& t = m_RD.uvTransform;
    for (SerializedSpriteVertex& v : m_RD.vertices)
    {
        v.uv[0] = (t.x * v.position[0] + t.y) / width;
        v.uv[1] = (t.z * v.position[1] + t.w) / height;
    }
    m_RD.uvDirty = false;
}

// Covers the full rectangle even for a tight mesh. With 100 by 50 pixels, pivot (0, 0) and 100
// pixels per unit, the centre is (0.5, 0.25) plus the given offset, and the half sizes are 0.5 and
// 0.25.
AABB Sprite::GetBounds(float offsetX, float offsetY) const
{
    const float p = m_PixelsToUnits;
    const Vector3f center(offsetX - m_Offset.x / p, offsetY - m_Offset.y / p, 0);
    return AABB(center, Vector3f(m_Rect.width / (2 * p), m_Rect.height / (2 * p), 0.1f));
}

Vector4f Sprite::GetOuterUV() const
{
    const Texture2D* texture = m_RD.texture.Get();
    if (!texture)
        return Vector4f(0, 0, 1, 1);
    const float w = float(texture->GetGLWidth()), h = float(texture->GetGLHeight());
    const SpriteRect& r = m_RD.textureRect;
    return Vector4f(r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h);
}

Vector4f Sprite::GetInnerUV() const
{
    const Texture2D* texture = m_RD.texture.Get();
    if (!texture)
        return Vector4f(0, 0, 1, 1);
    const float w = float(texture->GetGLWidth()), h = float(texture->GetGLHeight());
    // The rectangle's origin in the texture.
    const float ox = m_RD.textureRect.x - m_RD.textureRectOffset.x, oy = m_RD.textureRect.y - m_RD.textureRectOffset.y;
    // Borders are left, bottom, right, top, measured from the full rectangle and not the tight
    // one. Origin 20, width 100, side borders of 10 and a texture 200 wide give u from 0.15 to
    // 0.55.
    return Vector4f((ox + m_Border.x) / w, (oy + m_Border.y) / h, (ox + m_Rect.width - m_Border.z) / w,
                    (oy + m_Rect.height - m_Border.w) / h);
}

// Pixels between the full rectangle and the used one, as left, bottom, right, top: width 100 with
// 60 used from offset 15 leaves 15 and 25.
Vector4f Sprite::GetPadding() const
{
    if (!m_RD.texture.Get())
        return Vector4f(0, 0, 1, 1);
    const SpriteRect& r = m_RD.textureRect;
    const Vector2f& o = m_RD.textureRectOffset;
    return Vector4f(o.x, o.y, m_Rect.width - (r.width + o.x), m_Rect.height - (r.height + o.y));
}

Vector2f Sprite::GetMinSize() const
{
    return Vector2f(m_Border.x + m_Border.z, m_Border.y + m_Border.w);
}

// Only sets the flags; each sprite's coordinates change at its next UpdateTextureCoordinates.
void MarkAllSpritesDirty()
{
    std::vector<Object*> sprites;
    Object::FindObjectsOfType(ClassID::kSprite, &sprites, false);
    for (Object* object : sprites)
        static_cast<Sprite*>(object)->GetRenderData().uvDirty = true;
}

uint32_t GetSpriteVertexChannels(uint32_t requestedChannels)
{
    const uint32_t kAlways = 0x0D;   // position, colour, first uv
    const uint32_t kOptional = 0x22; // normal, tangent
    // Requests outside the optional set are dropped: 0x02 gives 0x0F, while 0x10 gives just 0x0D.
    return (requestedChannels & kOptional) | kAlways;
}
