#pragma once
// What the current graphics device can do: one process-wide record, filled by the device's own
// initialisation, completed by ComputeDerivedCaps right after creation, read by everything else.
// Written on the main thread during start-up only; read from any thread afterwards.
#include <cstdint>
#include <string>

enum : int
{
    kTexFormatCount = 60,
    kRTFormatCount = 21,
    kRTFormatDepth = 1,
};

enum NPOTSupport : int
{
    kNPOTNone = 0,
    kNPOTRestricted = 1,
    kNPOTFull = 2,
};

struct GraphicsCaps
{
    GraphicsCaps();

    // Sets hasDeferredLighting from the other capabilities and the physical memory.
    void ComputeDerivedCaps();
    // Why the device cannot run the engine; empty when it can (no device is refused).
    std::string CheckGPUSupported() const;

    std::string rendererString; // device name
    std::string vendorString;
    std::string apiName; // set by the devices, read by nobody
    std::string fixedVersionString;
    std::string driverVersionString;

    // Plain data from here on.
    int32_t vendorID;
    int32_t rendererID;
    int32_t shaderCaps;     // shader level: 20 or 30
    float videoMemoryMB;    // megabytes
    int32_t furtherInteger; // Metal sets 1; nobody reads it
    int32_t maxLights;      // fixed-function lights
    int32_t maxAnisoLevel;
    int32_t maxTexUnits;      // texture parameters a GPU program may use
    int32_t maxTexCoords;     // immediate-mode texture coordinate sets
    int32_t maxTexImageUnits; // fixed-function texture stages
    int32_t maxTextureSize;
    int32_t maxCubeMapSize;
    int32_t maxRenderTextureSize;
    int32_t maxMRTs; // 0 without render textures
    uint8_t hasAnisoFilter;
    uint8_t hasMipLevelBias;
    uint8_t hasMipMaxLevel;
    uint8_t hasFixedFunction;
    uint8_t furtherFlag0;
    uint8_t hasMultiSampleAutoResolve; // render-texture anti-aliasing, at most 8 samples
    uint8_t hasMultiSampleRenderIntoTexture;
    uint8_t hasBlendSrcDstColor;
    uint8_t hasSeparateAlphaBlend;
    uint8_t hasBlendSub;    // ops 1 and 2
    uint8_t hasBlendMinMax; // ops 3 and 4
    uint8_t hasBlendLogicOps;
    uint8_t furtherFlags1[3];
    uint8_t hasRenderTargetMipMaps;
    uint8_t supportsTextureFormat[kTexFormatCount];
    uint8_t supportsRenderTextureFormat[kRTFormatCount]; // entry 1: depth render textures
    uint8_t has3DTexture;
    int32_t npot;   // NPOTSupport
    int32_t npotRT; // NPOTSupport
    uint8_t hasNPOTCompressedNeedsPOT;
    uint8_t hasSRGBReadWrite;
    uint8_t hasComputeShader;
    uint8_t hasInstancing;
    uint8_t furtherFlag2; // true at construction
    uint8_t furtherFlag3;
    uint8_t hasRenderToTexture;
    uint8_t hasRenderToCubemap;
    uint8_t hasRenderTo3D;
    uint8_t hasStencil;
    uint8_t hasStencilInDepthTexture;
    uint8_t hasNativeDepthTexture;
    uint8_t hasDepthTextureInRenderTexture;
    uint8_t hasNativeShadowMap;
    uint8_t furtherFlag4; // true at construction
    uint8_t furtherFlags5[2];
    uint8_t hasTwoSidedStencil;
    uint8_t furtherFlag6; // true at construction
    uint8_t has16BitFloatVertex;
    uint8_t furtherFlags7[3];
    uint8_t hasGrabPass;
    uint8_t hasDeferredLighting; // derived
    // Shadow rendering; all off until a device says otherwise.
    uint8_t hasScreenSpaceShadows; // directional shadows may be collected into a screen-space texture
    uint8_t noSoftShadows;         // the device refuses soft shadows
    uint8_t hasShadowCascades;     // false on every device of this system
    uint8_t preferDepthForSpotShadows;
    uint8_t noFilteredShadowCompare; // compare sampling must not be filtered
    int32_t hasSparseTextures;
};

GraphicsCaps& GetGraphicsCaps();
// Back to the construction values (engine reset and tests).
void ResetGraphicsCaps();
