#pragma once
// Draws the InteractiveCloth of its game object (class id 161, renderer kind 3). Its vertices are in
// world space already: it keeps a dynamic vertex buffer of its own, refills it from the cloth's drawn
// arrays after each step that produced results, bounds itself by the simulated vertices, and, with
// pause-when-not-visible, suspends the cloth while no camera sees it. Main thread only; it reads the
// cloth's arrays after the physics step that wrote them.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"

class VBO;

namespace Norvo
{
class InteractiveCloth;
}

class ClothRenderer : public Renderer
{
    NORVO_DECLARE_OBJECT_CLASS(ClothRenderer, ClassID::kClothRenderer, Renderer)
    NORVO_DECLARE_TRANSFER()

  public:
    // Vertex channels in buffer order, with their bits in the channel masks.
    enum Channel : uint32_t
    {
        kChannelPosition = 1,
        kChannelNormal = 2,
        kChannelColor = 4,
        kChannelUV0 = 8,
        kChannelUV1 = 16,
        kChannelTangent = 32,
    };

    explicit ClothRenderer(MemLabel label);
    ~ClothRenderer() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    // Takes effect at the next visibility change.
    void SetPauseWhenNotVisible(bool pause) { m_PauseWhenNotVisible = pause; }

    // Takes up the cloth's new results and marks them consumed, then rebounds.
    void RefreshFromCloth();
    void UpdateBounds();
    // Refills the buffer with the requested channels (ClothRenderer::Channel bits) the cloth has.
    void FillVertexBuffer(uint32_t requested);
    // Draws the cloth with the requested channels; the render loop reaches it through Render.
    void DrawCloth(uint32_t requested, const VertexChannelBindings& channels);

    const AABB& GetClothBounds() const { return m_Bounds; }
    uint32_t GetUploadedChannels() const { return m_UploadedChannels; }
    uint32_t GetMissingChannels() const { return m_MissingChannels; }
    bool IsPausedByInvisibility() const { return m_PausedByInvisibility; }
    VBO* GetVertexBuffer() const { return m_VertexBuffer; }

  private:
    Norvo::InteractiveCloth* GetCloth() const;

    bool m_PauseWhenNotVisible = true;
    VBO* m_VertexBuffer = nullptr; // owned, through the mesh device services
    uint32_t m_UploadedChannels = 0;
    uint32_t m_MissingChannels = 0;
    AABB m_Bounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    bool m_PausedByInvisibility = false;
    bool m_BoundsOutOfDate = true;
    // The layout of the last full upload: a refill of the same shape goes through a stream lock.
    uint32_t m_UploadedVertexCount = 0;
    std::vector<uint8_t> m_Vertices;
};
