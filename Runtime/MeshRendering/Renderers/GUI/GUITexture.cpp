#include "Runtime/MeshRendering/Renderers/GUI/GUITexture.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Renderers/ComponentTransform.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/MathSerializeTraits.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TexturesText/Texture/Texture.h"

NORVO_IMPLEMENT_OBJECT_CLASS(GUITexture)

namespace
{
// Hidden, not saved, not unloaded with scenes.
const int kSharedMaterialHideFlags = 13;
const int kTexture2DDimension = 2;
const int kLightmapRGBMFormat = 6;
// Position, colour and the first texture coordinate.
const uint32_t kGUIChannels = 13;

PPtr<Shader> s_GUITextureShader;
PPtr<Norvo::Material> s_GUITextureMaterial;
FastPropertyName s_GUIMainTex;
FastPropertyName s_GUIMainTexST;

void EnsureSharedMaterial()
{
    if (s_GUITextureMaterial.Get())
        return;
    Shader* shader = s_GUITextureShader.Get();
    if (!shader)
    {
        shader = static_cast<Shader*>(
            GetBuiltinResourceManager().GetResource(ClassID::kShader, "Internal-GUITexture.shader"));
        s_GUITextureShader = shader;
    }
    if (shader)
        s_GUITextureMaterial = Norvo::Material::CreateMaterial(*shader, kSharedMaterialHideFlags);
}

bool IsPowerOfTwo(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

int EffectiveMipLimit(const Texture& texture)
{
    return texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
}

// The part of a padded device texture that holds the picture, as the "_MainTex" scale.
void TextureScale(const Texture& texture, float scale[2])
{
    scale[0] = scale[1] = 1.0f;
    const int width = texture.GetDataWidth(), height = texture.GetDataHeight();
    if (texture.GetDimension() != kTexture2DDimension || (IsPowerOfTwo(width) && IsPowerOfTwo(height)) ||
        texture.CanUseNonPowerOfTwoSize() || texture.GetLightmapFormat() == kLightmapRGBMFormat)
        return;
    const int shift = std::min(texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0, 31);
    const int glWidth = texture.GetGLWidth() >> shift, glHeight = texture.GetGLHeight() >> shift;
    scale[0] = (glWidth < 1 ? 1.0f : float(width >> shift) / float(glWidth)) * texture.GetUVScaleX();
    scale[1] = (glHeight < 1 ? 1.0f : float(height >> shift) / float(glHeight)) * texture.GetUVScaleY();
}
} // namespace

ColorRGBA32 GUITextureColorBytes(const ColorRGBAf& color)
{
    auto byte = [](float c) -> uint8_t { return c < 0.0f ? 0 : (c > 1.0f ? 255 : uint8_t(c * 255.0f)); };
    return ColorRGBA32(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

GUITexture::GUITexture(MemLabel label) : GUIElement(label), m_CachedMipLimit(Texture::GetMasterTextureLimit()) {}

GUITexture::~GUITexture()
{
    delete m_Sheet;
}

void GUITexture::InitializeClass()
{
    s_GUIMainTex.Init("_MainTex");
    s_GUIMainTexST.Init("_MainTex_ST");
}

void GUITexture::CleanupClass()
{
    s_GUITextureShader = PPtr<Shader>();
    s_GUITextureMaterial = PPtr<Norvo::Material>();
}

Norvo::Material* GUITexture::GetSharedMaterial()
{
    EnsureSharedMaterial();
    return s_GUITextureMaterial.Get();
}

template <class TransferFunction> void GUITexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture", kSimpleEditorMask);
    transfer.Transfer(m_Color, "m_Color", kSimpleEditorMask);
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}

NORVO_IMPLEMENT_TRANSFER(GUITexture)

void GUITexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    RebuildSheet();
}

void GUITexture::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_PixelInset = Rectf();
}

void GUITexture::CacheTextureSize(Texture& texture)
{
    m_CachedWidth = texture.GetDataWidth();
    m_CachedHeight = texture.GetDataHeight();
    m_CachedMipLimit = EffectiveMipLimit(texture);
}

void GUITexture::SetTexture(Texture* texture)
{
    m_Texture = texture;
    if (texture)
        CacheTextureSize(*texture);
    else
        m_CachedMipLimit = Texture::GetMasterTextureLimit();
    RebuildSheet();
}

void GUITexture::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    RebuildSheet();
}

NineSliceBorders GUITexture::GetBorders() const
{
    NineSliceBorders borders;
    borders.left = m_LeftBorder;
    borders.right = m_RightBorder;
    borders.top = m_TopBorder;
    borders.bottom = m_BottomBorder;
    return borders;
}

void GUITexture::SetBorders(const NineSliceBorders& borders)
{
    m_LeftBorder = borders.left;
    m_RightBorder = borders.right;
    m_TopBorder = borders.top;
    m_BottomBorder = borders.bottom;
}

void GUITexture::RebuildSheet()
{
    EnsureSharedMaterial();
    Texture* texture = m_Texture.Get();
    if (!texture)
        return;
    delete m_Sheet;
    m_Sheet = new MaterialPropertyBlock();
    float scale[2];
    TextureScale(*texture, scale);
    const float scaleOffset[4] = {scale[0], scale[1], 0.0f, 0.0f};
    const bool padded = scale[0] != 1.0f || scale[1] != 1.0f;
    m_Sheet->AddPropertyTexture(s_GUIMainTex.index, texture->GetDimension(),
                                uint32_t(padded ? texture->GetUnscaledTextureID() : texture->GetTextureID()));
    m_Sheet->AddPropertyVector(s_GUIMainTexST.index, scaleOffset);
}

Rectf GUITexture::GetScreenRect(const Rectf& cameraRect)
{
    Transform* transform = GetComponentTransform(*this);
    const Vector3f p = transform ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    const Vector3f s = transform ? transform->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
    const Rectf& inset = m_PixelInset;
    Rectf rect;
    rect.x = inset.x + cameraRect.width * (p.x - s.x / 2.0f);
    rect.width = cameraRect.width * (p.x + s.x / 2.0f) + inset.x + inset.width - rect.x;
    rect.y = inset.y + cameraRect.height * (p.y - s.y / 2.0f);
    rect.height = cameraRect.height * (p.y + s.y / 2.0f) + inset.y + inset.height - rect.y;
    return rect;
}

void GUITexture::RenderGUIElement(const Rectf& cameraRect)
{
    Texture* texture = m_Texture.Get();
    if (!texture)
        return;
    if (texture->GetDataWidth() != m_CachedWidth || texture->GetDataHeight() != m_CachedHeight ||
        EffectiveMipLimit(*texture) != m_CachedMipLimit)
    {
        CacheTextureSize(*texture);
        RebuildSheet();
    }
    Norvo::Material* material = s_GUITextureMaterial.Get();
    Shader* shader = s_GUITextureShader.Get();
    if (!material || !shader || !shader->GetShaderKitShader())
        return;

    GfxDevice& device = GetGfxDevice();
    Matrix4x4f view(device.GetViewMatrix()), world(device.GetWorldMatrix()), projection(device.GetProjectionMatrix());
    LoadPixelMatrix(Rectf(0.0f, 0.0f, cameraRect.width, cameraRect.height), device, true, false);

    GUIVertex grid[kNineSliceVertexCount];
    uint16_t gridIndices[kNineSliceIndexCount];
    BuildNineSliceGrid(GetScreenRect(cameraRect), Rectf(0.0f, 0.0f, 1.0f, 1.0f), GetBorders(), texture->GetDataWidth(),
                       texture->GetDataHeight(), GUITextureColorBytes(m_Color), kRowsUpward, grid, gridIndices);
    const int subShader = shader->GetShaderKitShader()->activeSubShader;
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
    {
        const VertexChannelBindings* channels = material->SetPassWithShader(pass, shader, subShader);
        if (!channels)
            continue;
        if (m_Sheet)
            device.SetMaterialProperties(*m_Sheet);
        DynamicVBO& vbo = device.GetDynamicVBO();
        void* vertices = nullptr;
        uint16_t* indices = nullptr;
        if (!vbo.AcquireChunk(kGUIChannels, kNineSliceVertexCount, kNineSliceIndexCount, kDrawIndexedTriangles,
                              &vertices, &indices))
            break;
        std::memcpy(vertices, grid, sizeof(grid));
        std::memcpy(indices, gridIndices, sizeof(gridIndices));
        vbo.CommitChunk(kNineSliceVertexCount, kNineSliceIndexCount);
        vbo.DrawLastChunk(*channels);
    }
    device.SetViewMatrix(view.m_Data);
    device.SetWorldMatrix(world.m_Data);
    device.SetProjectionMatrix(projection.m_Data);
}
