#pragma once
// A volume texture with its data in main memory, uploaded whole: levels of slices of rows, level 0
// first. Only the uncompressed formats 1-9 are accepted. The data stays after the upload, so an
// unloaded volume is rebuilt from memory. Main thread.
#include <cstdint>

#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Texture/Texture.h"

struct ColorRGBAf;

class Texture3D : public Texture
{
    NORVO_DECLARE_OBJECT_CLASS(Texture3D, ClassID::kTexture3D, Texture)
    NORVO_DECLARE_TRANSFER()

  public:
    enum : int
    {
        kMaxSize = 1024,
    };

    explicit Texture3D(MemLabel label);
    ~Texture3D() override;

    int ReleaseResources() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    int GetMemorySize() const override { return static_cast<int>(m_DataSize); }

    int GetDimension() const override { return kTexDimension3D; }
    bool ExtractImage(ImageReference& destination, int imageIndex) const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void UnloadFromGfxDevice(bool forceUnloadAll) override;
    void UploadToGfxDevice() override;

    bool InitTexture(int width, int height, int depth, TextureFormat format, bool mipmap);
    void Apply(bool updateMipmaps);
    // Without an output array the call only checks and answers true.
    bool GetPixels(ColorRGBAf* output, int mipLevel) const;
    void SetPixels(int count, const ColorRGBAf* colors, int mipLevel);
    bool UploadTexture(bool dontUseSubImage);

    int GetDepth() const { return m_Depth; }
    TextureFormat GetFormat() const { return m_Format; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint8_t* GetRawData() { return m_Data; }
    bool IsUploaded() const { return m_Uploaded; }

    // Bytes of levelCount levels of a width × height × depth volume.
    static int64_t CalculateDataSize(int levelCount, int width, int height, int depth, TextureFormat format);

  private:
    void FreeData();
    // Refusals for GetPixels and SetPixels; false when the level cannot be touched.
    bool CheckLevel(int mipLevel) const;

    int m_Width;
    int m_Height;
    int m_Depth;
    TextureFormat m_Format;
    uint8_t* m_Data;
    uint32_t m_DataSize;
    bool m_MipMap;
    bool m_Uploaded;
};
