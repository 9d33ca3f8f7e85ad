#pragma once
// A tiled texture without data in main memory: the device creates it and scripts upload or drop
// single tiles of single mip levels. A loaded sparse texture is not created on the device until
// Create runs. Main thread.
#include <cstdint>

#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Texture/Texture.h"

struct ColorRGBA32;

class SparseTexture : public Texture
{
    NORVO_DECLARE_OBJECT_CLASS(SparseTexture, ClassID::kSparseTexture, Texture)
    NORVO_DECLARE_TRANSFER()

  public:
    enum : int
    {
        kMaxSize = 16384,
    };

    explicit SparseTexture(MemLabel label);
    ~SparseTexture() override;

    int ReleaseResources() override;
    int GetDimension() const override { return kTexDimension2D; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipCount > 1; }
    int CountMipmaps() const override { return m_MipCount; }
    // Releases the device texture; a new Create is needed afterwards.
    void UnloadFromGfxDevice(bool forceUnloadAll) override;

    // Mip count -1 is the full chain; others are clamped into 1 … the full chain.
    bool Create(int width, int height, TextureFormat format, int mipCount, bool linear);
    // Without colours the tile is dropped.
    void UpdateTile(int tileX, int tileY, int mipLevel, const ColorRGBA32* colors, int count);
    // Without bytes the tile is dropped.
    void UpdateTileRaw(int tileX, int tileY, int mipLevel, const uint8_t* bytes, int size);

    int GetTileWidth() const { return m_TileWidth; }
    int GetTileHeight() const { return m_TileHeight; }
    bool IsCreated() const { return m_IsCreated; }
    TextureFormat GetFormat() const { return m_Format; }

  private:
    bool ValidateTile(int tileX, int tileY, int mipLevel) const;
    void TilePixelSize(int mipLevel, int& width, int& height) const;

    int m_Width;
    int m_Height;
    int m_MipCount;
    int m_TileWidth;
    int m_TileHeight;
    TextureFormat m_Format;
    bool m_IsCreated;
};
