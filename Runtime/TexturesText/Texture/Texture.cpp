/*
 * Implements the state that textures share: a device id, sampler settings and a list of users. A
 * setter that changes a value applies the settings as a whole, which updates the device and then
 * sends the mip bias to the users. Each user is known by its position in the list, so a removal
 * has to tell the user it moves. Releasing deletes the id and then detaches the users, and may run
 * more than once.
 */
#include "Runtime/TexturesText/Texture/Texture.h"

#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceIDs.h"
#include "Runtime/TexturesText/Texture/TextureIdMap.h"
#include "Runtime/TexturesText/Texture/TextureUser.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Texture)

Texture::Texture(MemLabel label)
    : NamedObject(label), m_LightmapFormat(0), m_ColorSpace(0),
      m_TexID(IsGfxDevice() ? GetGfxDevice().CreateTextureID() : NextTextureID()), m_UVScaleX(1.0f), m_UVScaleY(1.0f),
      m_TexelSizeX(1.0f), m_TexelSizeY(1.0f), m_BareDimension(kTexDimension2D), m_BareWidth(0), m_BareHeight(0)
{
}

Texture::~Texture()
{
    Texture::ReleaseResources();
}

void Texture::ReleaseTextureID()
{
    // Id 0 marks a released texture, so a repeated release, such as the one from the destructor,
    // stops here.
    if (m_TexID == 0)
        return;
    // The map entry goes before the device object, so a deleted id no longer leads to this
    // texture.
    TextureIdMap::Erase(m_TexID);
    if (IsGfxDevice())
        GetGfxDevice().DeleteTexture(m_TexID);
    m_TexID = 0;
}

int Texture::ReleaseResources()
{
    ReleaseTextureID();
    DetachTexEnvUsers();
    return 1;
}

void Texture::CheckConsistency()
{
    Super::CheckConsistency();
    m_TextureSettings.CheckConsistency();
}

void Texture::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_LightmapFormat = 0;
    m_ColorSpace = 0;
}

bool Texture::ExtractImage(ImageReference&, int) const
{
    return false;
}

int Texture::GetActiveTextureColorSpace() const
{
    return GetActiveColorSpace() == 1 ? m_ColorSpace : 0;
}

void Texture::ApplySettings()
{
    // Dimension and mip state come from virtual calls, so a derived class must have its new values
    // in place before applying.
    m_TextureSettings.Apply(GetTextureID(), GetDimension(), HasMipMap(), GetActiveTextureColorSpace());
    // Sent on every apply, even if another setting changed, because the users are handed the bias
    // separately.
    NotifyMipBiasChanged();
}

void Texture::SetFilterMode(int mode)
{
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetAnisoLevel(int level)
{
    if (m_TextureSettings.m_Aniso == level)
        return;
    m_TextureSettings.m_Aniso = level;
    ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetMipMapBias(float bias)
{
    if (m_TextureSettings.m_MipBias == bias)
        return;
    m_TextureSettings.m_MipBias = bias;
    ApplySettings();
}

void Texture::SetLightmapFormat(int format)
{
    if (m_LightmapFormat == format)
        return;
    m_LightmapFormat = format;
    ApplySettings();
}

void Texture::SetStoredColorSpace(int colorSpace)
{
    if (m_ColorSpace == colorSpace)
        return;
    m_ColorSpace = colorSpace;
    ApplySettings();
}

void* Texture::GetNativeTexturePtr() const
{
    return IsGfxDevice() ? GetGfxDevice().GetNativeTexturePointer(m_TexID) : nullptr;
}

uint32_t Texture::GetNativeTextureID() const
{
    return IsGfxDevice() ? GetGfxDevice().GetNativeTextureID(m_TexID) : 0;
}

void Texture::SetDataSize(int width, int height)
{
    m_BareWidth = width;
    m_BareHeight = height;
    m_TexelSizeX = width != 0 ? 1.0f / width : 1.0f;
    m_TexelSizeY = height != 0 ? 1.0f / height : 1.0f;
}

void Texture::SetMipBias(float bias)
{
    m_TextureSettings.m_MipBias = bias;
    NotifyMipBiasChanged();
}

void Texture::SetUVScale(float x, float y)
{
    m_UVScaleX = x;
    m_UVScaleY = y;
    NotifyUVScaleChanged();
}

// The caller has to keep the returned position for RemoveUser; a later move is reported through
// SetUserIndex.
int Texture::AddUser(TextureUser* user)
{
    m_Users.push_back(user);
    return static_cast<int>(m_Users.size()) - 1;
}

void Texture::RemoveUser(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Users.size()))
        return;
    // Removing index 1 from A, B, C, D moves D there and gives A, D, C, in constant time but
    // without keeping the order.
    m_Users[index] = m_Users.back();
    m_Users.pop_back();
    // Compared with the size after the pop: if the last user was the one removed, index equals the
    // size and nobody has moved.
    if (index < static_cast<int>(m_Users.size()))
        m_Users[index]->SetUserIndex(index);
}

void Texture::DetachTexEnvUsers()
{
    // The users forget the texture without calling back into the list.
    std::vector<TextureUser*> users;
    // The member list is empty before the first user is told, so a RemoveUser call made during the
    // loop finds no valid index and returns.
    users.swap(m_Users);
    for (TextureUser* user : users)
        user->TextureDestroyed();
}

void Texture::NotifyMipBiasChanged()
{
    // This walks the live list, so a user must not add or remove users while it is being told.
    for (TextureUser* user : m_Users)
        user->SetMipBias(m_TextureSettings.m_MipBias);
}

void Texture::NotifyUVScaleChanged()
{
    for (TextureUser* user : m_Users)
        user->SetUVScale(m_UVScaleX, m_UVScaleY);
}
