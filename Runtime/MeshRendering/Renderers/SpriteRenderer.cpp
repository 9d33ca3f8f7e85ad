/*
 * Keeps a sprite's texture properties, bounds and vertex colour in the form the renderer needs,
 * and streams its mesh to the device. Loading and SetSprite both call BoundsChanged and then
 * UpdateSpriteProperties, so the property block follows the sprite reference. UpdateTransformInfo
 * later brings the matrix and the local box up to date and derives the world box from them. Render
 * reads the sprite afresh at each draw, so a colour change needs no notification. The default
 * material and the two property names are statics shared by all sprite renderers, set up from
 * InitializeClass and its graphics callback.
 */
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"

#include <cstring>

#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/Foundation/Utility/CallbackArray.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/Renderers/RendererAnimationBindings.h"
#include "Runtime/MeshRendering/TransformVertices.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Shading/ColorSpaceConversion.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

NORVO_IMPLEMENT_OBJECT_CLASS(SpriteRenderer)

namespace
{
PPtr<Norvo::Material> s_DefaultSpriteMaterial;
FastPropertyName s_MainTex;
FastPropertyName s_MainTexTexelSize;
// Registered by address in InitializeClass and removed by the same address in CleanupClass. The
// lookup waits for the graphics callback, so Reset assigns a null material if it runs earlier.
void FindDefaultSpriteMaterial()
{
    s_DefaultSpriteMaterial = static_cast<Norvo::Material*>(
        GetBuiltinResourceManager().GetResource(ClassID::kMaterial, "Sprites-Default.mat"));
}

// The sprite when it resolves and has at least one index.
Sprite* DrawableSprite(const PPtr<Sprite>& reference)
{
    Sprite* sprite = reference.Get();
    return sprite && !sprite->GetRenderData().indices.empty() ? sprite : nullptr;
}
} // namespace

ColorRGBA32 SpriteColorBytes(const ColorRGBAf& color)
{
    auto byte = [](float c) -> uint8_t
    {
        if (!(c > 0))
            return 0;
        if (c > 1)
            return 255;
        return static_cast<uint8_t>(c * 255.0f + 0.5f);
    };
    return ColorRGBA32(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

SpriteRenderer::SpriteRenderer(MemLabel label) : Renderer(label, kRendererSprite)
{
    m_CastShadows = false;
    m_ReceiveShadows = false;
}

void SpriteRenderer::InitializeClass()
{
    s_MainTex.Init("_MainTex");
    s_MainTexTexelSize.Init("_MainTex_TexelSize");
    GetGlobalCallbacks()[GlobalCallbacks::kEngineGraphicsInitializedCallbacks].Register(&FindDefaultSpriteMaterial);
    RegisterSpriteRendererAnimationBinding();
}

void SpriteRenderer::CleanupClass()
{
    // The binding and the callback go before the material reference is cleared, so the callback
    // can't fill it again afterwards.
    UnregisterSpriteRendererAnimationBinding();
    GetGlobalCallbacks()[GlobalCallbacks::kEngineGraphicsInitializedCallbacks].Unregister(&FindDefaultSpriteMaterial);
    s_DefaultSpriteMaterial = PPtr<Norvo::Material>();
}

Norvo::Material* SpriteRenderer::GetDefaultSpriteMaterial()
{
    return s_DefaultSpriteMaterial.Get();
}

template <class TransferFunction> void SpriteRenderer::Transfer(TransferFunction& transfer)
{
    // Base fields come first, then the sprite, then the colour. A reader that works by position
    // depends on this order.
    Super::Transfer(transfer);
    TRANSFER(m_Sprite);
    TRANSFER(m_Color);
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(SpriteRenderer)

void SpriteRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Transfer writes m_Sprite directly and bypasses SetSprite, so the same two refresh steps are
    // repeated here.
    BoundsChanged();
    UpdateSpriteProperties();
}

void SpriteRenderer::Reset()
{
    Super::Reset();
    SetMaterialCount(1);
    SetMaterial(GetDefaultSpriteMaterial(), 0);
}

void SpriteRenderer::SetSprite(PPtr<Sprite> sprite)
{
    // Compares references, not contents. Passing the current sprite again refreshes nothing;
    // UpdateSpriteProperties has to be called directly for that.
    if (sprite == m_Sprite)
        return;
    m_Sprite = sprite;
    BoundsChanged();
    UpdateSpriteProperties();
}

void SpriteRenderer::UpdateSpriteProperties()
{
    Sprite* sprite = m_Sprite.Get();
    // An unresolved sprite leaves the block as it was. Render also stops on such a sprite, so the
    // old texture isn't drawn through it.
    if (!sprite)
        return;
    MaterialPropertyBlock& block = GetOrCreatePropertyBlock();
    Texture2D* texture = sprite->GetRenderData().texture.Get();
    // These zeros are written when the sprite has no texture, which overwrites the values of the
    // previous sprite instead of leaving them in the block.
    float texelSize[4] = {0, 0, 0, 0};
    uint32_t textureID = 0;
    if (texture)
    {
        textureID = static_cast<uint32_t>(texture->GetTextureID());
        texelSize[0] = texture->GetTexelSizeX();
        texelSize[1] = texture->GetTexelSizeY();
        texelSize[2] = float(texture->GetDataWidth());
        texelSize[3] = float(texture->GetDataHeight());
    }
    block.SetTexture(s_MainTex.index, 2, textureID);
    block.SetVector(s_MainTexTexelSize.index, texelSize);
    // Follows both writes so that the hash is taken from the new texture and texel size.
    UpdatePropertyBlockHash();
}

ColorRGBA32 SpriteRenderer::GetVertexColor() const
{
    // The conversion runs on the float colour, before rounding to bytes, so dark linear values
    // lose less precision.
    return SpriteColorBytes(IsLinearColorSpaceActive() ? GammaToLinearSpace(m_Color) : m_Color);
}

void SpriteRenderer::GetGeometrySize(uint32_t& indexCount, uint32_t& vertexCount) const
{
    // Uses the same DrawableSprite test as Render, so a sprite that would draw nothing also adds
    // nothing to the batch totals in RenderMultiple.
    indexCount = vertexCount = 0;
    if (Sprite* sprite = DrawableSprite(m_Sprite))
    {
        indexCount = static_cast<uint32_t>(sprite->GetRenderData().indices.size());
        vertexCount = static_cast<uint32_t>(sprite->GetRenderData().vertices.size());
    }
}

void SpriteRenderer::UpdateLocalAABB()
{
    Sprite* sprite = m_Sprite.Get();
    // Without a sprite the box is a point at the local origin, so the world box shrinks to the
    // renderer's position.
    m_TransformInfo.localAABB = sprite ? sprite->GetBounds() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void SpriteRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
    {
        Transform* transform = GetEffectiveTransform();
        info.invScale = 1.0f;
        // Stays 0 when there is no transform. The masking below replaces the lowest two bits and
        // keeps any higher ones.
        int type = 0;
        if (transform)
            type = transform->CalculateLocalToWorldMatrix(info.worldMatrix);
        else
            info.worldMatrix.SetIdentity();
        // Sprites are always drawn as non-uniformly scaled, so the device renormalises their normals.
        info.transformType = (type & ~3) | kNonUniformScaleTransformType;
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    // Runs on every call, outside both dirty checks, because a change to either the matrix or the
    // local box moves the world box.
    TransformAABBByCorners(info.localAABB, info.worldMatrix, info.worldAABB);
}

void SpriteRenderer::Render(int, const VertexChannelBindings& channels)
{
    Sprite* sprite = DrawableSprite(m_Sprite);
    if (!sprite)
        return;
    const SpriteRenderData& data = sprite->GetRenderData();
    // The same channel mask goes to AcquireChunk and TransformSpriteVertices; it fixes the vertex
    // layout, so the two must agree.
    const uint32_t spriteChannels = GetSpriteVertexChannels(channels.sourceMask);
    const uint32_t vertexCount = static_cast<uint32_t>(data.vertices.size());
    const uint32_t indexCount = static_cast<uint32_t>(data.indices.size());
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    // The order is acquire, fill, commit, draw. A failed acquire leaves nothing to commit, so the
    // draw is dropped.
    if (!vbo.AcquireChunk(spriteChannels, vertexCount, indexCount, kDrawIndexedTriangles, &vertices, &indices))
        return;
    // Vertices are written in sprite space. The batched path differs: it hands each entry's world
    // matrix to the device.
    Matrix4x4f identity;
    identity.SetIdentity();
    TransformSpriteVertices(data.vertices.data(), vertexCount * sizeof(SpriteVertex), identity,
                            static_cast<uint8_t*>(vertices), spriteChannels, GetVertexColor().GetUInt32());
    // Indices need no rebasing because the chunk holds this sprite's vertices alone.
    std::memcpy(indices, data.indices.data(), indexCount * sizeof(uint16_t));
    vbo.CommitChunk(vertexCount, indexCount);
    if (m_CustomProperties)
        device.SetMaterialProperties(*m_CustomProperties);
    vbo.DrawLastChunk(channels);
}
