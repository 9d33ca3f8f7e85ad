/*
 * Transfers the flare asset's data and works out where each image lies in its texture. The half
 * texel is measured lazily: loading or SetTexture marks it with -1, and the next GetHalfTexel
 * fills it in. GetFlareImageRect depends only on its arguments, so the caller passes that half
 * texel in.
 */
#include "Runtime/CameraRendering/Flares/Flare.h"

#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Texture/Texture.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Flare)

template <class TransferFunction> void FlareElement::Transfer(TransferFunction& transfer)
{
    TRANSFER_WITH_FLAGS(m_ImageIndex, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_Position, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_Size, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_Color, kSimpleEditorMask);
    TRANSFER(m_UseLightColor);
    TRANSFER(m_Rotate);
    TRANSFER(m_Zoom);
    TRANSFER(m_Fade);
}

template <class TransferFunction> void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER_WITH_FLAGS(m_FlareTexture, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_TextureLayout, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_Elements, kSimpleEditorMask);
    TRANSFER(m_UseFog);
}

NORVO_IMPLEMENT_TRANSFER(Flare)

void Flare::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_TextureLayout = 0;
    m_Elements.assign(1, FlareElement());
    m_UseFog = true;
}

void Flare::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_HalfTexel[0] = m_HalfTexel[1] = -1;
}

Texture* Flare::GetTexture() const
{
    return m_FlareTexture;
}

void Flare::SetTexture(Texture* texture)
{
    m_FlareTexture = texture;
    m_HalfTexel[0] = m_HalfTexel[1] = -1;
}

void Flare::GetHalfTexel(float& hx, float& hy)
{
    // Only the first entry is tested, so both must be set and cleared together. Without a texture
    // 0 is stored, which counts as measured until the mark is set again.
    if (m_HalfTexel[0] == -1)
    {
        const Texture* texture = GetTexture();
        m_HalfTexel[0] = texture ? texture->GetTexelSizeX() * 0.5f : 0;
        m_HalfTexel[1] = texture ? texture->GetTexelSizeY() * 0.5f : 0;
    }
    hx = m_HalfTexel[0];
    hy = m_HalfTexel[1];
}

FlareImageRect GetFlareImageRect(int layout, uint32_t index, float hx, float hy)
{
    const int i = int(index);
    if (layout == 0)
    {
        if (i == 0)
            return {hx, hy, 1 - hx, 0.5f - hy};
        // Images 1 to 4 form two columns and two rows: index 4 gives k = 1, s = 1, so u 0.5 to 1
        // and v 0.75 to 1 before the inset.
        const int k = (i - 1) >> 1, s = (i - 1) & 1;
        return {s * 0.5f + hx, 0.5f + k * 0.25f + hy, (s + 1) * 0.5f - hx, 0.5f + (k + 1) * 0.25f - hy};
    }
    if (layout == 1)
    {
        // The three large images keep no inset at their low edges.
        if (i == 0)
            return {0, 0, 1 - hx, 0.5f - hy};
        if (i == 1)
            return {0, 0.5f, 0.5f - hx, 0.75f - hy};
        if (i == 2)
            return {0, 0.75f, 0.5f - hx, 1 - hy};
        // The small images count from 3: index 6 gives k = 1, s = 1, so u 0.75 to 1 and v 0.625 to
        // 0.75 before the inset.
        const int k = (i - 3) >> 1, s = (i - 3) & 1;
        return {0.5f + s * 0.25f + hx, 0.5f + k * 0.125f + hy, 0.5f + (s + 1) * 0.25f - hx,
                0.5f + (k + 1) * 0.125f - hy};
    }
    // Other layouts are grids of g by g images, row by row: layout 3, index 3 gives g = 2, r = 1,
    // q = 1, so u and v 0.5 to 1. Layout 1 has returned above, so g is not 0.
    const int g = layout - 1;
    const int r = i % g, q = i / g;
    const float gf = float(g);
    return {r / gf + hx, q / gf + hy, (r + 1) / gf - hx, (q + 1) / gf - hy};
}
