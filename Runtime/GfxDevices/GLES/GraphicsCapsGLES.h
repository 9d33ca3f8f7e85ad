#pragma once
// The capabilities only the GLES devices read, beside the shared GraphicsCaps record. Filled with it
// by the detection on the main thread before the device exists; read-only afterwards.
#include <cstdint>
#include <string>

struct GraphicsCapsGLES
{
    std::string versionString;
    int32_t maxVertexAttribs = 0;
    int32_t maxVaryingVectors = 0;
    int32_t maxVertexTextureUnits = 0;
    int32_t maxSamples = 0;
    uint32_t maxSamplesEnum = 0; // the query that reads maxSamples
    uint32_t halfFloatType = 0;  // the type enum of half-float texture data
    bool hasMultisampling = false;
    bool hasAppleMSAAResolve = false;
    bool hasPackedDepthStencil = false;
    bool isPowerVR = false, isMali = false, isAdreno = false, isTegra = false, isIntel = false;
    bool hasProgramBinaryCache = false; // the driver gives program binaries and the folder exists
    bool useUniformBuffers = false;
    bool hasDebugMarkers = false;
    bool rebindProgramOnEveryUse = false;
    bool fragmentDefaultPrecisionHigh = false;
    bool shaderTextureLodWorkaround = false;
    bool hasQCOMAlphaTest = false;
    // Driver faults the blend-state application works around (all off on drivers without them):
    // an empty colour mask still writes, so nothing-writing draws blend Zero/One with a full mask;
    bool emptyColorMaskWrites = false;
    // a partial colour mask breaks blending into a multisampled surface, so the mask is widened;
    bool partialColorMaskBreaksMSAABlend = false;
    // an alpha test Greater with a reference of 0.01 or less discards too much, so it is dropped.
    bool alphaTestNearZeroDiscards = false;
    bool hasDebugOutput = false;
    bool has24BitDepth = false;
    bool canMapBuffer = false;
    bool canMapBufferRange = false;
    bool canDiscardFramebuffer = false;
    bool halfFloatFilterLinear = false;
    bool hasNonLinearDepth = false;
    bool hasDrawBuffers = false;
    bool clearDiscardedSurfaces = false;
    // The driver stalls or corrupts when a texture in flight is replaced: wait once per frame first.
    bool finishBeforeTextureReupload = false;
};

GraphicsCapsGLES& GetGraphicsCapsGLES();
void ResetGraphicsCapsGLES();
