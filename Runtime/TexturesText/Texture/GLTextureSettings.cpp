/*
 * Serializes, clamps and applies a texture's sampler settings. Apply passes the stored filter and
 * wrap unchanged but derives the anisotropy on each call, so changed user limits reach the device
 * only when Apply runs again.
 */
#include "Runtime/TexturesText/Texture/GLTextureSettings.h"

#include <algorithm>

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Texture/Texture.h"

template <class TransferFunction> void GLTextureSettings::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_FilterMode);
    TRANSFER(m_Aniso);
    TRANSFER(m_MipBias);
    TRANSFER(m_WrapMode);
}

NORVO_INSTANTIATE_SERIALIZE(GLTextureSettings)

void GLTextureSettings::CheckConsistency()
{
    m_FilterMode = std::clamp(m_FilterMode, static_cast<int>(kTexFilterNearest), static_cast<int>(kTexFilterTrilinear));
    m_WrapMode = std::clamp(m_WrapMode, static_cast<int>(kTexWrapRepeat), static_cast<int>(kTexWrapClamp));
}

int GLTextureSettings::GetEffectiveAniso() const
{
    if (m_Aniso == 0 || m_FilterMode == kTexFilterNearest)
        return 1;
    int userMin = 0, userMax = 0;
    Texture::GetUserAnisoLimits(userMin, userMax);
    // The lower limit is tested first and raises small requests; the upper one caps the rest. With
    // limits 4 and 8, a request of 2 gives 4, 6 stays 6 and 16 gives 8.
    if (m_Aniso < userMin)
        return userMin;
    return std::min(m_Aniso, userMax);
}

void GLTextureSettings::Apply(TextureID texture, int dimension, bool hasMipMap, int colorSpace) const
{
    if (!IsGfxDevice())
        return;
    GetGfxDevice().SetTextureParams(texture, dimension, m_FilterMode, m_WrapMode, GetEffectiveAniso(), hasMipMap,
                                    colorSpace);
}
