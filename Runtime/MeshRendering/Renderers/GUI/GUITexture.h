#pragma once
// Draws a texture as a screen rectangle placed and sized by its game object's transform in viewport
// units, grown or shrunk by a pixel inset, tinted by a colour and cut into nine slices by four pixel
// borders. Draws with the built-in "Internal-GUITexture.shader" and a property sheet of its own, which
// is rebuilt only when the texture, its size or the global mip limit changes. Refers to the texture by
// instance id. Main thread only.
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUIElement.h"
#include "Runtime/MeshRendering/Renderers/GUI/NineSliceGrid.h"
#include "Runtime/Objects/Core/PPtr.h"

class MaterialPropertyBlock;
class Texture;
namespace Norvo
{
class Material;
}

class GUITexture : public GUIElement
{
    NORVO_DECLARE_OBJECT_CLASS(GUITexture, ClassID::kGUITexture, GUIElement)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit GUITexture(MemLabel label);
    ~GUITexture() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Colour (0.5, 0.5, 0.5, 0.5), no inset, no borders.
    void ResetToDefaults() override;
    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    PPtr<Texture> GetTexture() const { return m_Texture; }
    void SetTexture(Texture* texture);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    NineSliceBorders GetBorders() const;
    void SetBorders(const NineSliceBorders& borders);

    // The built-in shader's material (null until the resource loads).
    static Norvo::Material* GetSharedMaterial();

  private:
    void RebuildSheet();
    void CacheTextureSize(Texture& texture);

    int m_LeftBorder = 0;
    int m_RightBorder = 0;
    int m_TopBorder = 0;
    int m_BottomBorder = 0;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color{0.0f, 0.0f, 0.0f, 0.0f};
    Rectf m_PixelInset;
    MaterialPropertyBlock* m_Sheet = nullptr; // owned
    int m_CachedWidth = 0;
    int m_CachedHeight = 0;
    int m_CachedMipLimit = 0;
};

// The byte colour of a GUI texture's tint: below 0 gives 0, above 1 gives 255, else truncated × 255.
ColorRGBA32 GUITextureColorBytes(const ColorRGBAf& color);

// Draws `texture` over `screen` (pixels under the current matrices; rows from the top down), cut into
// nine slices when any border is non-zero; `source` is the drawn part of the texture in uv. Without a
// material the shared GUI texture material draws it; the material's "_MainTex" becomes the texture.
// A null texture is reported and draws nothing.
void DrawGUITexture(const Rectf& screen, Texture* texture, const Rectf& source, const NineSliceBorders& borders,
                    ColorRGBA32 color, Norvo::Material* material);
// The whole texture, without borders or with them.
void DrawGUITexture(const Rectf& screen, Texture* texture, ColorRGBA32 color, Norvo::Material* material);
void DrawGUITexture(const Rectf& screen, Texture* texture, const NineSliceBorders& borders, ColorRGBA32 color,
                    Norvo::Material* material);
