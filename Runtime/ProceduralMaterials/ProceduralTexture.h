#pragma once
// The texture that receives one output of a procedural material: a placeholder at load, baked pixels
// stored in the asset, or the output the generation system computed, uploaded at a frame start. For
// readable materials it keeps a CPU copy of raw outputs that GetPixels32 converts.
// Main thread only; the generation worker touches only the UID words, while linking, when the
// texture's material is on the linking list.
#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/TexturesText/Texture/Texture.h"

class ProceduralMaterial;
struct PKOutputRecord;
struct ColorRGBA32;

struct TextureParameters
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipLevels = 0;
    int32_t textureFormat = 60;
    NORVO_DECLARE_SERIALIZE(TextureParameters)
};

enum ProceduralUploadState : int
{
    kProceduralUploadNone = 0,
    kProceduralUploadPlaceholder = 1,
    kProceduralUploadBaked = 3,
    kProceduralUploadGenerated = 4,
};

class ProceduralTexture : public Texture
{
    NORVO_DECLARE_OBJECT_CLASS(ProceduralTexture, ClassID::kProceduralTexture, Texture)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit ProceduralTexture(MemLabel label);
    ~ProceduralTexture() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;

    int GetDimension() const override { return kTexDimension2D; }
    bool ExtractImage(ImageReference&, int) const override { return false; }
    int GetDataWidth() const override { return m_UploadedWidth; }
    int GetDataHeight() const override { return m_UploadedHeight; }
    bool HasMipMap() const override { return m_UploadedMipCount != 1; }
    int CountMipmaps() const override { return m_UploadedMipCount; }
    void UnloadFromGfxDevice(bool forceUnloadAll) override;
    void UploadToGfxDevice() override;

    // Uploads a computed output (pixels, width, height, mip count; 0 mips: the full chain).
    void UploadGeneratedOutput(const PKOutputRecord& output);
    // A new texture for a copied material, answering the same output.
    ProceduralTexture* CloneForMaterial(ProceduralMaterial& material);
    void RebindInMaterial();
    // Writes width x height colours of the stored raw copy; false (nothing written) when refused or
    // when `capacity` colours cannot hold the image.
    bool GetPixels32(ColorRGBA32* colors, size_t capacity) const;
    // The next output re-creates the device texture.
    void ForgetLastUpload();

    void SetMaterial(ProceduralMaterial* material);
    // The material is going away: forget it when it is this texture's.
    void DetachMaterial(const ProceduralMaterial* material);
    ProceduralMaterial* GetMaterial() const { return m_Material; }
    const PPtr<ProceduralMaterial>& GetMaterialPPtr() const { return m_SubstanceMaterial; }
    void SetMaterialPPtr(const PPtr<ProceduralMaterial>& material) { m_SubstanceMaterial = material; }

    // UIDs: the low word the output the texture answers to now, the high word its package UID.
    uint32_t GetCurrentUID() const { return static_cast<uint32_t>(m_SubstanceTextureUID); }
    uint32_t GetPackageUID() const { return static_cast<uint32_t>(m_SubstanceTextureUID >> 32); }
    void SetCurrentUID(uint32_t uid);
    void SetPackageUID(uint32_t uid);
    uint32_t GetCurrentAlphaUID() const { return static_cast<uint32_t>(m_AlphaSourceUID); }
    uint32_t GetPackageAlphaUID() const { return static_cast<uint32_t>(m_AlphaSourceUID >> 32); }
    void SetCurrentAlphaUID(uint32_t uid);
    void SetPackageAlphaUID(uint32_t uid);
    uint32_t GetLinkTimeUID() const { return m_LinkTimeUID; }
    void SetLinkTimeUID(uint32_t uid) { m_LinkTimeUID = uid; }

    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    int GetAlphaSource() const { return m_AlphaSource; }
    void SetAlphaSource(int source) { m_AlphaSource = source; }
    bool IsAlphaSourceGrayscale() const { return m_AlphaSourceIsGrayscale; }
    int GetMipmapsOption() const { return m_Mipmaps; }
    int GetFormat() const { return m_Format; }
    void SetFormat(int format) { m_Format = format; }
    int GetChosenFormat() const { return m_ChosenFormat; }
    bool HasAlpha() const { return m_Format < 2; }
    int GetUploadState() const { return m_UploadState; }
    bool HasBeenGenerated() const { return m_UploadState == kProceduralUploadGenerated; }
    int GetUploadedFormat() const { return m_UploadedFormat; }
    // The format scripts see: the last uploaded one for loading behaviours 2 and 3, else the chosen one.
    int GetScriptFormat() const;
    const std::vector<uint8_t>& GetBakedData() const { return m_BakedData; }
    void SetBakedData(const std::vector<uint8_t>& data, const TextureParameters& parameters);

  private:
    void ChooseTextureFormat();
    void UploadPlaceholder();
    void UploadBakedData();
    void Upload(const uint8_t* pixels, int size, int width, int height, int format, int mipCount, bool create,
                int skipMips, int colorSpace);

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    uint64_t m_SubstanceTextureUID = 0;
    int32_t m_Type = 0;
    int32_t m_AlphaSource = 0;
    uint64_t m_AlphaSourceUID = 0;
    bool m_AlphaSourceIsGrayscale = true;
    int32_t m_Mipmaps = 0;
    int32_t m_Format = 0;
    std::vector<uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;

    ProceduralMaterial* m_Material = nullptr;
    uint32_t m_LinkTimeUID = 0;
    int m_ChosenFormat = 4;
    bool m_Uploaded = false;
    bool m_RebindPending = false;
    int m_UploadState = kProceduralUploadNone;
    // The generation worker reads the width (0: never generated, so the output is due) while the main
    // thread uploads.
    std::atomic<int> m_UploadedWidth{0};
    int m_UploadedHeight = 0;
    int m_UploadedMipCount = 0;
    int m_UploadedFormat = 60;
    TextureID m_ReplacedTextureID = 0;
};
