/*
 * Supplies the device and the fixture that the texture tests share. The device overrides copy the
 * arguments of an upload into a list, then pass the call on to the recording base class, while the
 * sparse calls are turned into text lines and stop here. The fixture starts the engine host,
 * resets the texture globals and capabilities and installs its own device, and TearDown undoes
 * this after deleting the objects still alive. Tests make objects through the fixture, act on
 * them, and read the device's lists.
 */
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"

#include <cstdio>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Runtime/TexturesText/Texture/TexturesTextReset.h"

namespace
{
// Copies the bytes as well as the pointer, so a test can still compare contents after the caller
// has changed or freed its buffer. A null pointer or a size of zero or less leaves bytes empty.
CapturedUpload Capture(TextureID texture, const uint8_t* data, int size)
{
    CapturedUpload upload;
    upload.texture = texture;
    upload.source = data;
    if (data && size > 0)
        upload.bytes.assign(data, data + size);
    return upload;
}
} // namespace

void CapturingGfxDevice::UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* srcData,
                                         int srcSize, int width, int height, int format, int mipCount,
                                         uint32_t uploadFlags, int skipMipLevels, int usageMode, int colorSpace)
{
    CapturedUpload upload = Capture(texture, srcData, srcSize);
    upload.dimension = dimension;
    upload.width = width;
    upload.height = height;
    upload.format = format;
    upload.mipCount = mipCount;
    upload.flags = uploadFlags;
    upload.skipMipLevels = skipMipLevels;
    upload.usageMode = usageMode;
    upload.colorSpace = colorSpace;
    uploads.push_back(upload);
    RecordingGfxDevice::UploadTexture2D(texture, dimension, srcData, srcSize, width, height, format, mipCount,
                                        uploadFlags, skipMipLevels, usageMode, colorSpace);
    // The callback comes last, so it already finds its own upload at the back of the list and in
    // the base class's record.
    if (onUpload)
        onUpload();
}

void CapturingGfxDevice::UploadTextureCube(TextureID texture, const uint8_t* srcData, int srcSize, int faceDataSize,
                                           int size, int format, int mipCount, uint32_t uploadFlags, int colorSpace)
{
    CapturedUpload upload = Capture(texture, srcData, srcSize);
    upload.dimension = 4;
    upload.width = upload.height = size;
    // A cube has no depth, so this field carries the byte size of one face instead.
    upload.depth = faceDataSize;
    upload.format = format;
    upload.mipCount = mipCount;
    upload.flags = uploadFlags;
    upload.colorSpace = colorSpace;
    uploads.push_back(upload);
    RecordingGfxDevice::UploadTextureCube(texture, srcData, srcSize, faceDataSize, size, format, mipCount, uploadFlags,
                                          colorSpace);
}

void CapturingGfxDevice::UploadTexture3D(TextureID texture, const uint8_t* srcData, int srcSize, int width, int height,
                                         int depth, int format, int mipCount, uint32_t uploadFlags)
{
    // The fields a volume upload has no argument for, such as skipMipLevels and colorSpace, keep
    // their zero defaults.
    CapturedUpload upload = Capture(texture, srcData, srcSize);
    upload.dimension = 3;
    upload.width = width;
    upload.height = height;
    upload.depth = depth;
    upload.format = format;
    upload.mipCount = mipCount;
    upload.flags = uploadFlags;
    uploads.push_back(upload);
    RecordingGfxDevice::UploadTexture3D(texture, srcData, srcSize, width, height, depth, format, mipCount, uploadFlags);
}

SparseTextureInfo CapturingGfxDevice::CreateSparseTexture(TextureID texture, int width, int height, int format,
                                                          int mipCount)
{
    char line[128];
    std::snprintf(line, sizeof(line), "CreateSparseTexture(%d, %dx%d, %d, %d)", texture, width, height, format,
                  mipCount);
    // The base class is not called, so these lines are found in sparseCalls and not through
    // CallsContaining. The returned tile size is whatever the test stored in sparseTileSize before
    // creating the texture.
    sparseCalls.push_back(line);
    return sparseTileSize;
}

void CapturingGfxDevice::UploadSparseTextureTile(TextureID texture, int tileX, int tileY, int mip,
                                                 const uint8_t* srcData, int srcSize, int srcPitch)
{
    char line[128];
    // The pointer is written as a word, since its address would differ between runs and the line
    // could not be compared with a fixed string.
    std::snprintf(line, sizeof(line), "UploadSparseTextureTile(%d, %d, %d, %d, %s, %d, %d)", texture, tileX, tileY, mip,
                  srcData ? "data" : "none", srcSize, srcPitch);
    sparseCalls.push_back(line);
}

void TextureTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterTexturesTextClasses();
    };
    hostOptions.installServices = [&] { InstallObjectsServices(); };
    StartEngineHost(hostOptions);
    ResetTexturesTextGlobals();
    // The reset must come before the two capability lines below, or it would wipe them. Derived
    // fixtures likewise set their capabilities after calling this SetUp.
    ResetGraphicsCaps();
    GetGraphicsCaps().npot = kNPOTFull;
    GetGraphicsCaps().has3DTexture = 1;
    SetGfxDevice(&m_Device);
}

void TextureTest::TearDown()
{
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    // Objects are deleted while m_Device is still installed, so any device call made by their
    // destruction has a live target. The global pointer is cleared next because m_Device is a
    // member and dies with the fixture.
    DeleteObjectBatch(remaining);
    SetGfxDevice(nullptr);
    ResetTexturesTextGlobals();
    ResetGraphicsCaps();
    Object::CleanupAllClasses();
    ResetObjectsServices();
    StopEngineHost();
}

// The object gets its defaults but no AwakeFromLoad; a test that needs that step calls it itself.
// Tests need not delete the result, since TearDown collects what is left.
Object* TextureTest::MakeObject(int classID)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    object->ResetToDefaults();
    return object;
}

// Fills level 0 only, so with mipmap set the smaller levels hold no pattern until something builds
// them. Nothing here calls Apply; a test that wants the pattern uploaded does so itself.
Texture2D* TextureTest::MakePatternTexture(int width, int height, bool mipmap)
{
    Texture2D* texture = Make<Texture2D>();
    EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, mipmap ? kTexInitMipMap : 0, 1, 0));
    uint8_t* data = texture->GetRawImageData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Rows are packed with four bytes a texel: in a texture 4 wide, texel (1, 2) starts at
            // byte (2 * 4 + 1) * 4 = 36. Coordinates are cut to one byte, so x = 256 would read as
            // 0 again.
            uint8_t* texel = data + (y * width + x) * 4;
            texel[0] = static_cast<uint8_t>(x);
            texel[1] = static_cast<uint8_t>(y);
            texel[2] = 0;
            texel[3] = 255;
        }
    return texture;
}

// Matches a plain substring and keeps the order of the calls, so a test can compare the whole
// result with an expected list. No match gives an empty vector.
std::vector<std::string> TextureTest::CallsContaining(const std::string& fragment) const
{
    std::vector<std::string> found;
    for (const std::string& call : m_Device.Calls())
        if (call.find(fragment) != std::string::npos)
            found.push_back(call);
    return found;
}
