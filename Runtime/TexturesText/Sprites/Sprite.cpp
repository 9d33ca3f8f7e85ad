#include "Runtime/TexturesText/Sprites/Sprite.h"

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Texture/PowerOfTwo.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Sprite)

template <class TransferFunction> void SerializedSpriteVertex::Transfer(TransferFunction& transfer)
{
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

Sprite::Sprite(MemLabel label) : NamedObject(label) {}

Sprite::~Sprite()
{
    if (m_CPUFenceValid && IsGfxDevice())
        GetGfxDevice().WaitOnCPUFence(m_CPUFence);
    m_CPUFenceValid = false;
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
    if (transfer.IsReading())
        m_RD.uvDirty = true;
}

NORVO_IMPLEMENT_TRANSFER(Sprite)

void Sprite::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateTextureCoordinates();
}

void Sprite::Initialize(Texture2D* texture, const SpriteRect& rect, const Vector2f& pivot, float pixelsToUnits,
                        uint32_t extrude, const Vector4f& border)
{
    m_Rect = rect;
    m_Offset = Vector2f(rect.width * (pivot.x - 0.5f), rect.height * (pivot.y - 0.5f));
    m_PixelsToUnits = pixelsToUnits;
    m_Extrude = extrude;
    m_Border = border;
    m_RD.texture = texture;

    const float w = rect.width, h = rect.height, ox = m_Offset.x, oy = m_Offset.y, p = pixelsToUnits;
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
    m_RD.indices = {0, 1, 2, 2, 1, 3};
    m_RD.textureRect = rect;
    m_RD.settingsRaw &= ~uint32_t(SpriteRenderData::kTightMesh);
    m_RD.textureRectOffset = Vector2f(0, 0);
    m_RD.settingsRaw |= SpriteRenderData::kUVFromTransform;
    m_RD.uvDirty = true;
}

void Sprite::UpdateTextureCoordinates()
{
    if (!m_RD.uvDirty)
        return;
    if (!(m_RD.settingsRaw & SpriteRenderData::kUVFromTransform))
    {
        m_RD.uvDirty = false;
        return;
    }
    Texture2D* texture = m_RD.texture.Get();
    if (!texture)
        return;
    float width = float(texture->GetDataWidth()), height = float(texture->GetDataHeight());
    const bool pot = IsPowerOfTwoSize(texture->GetDataWidth()) && IsPowerOfTwoSize(texture->GetDataHeight());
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

AABB Sprite::GetBounds(float offsetX, float offsetY) const
{
    const float p = m_PixelsToUnits;
    const Vector3f center(offsetX - m_Offset.x / p, offsetY - m_Offset.y / p, 0);
    return AABB(center, Vector3f(m_Rect.width / (2 * p), m_Rect.height / (2 * p), 0.1f));
}
