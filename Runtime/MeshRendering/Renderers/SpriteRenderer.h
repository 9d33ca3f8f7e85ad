#pragma once
// Draws one sprite tinted by a colour. It keeps no geometry of its own: every draw streams the
// sprite's vertices and indices into the device's dynamic buffer, alone or batched with other
// sprites of the same pass (at most 2048 indices a batch). The sprite's texture reaches the shared
// sprite material through the renderer's own property block ("_MainTex", "_MainTex_TexelSize").
// Refers to the sprite by instance id. Main thread.
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Core/ClassIDs.h"

class Sprite;
struct BatchInstance;

class SpriteRenderer : public Renderer
{
    NORVO_DECLARE_OBJECT_CLASS(SpriteRenderer, ClassID::kSpriteRenderer, Renderer)
    NORVO_DECLARE_TRANSFER()

  public:
    static constexpr uint32_t kMaxBatchIndices = 2048;

    explicit SpriteRenderer(MemLabel label);

    static void InitializeClass();
    static void CleanupClass();
    // The built-in "Sprites-Default.mat"; null before graphics are initialised or without it.
    static Norvo::Material* GetDefaultSpriteMaterial();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    PPtr<Sprite> GetSprite() const { return m_Sprite; }
    void SetSprite(PPtr<Sprite> sprite);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color) { m_Color = color; }
    // The vertex colour: m_Color, linear in a linear-space project, as bytes.
    ColorRGBA32 GetVertexColor() const;
    // Rewrites the sprite texture properties of the property block when the sprite resolves.
    void UpdateSpriteProperties();
    // (index count, vertex count); zeros without a sprite or without a whole index.
    void GetGeometrySize(uint32_t& indexCount, uint32_t& vertexCount) const;

    // Draws a run of type-4 queue entries of one material pass.
    static void RenderMultiple(const BatchInstance* entries, int count, const VertexChannelBindings& channels);

  protected:
    void UpdateLocalAABB() override;

  private:
    PPtr<Sprite> m_Sprite;
    ColorRGBAf m_Color{1, 1, 1, 1};
};

// The bytes of a colour: below 0 gives 0, above 1 gives 255, else the rounded c * 255.
ColorRGBA32 SpriteColorBytes(const ColorRGBAf& color);
