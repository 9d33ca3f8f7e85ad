#pragma once
// Starts every texture test from an empty class registry with the object core and the texture
// classes, a device that records (and keeps the bytes of) every upload, full non-power-of-two
// support, and clean texture globals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

class Object;
class Texture2D;

struct CapturedUpload
{
    TextureID texture = 0;
    int dimension = 0;
    const uint8_t* source = nullptr; // the pointer the device was given
    std::vector<uint8_t> bytes;
    int width = 0;
    int height = 0;
    int depth = 0;
    int format = 0;
    int mipCount = 0;
    uint32_t flags = 0;
    int skipMipLevels = 0;
    int usageMode = 0;
    int colorSpace = 0;
};

class CapturingGfxDevice : public RecordingGfxDevice
{
  public:
    void UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* srcData, int srcSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels, int usageMode,
                         int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* srcData, int srcSize, int faceDataSize, int size,
                           int format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* srcData, int srcSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t uploadFlags) override;
    SparseTextureInfo CreateSparseTexture(TextureID texture, int width, int height, int format, int mipCount) override;
    void UploadSparseTextureTile(TextureID texture, int tileX, int tileY, int mip, const uint8_t* srcData, int srcSize,
                                 int srcPitch) override;

    std::vector<CapturedUpload> uploads;
    // Runs inside every 2D upload (after it was recorded).
    std::function<void()> onUpload;
    SparseTextureInfo sparseTileSize;
    std::vector<std::string> sparseCalls;
};

class TextureTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T* Make() { return static_cast<T*>(MakeObject(T::kClassID)); }
    // A readable RGBA32 texture whose texel (x, y) of image i holds (x, y, i, 255) at level 0.
    Texture2D* MakePatternTexture(int width, int height, bool mipmap = false);
    std::vector<std::string> CallsContaining(const std::string& fragment) const;

    CapturingGfxDevice m_Device;

  private:
    Object* MakeObject(int classID);
};
