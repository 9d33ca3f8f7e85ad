#pragma once
// The base of every texture asset: one device texture id with its sampler settings, the texel size
// and UV scale materials read, and the material texture slots (users) that show it. Also the home
// of the process-wide texture settings (master mip limit, anisotropy mode and limits).
// Main thread only. The texture owns its device id: releasing or destroying it deletes the device
// object and tells every user to forget the texture.
#include <vector>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/TexturesText/Texture/GLTextureSettings.h"

class ImageReference;
class TextureUser;

enum : int
{
    kTexDimension2D = 2,
    kTexDimension3D = 3,
    kTexDimensionCube = 4,
    // Usage mode that makes a 2D texture pad rather than scale for the device.
    kTexUsagePadOnly = 6,
    kAnisoModeDisabled = 0,
    kAnisoModePerTexture = 1,
    kAnisoModeForced = 2,
};

class Texture : public NamedObject
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(Texture, ClassID::kTexture, NamedObject)

  public:
    // A bare texture holding only the values set on it: a stand-in where a texture environment needs
    // one (tests); engine textures are made through the class registry.
    Texture() : Texture(kMemBaseObject) {}
    explicit Texture(MemLabel label);
    ~Texture() override;

    int ReleaseResources() override;
    void CheckConsistency() override;
    void ResetToDefaults() override;

    // --- the texture interface; the defaults serve the bare texture ---
    virtual int GetDimension() const { return m_BareDimension; }
    virtual bool ExtractImage(ImageReference& destination, int imageIndex) const;
    virtual TextureID GetUnscaledTextureID() const { return m_TexID; }
    virtual int GetDataWidth() const { return m_BareWidth; }
    virtual int GetDataHeight() const { return m_BareHeight; }
    virtual bool CanUseNonPowerOfTwoSize() const { return false; }
    virtual int GetGLWidth() const { return GetDataWidth(); }
    virtual int GetGLHeight() const { return GetDataHeight(); }
    virtual bool HasMipMap() const { return false; }
    virtual int CountMipmaps() const { return 1; }
    virtual void ApplySettings();
    virtual void UnloadFromGfxDevice(bool /*forceUnloadAll*/) {}
    virtual void UploadToGfxDevice() {}

    TextureID GetTextureID() const { return m_TexID; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }

    // Each setter does nothing for an unchanged value, else stores it and applies the settings.
    void SetFilterMode(int mode);
    void SetAnisoLevel(int level);
    void SetWrapMode(int mode);
    void SetMipMapBias(float bias);
    void SetLightmapFormat(int format);
    void SetStoredColorSpace(int colorSpace);
    void SetStoredColorSpaceNoDirty(int colorSpace) { m_ColorSpace = colorSpace; }
    int GetFilterMode() const { return m_TextureSettings.m_FilterMode; }
    int GetAnisoLevel() const { return m_TextureSettings.m_Aniso; }
    int GetWrapMode() const { return m_TextureSettings.m_WrapMode; }
    float GetMipBias() const { return m_TextureSettings.m_MipBias; }
    int GetLightmapFormat() const { return m_LightmapFormat; }
    int GetStoredColorSpace() const { return m_ColorSpace; }
    // m_ColorSpace in a linear project, else 0: what uploads and sampler states get.
    int GetActiveTextureColorSpace() const;

    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    float GetUVScaleX() const { return m_UVScaleX; }
    float GetUVScaleY() const { return m_UVScaleY; }
    void* GetNativeTexturePtr() const;
    uint32_t GetNativeTextureID() const;

    // --- values of the bare texture ---
    void SetTextureID(TextureID id) { m_TexID = id; }
    void SetDimension(int dimension) { m_BareDimension = dimension; }
    // Texel size becomes (1 / width, 1 / height); a zero side keeps texel size 1.
    void SetDataSize(int width, int height);
    // Stores the bias and tells every user, without touching the device.
    void SetMipBias(float bias);
    // Stores the scale and tells every user (render and video textures).
    void SetUVScale(float x, float y);

    // --- users (material texture slots) ---
    // Appends the user and answers its position.
    int AddUser(TextureUser* user);
    // The last user moves into the freed position and is told so; an index out of range does nothing.
    void RemoveUser(int index);
    int GetUserCount() const { return static_cast<int>(m_Users.size()); }
    // Every user forgets the texture; the list becomes empty.
    void DetachTexEnvUsers();
    void NotifyMipBiasChanged();
    void NotifyUVScaleChanged();

    // --- process-wide settings ---
    // Top mip levels skipped by uploads; with reloadTextures every texture is re-uploaded.
    static void SetMasterTextureLimit(int limit, bool reloadTextures);
    static int GetMasterTextureLimit();
    static void SetAnisotropicFilteringMode(int mode, bool force = false);
    static int GetAnisotropicFilteringMode();
    // -1 stands for the defaults (9 and 16).
    static void SetGlobalAnisotropicFilteringLimits(int forcedMinimum, int globalMaximum);
    static void SetUserAnisoLimits(int minimum, int maximum);
    static void GetUserAnisoLimits(int& minimum, int& maximum);
    // Cleared by downloads without cross-domain permission; screen reads refuse meanwhile.
    static void SetScreenReadAllowed(bool allowed);
    static bool IsScreenReadAllowed();
    // The devices call it from their resource reload (true, true, false).
    static void ReloadAllTextures(bool unload, bool load, bool forceUnloadAll);
    // Back to the start-up values (engine reset).
    static void ResetGlobalSettings();

  protected:
    void SetTexelSize(float x, float y)
    {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }
    void ReleaseTextureID();

    GLTextureSettings m_TextureSettings;
    int m_LightmapFormat;
    int m_ColorSpace;

  private:
    TextureID m_TexID;
    float m_UVScaleX;
    float m_UVScaleY;
    float m_TexelSizeX;
    float m_TexelSizeY;
    std::vector<TextureUser*> m_Users;
    int m_BareDimension;
    int m_BareWidth;
    int m_BareHeight;
};
