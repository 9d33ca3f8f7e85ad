#pragma once
// The sampler settings a texture keeps with its device id, serialized as "GLTextureSettings". The
// mip bias is not part of the device's sampler state: textures push it to their users instead.
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

enum : int
{
    kTexFilterNearest = 0,
    kTexFilterBilinear = 1,
    kTexFilterTrilinear = 2, // bilinear on the device without a mip chain
    kTexWrapRepeat = 0,
    kTexWrapClamp = 1,
};

struct GLTextureSettings
{
    NORVO_DECLARE_SERIALIZE(GLTextureSettings)

    int m_FilterMode = kTexFilterBilinear;
    int m_Aniso = 1; // requested level; 0 is off
    float m_MipBias = 0.0f;
    int m_WrapMode = kTexWrapRepeat;

    void Reset() { *this = GLTextureSettings(); }
    // Filter into 0..2, wrap into 0..1 (for values read from files).
    void CheckConsistency();
    // The anisotropy the device gets under the current user limits.
    int GetEffectiveAniso() const;
    // Sends the sampler state of the id to the current device; nothing without one.
    void Apply(TextureID texture, int dimension, bool hasMipMap, int colorSpace) const;
};
