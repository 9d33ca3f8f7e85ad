#pragma once
// Plain values shared by every graphics device and its callers.
#include <cstdint>

// Renderer ids (32-bit). 10 is an OpenGL ES variant that program checks accept and no device reports.
enum GfxDeviceRenderer : int
{
    kGfxRendererClientNoDevice = 0,
    kGfxRendererNone = 4,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLESVariant = 10,
    kGfxRendererOpenGLES30 = 11,
    kGfxRendererMetal = 16,
};

// Program stages; arrays indexed by stage have kShaderTypeCount elements. 3-5 are never compiled here.
enum ShaderType : int
{
    kShaderNone = 0,
    kShaderVertex = 1,
    kShaderFragment = 2,
    kShaderTypeCount = 6,
};

enum GfxPrimitiveType : int
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

enum GfxClearFlags : int
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearAll = 7,
};

// Bits of the transform type given with an object matrix.
enum TransformTypeBits : int
{
    kTransformNormalizeMask = 3, // 0 none, 1 uniform scale, 2 treated as 0
    kTransformMirroredBit = 4,   // negative scale: front faces flip
};

enum BackBufferDepthFormat : int
{
    kBackBufferDepthNone = 0,
    kBackBufferDepth16 = 1,
    kBackBufferDepth24 = 2,
};

// Texture dimension codes and tex-gen modes are owned by the texture system; the device passes
// them through.
typedef int TextureDimension;
typedef int TexGenMode;

// 0 names no texture / no compute buffer.
typedef int32_t TextureID;
typedef int32_t ComputeBufferID;

// Opaque device objects; null means none.
typedef void* TextureCombinersHandle;
typedef void* ComputeProgramHandle;
typedef void* ConstantBufferHandle;

// The leading fields every device's render-surface record shares; a device may append its own.
struct RenderSurfaceBase
{
    TextureID textureID = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t samples = 1;
    uint32_t createFlags = 0;
    uint8_t status[4] = {0, 0, 0, 0}; // meaning is per device
    uint32_t apiHandle = 0;
    uint32_t colorFormat = 0;
    int32_t dimensionOrDepthFormat = 0;
};
// Owned by the device that created it; null means none.
typedef RenderSurfaceBase* RenderSurfaceHandle;

struct GfxFogParams
{
    // -1 after InvalidateState: no mode is known to be set, so the next EnableFog reaches the API.
    int32_t fogMode = -1;
    float fogColor[4] = {0, 0, 0, 0};
    float fogStart = 0;
    float fogEnd = 0;
    float fogDensity = 0;
};

// Tile size of a sparse texture, in texels.
struct SparseTextureInfo
{
    int tileWidth = 1;
    int tileHeight = 1;
};
