/*
 * Defines the plain structs that follow a command id in the stream, and the pair of templates that
 * copies them in and out. The writer and the reader of a command must use the same struct in the
 * same order, since nothing in the stream describes the layout. Changing a field therefore changes
 * both sides at once. Where a group holds a pointer, only the address is copied, so the object
 * behind it must outlive the command's execution.
 */
#pragma once
// The fixed payload groups both sides of the threaded device's stream share, and the two helpers
// that move one group. Every group starts at a multiple of 4 bytes. Addresses travel as machine
// words: client and worker share one address space.
#include <cstdint>
#include <cstring>

#include "Runtime/Foundation/Streams/CommandStream.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class ImageReference;

// The 4 is the alignment, and ReadGroup passes the same one; if the two differed, the reader would
// start at the wrong byte.
template <typename T> inline void WriteGroup(CommandStream& stream, const T& value)
{
    stream.WriteValueType(value, 4);
}

template <typename T> inline T ReadGroup(CommandStream& stream)
{
    T value;
    // The cast to void* lets memset clear a struct that has default member initialisers without a
    // compiler warning.
    std::memset(static_cast<void*>(&value), 0, sizeof(T));
    stream.ReadValueType(value, 4);
    return value;
}

struct GfxCmdClear
{
    int32_t clearFlags;
    float color[4];
    float depth;
    int32_t stencil;
};

struct GfxCmdRect
{
    int32_t x, y, width, height;
};

struct GfxCmdMatrix
{
    float m[16];
};

struct GfxCmdVector
{
    float v[4];
};

struct GfxCmdNormalizationBackface
{
    int32_t normalizeMode;
    int32_t backface;
};

struct GfxCmdFFLighting
{
    uint8_t on;
    uint8_t separateSpecular;
    // Explicit filler: two flag bytes and two spare ones put colorMaterial at offset 4, with no
    // hidden padding.
    uint8_t spare[2];
    int32_t colorMaterial;
};

struct GfxCmdMaterial
{
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float emissive[4];
    float shininess;
};

struct GfxCmdSetTexture
{
    int32_t shaderType, unit, samplerUnit, textureID, dimension;
    float bias;
};

struct GfxCmdTextureParams
{
    int32_t textureID, dimension, filter, wrap, anisoLevel;
    uint8_t hasMipMap;
    uint8_t spare[3];
    int32_t colorSpace;
};

struct GfxCmdTextureTransform
{
    int32_t unit, dimension, texGenMode;
    uint8_t identity;
    uint8_t spare[3];
    float m[16];
};

struct GfxCmdUploadTexture2D
{
    int32_t textureID, dimension, dataSize, width, height, format, mipCount, uploadFlags, skipMipLevels, usageMode,
        colorSpace;
};

struct GfxCmdUploadTextureSubData2D
{
    int32_t textureID, dataSize, mipLevel, x, y, width, height, format, colorSpace;
};

struct GfxCmdUploadTextureCube
{
    int32_t textureID, dataSize, faceDataSize, size, format, mipCount, uploadFlags, colorSpace;
};

struct GfxCmdUploadTexture3D
{
    int32_t textureID, dataSize, width, height, depth, format, mipCount, uploadFlags;
};

struct GfxCmdCreateSparseTexture
{
    int32_t textureID, width, height, format, mipCount;
    // Points into the writer's memory, which has to stay valid until the result has been stored
    // through it.
    SparseTextureInfo* reply;
};

struct GfxCmdSparseTile
{
    int32_t textureID, tileX, tileY, mip, dataSize, rowPitch;
};

struct GfxCmdPresent
{
    // Set to 1 by WritePresent only when no earlier present is still pending.
    uint8_t signalPresent;
    uint8_t hasParams;
    uint8_t spare[2];
    int32_t presentCount;
};

struct GfxCmdCreateColorSurface
{
    int32_t textureID, width, height, samples, depth, dimension, format, createFlags;
};

struct GfxCmdCreateDepthSurface
{
    int32_t textureID, width, height, samples, dimension, depthFormat, createFlags;
};

struct GfxCmdRenderTargets
{
    // All four slots travel whatever count says, so the group has a fixed size.
    void* color[4];
    void* depth;
    int32_t count, mipLevel, face;
};

struct GfxCmdSurfaceFlags
{
    void* surface;
    int32_t flags, keepFlags;
};

struct GfxCmdSurfacePair
{
    void* first;
    void* second;
};

struct GfxCmdGrab
{
    void* color;
    void* depth;
    int32_t x, y, width, height;
};

struct GfxCmdScreenshot
{
    int32_t x, y, width, height;
    uint8_t* destination;
    bool* reply;
};

struct GfxCmdReadbackImage
{
    ImageReference* image;
    int32_t x, y, width, height, destX, destY;
    bool* reply;
};

struct GfxCmdVertex3
{
    float x, y, z;
};

struct GfxCmdTexCoord
{
    int32_t unit;
    float x, y, z;
};

struct GfxCmdColor4
{
    float r, g, b, a;
};

struct GfxCmdInts2
{
    int32_t a, b;
};

struct GfxCmdInts3
{
    int32_t a, b, c;
};

struct GfxCmdDispatch
{
    void* cell;
    uint32_t x, y, z;
};
