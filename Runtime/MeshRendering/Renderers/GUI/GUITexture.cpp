/*
 * Draws textured rectangles along two paths that share one built-in material and the pass loop in
 * DrawWithEveryPass. The component keeps a property sheet with its texture and scale, refreshes it
 * in RenderGUIElement when the cached size or mip limit no longer matches, and lays the sheet over
 * the shared material. The DrawGUITexture functions have no sheet and write the texture into the
 * material itself. InitializeClass must run before either path, because both use the property
 * names it sets up.
 */
#include "Runtime/MeshRendering/Renderers/GUI/GUITexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/Foundation/Log/LogAssert.h"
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

// Returns at once when the material exists. A shader that cannot be had leaves both pointers empty
// without a message here, and the next call tries again, so callers must cope with a null
// material.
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
    // A power of two has a single bit set, which value & (value - 1) clears: 64 & 63 is 0, while
    // 100 & 99 is 96. Zero would pass that test, so it is ruled out first.
    return value > 0 && (value & (value - 1)) == 0;
}

// A texture without mip maps ignores the global limit, so changing the limit does not force its
// sheet to be rebuilt.
int EffectiveMipLimit(const Texture& texture)
{
    return texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
}

// The part of a padded device texture that holds the picture, as the "_MainTex" scale. A texture that
// is not padded gets (1, 1), or its own uv scale with `plainUVScale`.
void TextureScale(const Texture& texture, float scale[2], bool plainUVScale = false)
{
    scale[0] = plainUVScale ? texture.GetUVScaleX() : 1.0f;
    scale[1] = plainUVScale ? texture.GetUVScaleY() : 1.0f;
    const int width = texture.GetDataWidth(), height = texture.GetDataHeight();
    // In these cases the scale stays as set above. Only a 2D texture with a side that is not a
    // power of two, which the device cannot take at that size, goes on to the padding ratio.
    if (texture.GetDimension() != kTexture2DDimension || (IsPowerOfTwo(width) && IsPowerOfTwo(height)) ||
        texture.CanUseNonPowerOfTwoSize() || texture.GetLightmapFormat() == kLightmapRGBMFormat)
        return;
    // The limit drops that many top mip levels, halving both sizes each time. The cap of 31 keeps
    // the shift of an int defined.
    const int shift = std::min(texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0, 31);
    const int glWidth = texture.GetGLWidth() >> shift, glHeight = texture.GetGLHeight() >> shift;
    // A picture 100 wide in a device texture 128 wide gives 100 / 128 = 0.78125, times the uv
    // scale; one dropped level gives 50 / 64, the same. A device size shifted down to 0 would
    // divide by zero, so the ratio is then 1.
    scale[0] = (glWidth < 1 ? 1.0f : float(width >> shift) / float(glWidth)) * texture.GetUVScaleX();
    scale[1] = (glHeight < 1 ? 1.0f : float(height >> shift) / float(glHeight)) * texture.GetUVScaleY();
}
// Draws the vertices with every pass of the material (the given shader's active subshader), each pass
// with `sheet` on top when there is one. Stops when the device gives no room for the geometry.
void DrawWithEveryPass(Norvo::Material& material, Shader& shader, const MaterialPropertyBlock* sheet,
                       const GUIVertex* vertices, int vertexCount, const uint16_t* indices, int indexCount)
{
    GfxDevice& device = GetGfxDevice();
    // Callers must have checked that GetShaderKitShader is not null.
    const int subShader = shader.GetShaderKitShader()->activeSubShader;
    for (int pass = 0; pass < material.GetPassCount(); ++pass)
    {
        const VertexChannelBindings* channels = material.SetPassWithShader(pass, &shader, subShader);
        if (!channels)
            continue;
        // Applied after the pass is set, so that the sheet's values go over those from the
        // material.
        if (sheet)
            device.SetMaterialProperties(*sheet);
        DynamicVBO& vbo = device.GetDynamicVBO();
        void* chunkVertices = nullptr;
        uint16_t* chunkIndices = nullptr;
        // The geometry is copied into a new chunk for each pass, since DrawLastChunk draws the
        // chunk just committed. A failed request ends the loop, whereas a pass without channels is
        // merely skipped.
        if (!vbo.AcquireChunk(kGUIChannels, uint32_t(vertexCount), uint32_t(indexCount), kDrawIndexedTriangles,
                              &chunkVertices, &chunkIndices))
            break;
        std::memcpy(chunkVertices, vertices, sizeof(GUIVertex) * size_t(vertexCount));
        std::memcpy(chunkIndices, indices, sizeof(uint16_t) * size_t(indexCount));
        vbo.CommitChunk(uint32_t(vertexCount), uint32_t(indexCount));
        vbo.DrawLastChunk(*channels);
    }
}

// Rows from the top of the rectangle down, as immediate-mode drawing lays them out.
void BuildPlainQuad(const Rectf& screen, const Rectf& source, ColorRGBA32 color, GUIVertex* vertices, uint16_t* indices)
{
    // The edges are rounded, not the size, so rectangles that share an edge meet without a gap. x
    // 10.4 with width 5.3 gives left 10 and right 16, a width of 6.
    auto rnd = [](float v) { return std::floor(v + 0.5f); };
    const float left = rnd(screen.x), right = rnd(screen.x + screen.width);
    const float top = rnd(screen.y + screen.height), bottom = rnd(screen.y);
    const float u0 = source.x, u1 = source.x + source.width, v0 = source.y, v1 = source.y + source.height;
    vertices[0] = GUIVertex{left, top, 0.0f, color, u0, v0};
    vertices[1] = GUIVertex{right, top, 0.0f, color, u1, v0};
    vertices[2] = GUIVertex{left, bottom, 0.0f, color, u0, v1};
    vertices[3] = GUIVertex{right, bottom, 0.0f, color, u1, v1};
    // Two triangles that share the edge from vertex 2 to vertex 1, in the same corner order as a
    // cell of the nine-slice grid.
    const uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
    std::memcpy(indices, quad, sizeof(quad));
}
} // namespace

void DrawGUITexture(const Rectf& screen, Texture* texture, const Rectf& source, const NineSliceBorders& borders,
                    ColorRGBA32 color, Norvo::Material* material)
{
    EnsureSharedMaterial();
    if (!texture)
    {
        NORVO_ERROR("DrawGUITexture: texture is null");
        return;
    }
    if (!material)
        material = s_GUITextureMaterial.Get();
    Shader* shader = material ? material->GetShader() : nullptr;
    if (!shader || !shader->GetShaderKitShader())
        return;

    // Sized for the sliced case; a plain quad fills only the first 4 vertices and 6 indices, and
    // the counts passed on below must match.
    GUIVertex vertices[kNineSliceVertexCount];
    uint16_t indices[kNineSliceIndexCount];
    const bool sliced = borders.left || borders.right || borders.top || borders.bottom;
    if (sliced)
        BuildNineSliceGrid(screen, source, borders, texture->GetDataWidth(), texture->GetDataHeight(), color,
                           kRowsDownward, vertices, indices);
    else
        BuildPlainQuad(screen, source, color, vertices, indices);

    float scale[2];
    TextureScale(*texture, scale, true);
    // These values stay on the material after the call, the shared one included. The component is
    // not affected, because its sheet sets the texture and scale again for each pass.
    material->SetTexture(s_GUIMainTex.index, texture);
    material->SetTextureScale(s_GUIMainTex.index, Vector2f(scale[0], scale[1]));
    DrawWithEveryPass(*material, *shader, nullptr, vertices, sliced ? kNineSliceVertexCount : 4, indices,
                      sliced ? kNineSliceIndexCount : 6);
}

void DrawGUITexture(const Rectf& screen, Texture* texture, ColorRGBA32 color, Norvo::Material* material)
{
    DrawGUITexture(screen, texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), NineSliceBorders(), color, material);
}

void DrawGUITexture(const Rectf& screen, Texture* texture, const NineSliceBorders& borders, ColorRGBA32 color,
                    Norvo::Material* material)
{
    DrawGUITexture(screen, texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), borders, color, material);
}

ColorRGBA32 GUITextureColorBytes(const ColorRGBAf& color)
{
    // Truncates instead of rounding: 0.5 * 255 = 127.5 becomes 127. The range tests come first
    // because converting a float outside the range of uint8_t is undefined.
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

// Drops the references only; a later EnsureSharedMaterial looks the shader up and creates the
// material anew.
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
    // The cached size is not refreshed here, so a newly loaded component, still at 0 x 0, builds
    // its sheet again at its first draw.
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
    // With a null texture this keeps the old sheet, which stays undrawn because RenderGUIElement
    // returns early without a texture.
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

// Needs no new sheet: the borders go into the grid, which is built afresh at every draw.
void GUITexture::SetBorders(const NineSliceBorders& borders)
{
    m_LeftBorder = borders.left;
    m_RightBorder = borders.right;
    m_TopBorder = borders.top;
    m_BottomBorder = borders.bottom;
}

void GUITexture::RebuildSheet()
{
    // RenderGUIElement does not create the shared material itself and relies on this call having
    // done so.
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
    // A scale other than 1 goes with the unscaled texture id, because the sheet's "_MainTex_ST"
    // already carries the scale. Id and scale must change together.
    m_Sheet->AddPropertyTexture(s_GUIMainTex.index, texture->GetDimension(),
                                uint32_t(padded ? texture->GetUnscaledTextureID() : texture->GetTextureID()));
    m_Sheet->AddPropertyVector(s_GUIMainTexST.index, scaleOffset);
}

// The transform gives centre and size, and the inset moves and grows the result. With a camera 800
// wide, p.x 0.5, s.x 0.25, inset x 10 and inset width -20, the left edge is 10 + 300 = 310 and the
// width 500 + 10 - 20 - 310 = 180. A scale of 0 leaves the inset's width alone as the size.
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
    // The sheet's scale comes from the data size and the mip limit, so a change in either makes it
    // stale. The cache is updated first, so the rebuild happens once per change and not at each
    // draw.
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
    // Copies taken before LoadPixelMatrix replaces the device's matrices; the returns above come
    // earlier and so need no restore.
    Matrix4x4f view(device.GetViewMatrix()), world(device.GetWorldMatrix()), projection(device.GetProjectionMatrix());
    LoadPixelMatrix(Rectf(0.0f, 0.0f, cameraRect.width, cameraRect.height), device, true, false);

    GUIVertex grid[kNineSliceVertexCount];
    uint16_t gridIndices[kNineSliceIndexCount];
    // The grid is used even when all borders are 0; its outer cells then have no area and the
    // middle one covers the rectangle.
    BuildNineSliceGrid(GetScreenRect(cameraRect), Rectf(0.0f, 0.0f, 1.0f, 1.0f), GetBorders(), texture->GetDataWidth(),
                       texture->GetDataHeight(), GUITextureColorBytes(m_Color), kRowsUpward, grid, gridIndices);
    DrawWithEveryPass(*material, *shader, m_Sheet, grid, kNineSliceVertexCount, gridIndices, kNineSliceIndexCount);
    device.SetViewMatrix(view.m_Data);
    device.SetWorldMatrix(world.m_Data);
    device.SetProjectionMatrix(projection.m_Data);
}
