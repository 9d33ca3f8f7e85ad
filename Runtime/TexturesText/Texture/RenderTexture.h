#pragma once
// A texture the GPU renders into. Loading or constructing one only records its settings; the device
// surfaces (colour, resolve for multisampled colour, depth) are made by Create, explicitly or on the
// first SetActive, and destroyed by Release. While created, the settings are locked: their setters
// log and keep the old value. Every live render texture is in one process-wide list so that the
// global switch can release them all. Main thread only.
#include <cstdint>

#include "Runtime/TexturesText/Texture/Texture.h"

enum : int
{
    kRTFormatARGB32 = 0,
    kRTFormatDepthTexture = 1,
    kRTFormatShadowMap = 3,
    kRTFormatDefault = 7,
    kRTFormatDefaultHDR = 9,
    kDepthFormatNone = 0,
    kDepthFormat16 = 1,
    kDepthFormat24 = 2,
    // SetActive flags: keep the viewport; resolve the previous target even when it stays.
    kRTActiveKeepViewport = 1 << 0,
    kRTActiveForceResolve = 1 << 1,
};

class RenderTexture : public Texture
{
    NORVO_DECLARE_OBJECT_CLASS(RenderTexture, ClassID::kRenderTexture, Texture)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit RenderTexture(MemLabel label);
    ~RenderTexture() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Estimate of the device memory, clamped to the int range.
    int GetMemorySize() const override;
    int64_t GetMemorySize64() const;

    int GetDimension() const override { return m_Dimension; }
    bool ExtractImage(ImageReference&, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override { return 1; }
    void ApplySettings() override;

    bool Create();
    // Logs when this is the device's active render texture and switches that to none first.
    void Release();
    bool IsCreated() const { return m_ColorHandle || m_DepthHandle; }
    // Null when render textures are unavailable, the argument is null or creation failed.
    static RenderTexture* EnsureCreated(RenderTexture* texture);

    // Null selects the back buffer. False when neither surface changed on a real render surface.
    static bool SetActive(RenderTexture* texture, int mipLevel = 0, int face = -1, uint32_t flags = 0);
    static bool SetActiveSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                  RenderTexture* texture, int mipLevel, int face, uint32_t flags);
    static RenderTexture* GetActive();
    static void SetSRGBWriteForRenderTexture(RenderTexture* texture);

    // Available when the device renders to textures and the switch is on (it starts on). Switching off
    // activates the back buffer and releases every render texture.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    static bool IsAvailable();
    // Releases every live render texture (lost device context).
    static void ReleaseAll();

    // Null means the back buffer. Nothing for a texture that is not created.
    static void DiscardContents(RenderTexture* texture, bool color = true, bool depth = true);
    static bool SupportsStencil(const RenderTexture* texture);
    // The device may expect these surfaces to be restored rather than discarded.
    void MarkRestoreExpected();
    // On a device whose targets are upside down relative to texture space, the sign of the texel
    // height tells shaders how to sample: positive for true (camera targets), negative for false
    // (grab targets). Nothing elsewhere.
    void CorrectVerticalTexelSize(bool positive);
    // Copies a region of the current target into this texture (grab passes), creating it first. A
    // negative origin shrinks the region; the size is clamped to the texture's.
    void GrabPixels(int x, int y, int width, int height);

    void SetWidth(int width);
    void SetHeight(int height);
    void SetDepthFormat(int depthFormat);
    void SetColorFormat(int format);
    void SetDimension(int dimension);
    void SetVolumeDepth(int depth);
    void SetAntiAliasing(int samples);
    void SetMipMap(bool mipmap);
    void SetGenerateMips(bool generate);
    void SetSRGBReadWrite(bool sRGB);
    void SetEnableRandomWrite(bool enable);
    void SetDepthSurfaceOption(bool option) { m_DepthSurfaceOption = option; }

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetDepthFormat() const { return m_DepthFormat; }
    int GetColorFormat() const { return m_ColorFormat; }
    int GetVolumeDepth() const { return m_VolumeDepth; }
    int GetAntiAliasing() const { return m_AntiAliasing; }
    bool GetMipMap() const { return m_MipMap; }
    bool GetGenerateMips() const { return m_GenerateMips; }
    bool GetSRGBReadWrite() const { return m_SRGB; }
    bool GetEnableRandomWrite() const { return m_RandomWrite; }
    bool GetDepthSurfaceOption() const { return m_DepthSurfaceOption; }
    bool IsDepthSampleable() const { return m_DepthIsSampleable; }
    TextureID GetDepthTextureID() const { return m_DepthTextureID; }
    RenderSurfaceHandle GetColorSurfaceHandle() const { return m_ColorHandle; }
    RenderSurfaceHandle GetResolveSurfaceHandle() const { return m_ResolveHandle; }
    RenderSurfaceHandle GetDepthSurfaceHandle() const { return m_DepthHandle; }

    // 1 and 3 are depth formats.
    static bool IsDepthRTFormat(int format);
    // Bytes per pixel of a colour format for memory accounting (0 for values out of range).
    static int GetColorFormatBytesPerPixel(int format);

  private:
    void DestroySurfaces();
    void UpdateTexelSize();
    // Logs the refusal when created and answers true.
    bool RefuseWhenCreated(const char* message) const;
    bool IsSampleableDepthFormat() const;

    int m_Width;
    int m_Height;
    int m_AntiAliasing;
    int m_VolumeDepth;
    int m_ColorFormat;
    int m_DepthFormat;
    int m_Dimension;
    bool m_MipMap;
    bool m_GenerateMips;
    bool m_SRGB;
    bool m_RandomWrite;
    bool m_DepthSurfaceOption;
    bool m_DepthIsSampleable;
    TextureID m_DepthTextureID;
    RenderSurfaceHandle m_ColorHandle;
    RenderSurfaceHandle m_ResolveHandle;
    RenderSurfaceHandle m_DepthHandle;
    int64_t m_AccountedSize;
};
