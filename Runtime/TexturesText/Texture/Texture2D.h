#pragma once
// A texture with its pixels in main memory: one or more images of one size and format (one for 2D,
// six for a cube map), each with an optional mip chain, image after image. It uploads itself to the
// device; a device that cannot sample the size gets a scaled copy under the texture id and a padded
// copy under a second (unscaled) id. Readable textures keep their pixels after the upload.
// Main thread, except AwakeFromLoadThreaded (loading thread: it only queues the texture).
//
//   Texture2D* t = ...;                      // from the class registry
//   t->InitTexture(64, 64, kTexFormatRGBA32, kTexInitMipMap, 1, 0);
//   ... write t->GetRawImageData() ...
//   t->Apply(true, false);                   // rebuild the mips and upload
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Texture/Texture.h"

struct ColorRGBA32;
struct ColorRGBAf;

enum : int
{
    kTexInitMipMap = 1 << 0,
    kTexInitKeepData = 1 << 2,
    kTexInitDeviceFlag = 1 << 3, // passed on to the device as upload flag bit 1
    kTexUploadNewTexture = 1 << 0,
    kTexUploadDeviceFlag = 1 << 1,
    kTextureIntegrationUnlockBytes = 512 * 1024,
    kTextureMaxSize = 10000,
};

class Texture2D : public Texture
{
    NORVO_DECLARE_OBJECT_CLASS(Texture2D, ClassID::kTexture2D, Texture)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit Texture2D(MemLabel label);
    ~Texture2D() override;

    int ReleaseResources() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    void ResetToDefaults() override;
    int GetMemorySize() const override { return static_cast<int>(sizeof(Texture2D)); }

    int GetDimension() const override { return m_TextureDimension; }
    bool ExtractImage(ImageReference& destination, int imageIndex) const override;
    TextureID GetUnscaledTextureID() const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool CanUseNonPowerOfTwoSize() const override;
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    bool HasMipMap() const override { return m_MipMap; }
    // Over the device size.
    int CountMipmaps() const override;
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool forceUnloadAll) override;
    void UploadToGfxDevice() override;

    virtual void UploadTexture(bool dontUseSubImage);
    // Flags: kTexInit… bits. A native texture (non-zero) binds the id to it and keeps no data.
    virtual bool InitTexture(int width, int height, TextureFormat format, int flags, int imageCount,
                             intptr_t nativeTexture);
    void UpdateImageData();
    void UpdateImageDataDontTouchMipmap();
    virtual void RebuildMipMap();

    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    bool ResizeWithFormat(int width, int height, TextureFormat format, bool mipmap);
    void Compress(bool highQuality);

    // A view of one level of one image; false without data or for a compressed format.
    bool GetImageReference(ImageReference& view, int imageIndex, int mipLevel) const;
    bool ExtractImageInternal(const ImageReference& destination, bool scale, int imageIndex) const;

    TextureFormat GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    int GetCompleteImageSize() const { return m_CompleteImageSize; }
    // Mip count over the data size (CountMipmaps is over the device size).
    int CountDataMipmaps() const;
    uint8_t* GetRawImageData() { return m_TexData; }
    const uint8_t* GetRawImageData() const { return m_TexData; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool GetReadAllowed() const { return m_ReadAllowed; }
    void SetReadAllowed(bool allowed) { m_ReadAllowed = allowed; }
    bool IsUnreloadable() const { return m_IsUnreloadable; }
    // An unreloadable texture is left alone by the device reload loops (its owner refills it).
    void SetIsUnreloadable(bool unreloadable) { m_IsUnreloadable = unreloadable; }
    // Clears readability for good: the data goes after the next upload and cannot come back.
    void MarkNoLongerReadable();
    bool IsUploaded() const { return m_TextureUploaded; }
    bool IsPowerOfTwo() const { return m_PowerOfTwo; }

    // --- pixel access (levels and images checked; none uploads) ---
    void SetPixel(int image, int x, int y, const ColorRGBAf& color);
    ColorRGBAf GetPixel(int image, int x, int y) const;
    ColorRGBAf GetPixelBilinear(int image, float u, float v) const;
    void SetPixels(int x, int y, int blockWidth, int blockHeight, int arraySize, const ColorRGBAf* colors, int mipLevel,
                   int image);
    bool GetPixels(int x, int y, int blockWidth, int blockHeight, int mipLevel, ColorRGBAf* output, int image) const;
    // Output holds max(1, width >> level) × max(1, height >> level) colours.
    bool GetPixels32(int mipLevel, ColorRGBA32* output) const;
    void SetPixels32(int mipLevel, const ColorRGBA32* colors, int count);
    void ReadPixels(int image, int x, int y, int width, int height, int destX, int destY, bool flipped,
                    bool recalculateMipMaps);
    bool EncodeToPNG(std::vector<uint8_t>& output) const;
    bool EncodeToJPG(std::vector<uint8_t>& output, int quality) const;

    // PNG or JPEG data into the texture (decoders in ImageFile); undecodable data becomes an 8 × 8
    // placeholder with a warning. Rebuilds the mips and uploads. maxSize caps both sides.
    static bool LoadImage(Texture2D& texture, const uint8_t* data, size_t size, bool compress, bool markNonReadable,
                          int maxSize = kTextureMaxSize);
    // Device size of one side for the current device capabilities.
    static int CalculateGLSize(int size, bool mipmapped, TextureFormat format);
    // Main thread: uploads every texture the loading thread queued.
    static void IntegrateLoadedTextures();
    // Drops every queued texture without uploading (engine reset).
    static void ClearIntegrationQueue();

  protected:
    // Frees the data, not the device images.
    void FreeTextureData();
    bool AllocateTextureData(size_t size, TextureFormat format, bool initialize);
    // The upload-flag bit 0 rule: a new texture unless the device already holds one.
    static uint32_t NewTextureFlag(bool dontUseSubImage, bool uploaded)
    {
        return dontUseSubImage || !uploaded ? kTexUploadNewTexture : 0;
    }
    void ReleaseDeviceImages();
    void SetTextureUploaded() { m_TextureUploaded = true; }
    bool CheckReadable() const;
    int LevelDataOffset(int image, int mipLevel) const;

    uint8_t* m_TexData;
    int m_Width;
    int m_Height;
    TextureFormat m_TextureFormat;
    int m_CompleteImageSize;
    int m_ImageCount;
    int m_TextureDimension;
    int m_GLWidth;
    int m_GLHeight;
    bool m_MipMap;
    bool m_IsReadable;
    bool m_ReadAllowed;

  private:
    friend class Texture2DUploadPreparation;
    template <class TransferFunction> void TransferImageData(TransferFunction& transfer);
    void InitTextureInternal(int width, int height, TextureFormat format, int imageSize, uint8_t* data, int flags,
                             int imageCount);
    void UpdatePOTStatus();
    void UpdateDeviceSize();
    int ChooseSourceLevel(int destWidth, int destHeight) const;
    bool EncodeTo(std::vector<uint8_t>& output, int codec, int quality) const;

    TextureID m_UnscaledTexID;
    int m_InitFlags;
    bool m_PowerOfTwo;
    bool m_TextureUploaded;
    bool m_UnscaledTextureUploaded;
    bool m_IsUnreloadable;
};
