#pragma once
// A lens-flare asset: one texture holding several images in a fixed layout, and the chain of
// elements placed along the line from the flare through the screen centre, drawn in list order.
// Lens-flare components and lights reference it by instance id; the flare manager draws it.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class Texture;

struct FlareElement
{
    NORVO_DECLARE_SERIALIZE(FlareElement)

    uint32_t m_ImageIndex = 0;
    float m_Position = 0; // 0 at the flare, 1 at the screen centre, past 1 mirrored beyond it
    float m_Size = 0.5f;
    ColorRGBAf m_Color{1, 1, 1, 0};
    bool m_UseLightColor = true;
    bool m_Rotate = false;
    bool m_Zoom = true;
    bool m_Fade = true;
};

// The image rectangle in texture space (u across, v along the height).
struct FlareImageRect
{
    float uMin, vMin, uMax, vMax;
};

// Image `index` of texture layout `layout`, inset by the half texel (hx, hy). Indices past a layout's
// image count continue its formulas, past the texture's edge.
FlareImageRect GetFlareImageRect(int layout, uint32_t index, float hx, float hy);

class Flare : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(Flare, ClassID::kFlare, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit Flare(MemLabel label) : NamedObject(label) {}
    ~Flare() override = default;

    void ResetToDefaults() override;
    // Forgets the cached half texel, so a changed texture is measured again on the next draw.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    Texture* GetTexture() const;
    void SetTexture(Texture* texture);
    int GetTextureLayout() const { return m_TextureLayout; }
    void SetTextureLayout(int layout) { m_TextureLayout = layout; }
    std::vector<FlareElement>& GetElements() { return m_Elements; }
    const std::vector<FlareElement>& GetElements() const { return m_Elements; }
    bool GetUseFog() const { return m_UseFog; }
    void SetUseFog(bool fog) { m_UseFog = fog; }

    // Half a texel of the texture, measured once (0, 0 without a texture).
    void GetHalfTexel(float& hx, float& hy);

  private:
    PPtr<Texture> m_FlareTexture;
    int32_t m_TextureLayout = 0;
    std::vector<FlareElement> m_Elements;
    bool m_UseFog = true;
    float m_HalfTexel[2] = {0, 0}; // -1: not measured
};
