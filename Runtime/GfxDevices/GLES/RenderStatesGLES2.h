#pragma once
// Applies the device's render-state objects to GL, issuing a call only when the value differs from
// what the cache says GL holds. The cache belongs to the device; Invalidate forgets everything (the
// next set of each kind is issued in full). Main thread (GL context thread) only.
#include "Runtime/GfxDevices/GLES/GLESIncludes.h"
#include "Runtime/GfxDevices/GfxDeviceStates.h"

class GfxDeviceStateCache;

struct RenderStateCacheGLES2
{
    const DeviceBlendState* currentBlendState = nullptr;
    const DeviceDepthState* currentDepthState = nullptr;
    const DeviceStencilState* currentStencilState = nullptr;
    const DeviceRasterState* currentRasterState = nullptr;
    int currentStencilRef = -1;

    int colorWriteMask = -1; // -1: not known
    int blendEnabled = -1;
    GLenum blendFactors[4] = {};
    GLenum blendOps[2] = {};
    int alphaTestFunc = -1;
    float alphaTestRef = -1.0f;
    int cullMode = -1;
    float depthBiasFactor = -1.0f;
    float depthBiasUnits = -1.0f;
    bool depthBiasKnown = false;

    // Forgets what GL holds and leaves the depth test off with writes off, as GL is told.
    void Invalidate(GfxDeviceStateCache& states);
};

GLenum GetGLESCompareFunc(int func); // disabled: GL_ALWAYS
GLenum GetGLESStencilOp(int op);
GLenum GetGLESBlendFactor(int factor);
GLenum GetGLESBlendOp(int op);

// targetHasColor: false for a depth-only render target, which gets no colour writes;
// targetMultisampled: the active colour surface has more than one sample. The driver quirks of
// GraphicsCapsGLES adjust the mask and the alpha test; with the QCOM alpha-test extension the test
// is also set through it.
void ApplyBlendStateGLES2(RenderStateCacheGLES2& cache, const DeviceBlendState* state, float alphaRef,
                          bool targetHasColor, bool targetMultisampled = false);
void ApplyDepthStateGLES2(RenderStateCacheGLES2& cache, const DeviceDepthState* state);
void ApplyStencilStateGLES2(RenderStateCacheGLES2& cache, const DeviceStencilState* state, int stencilRef);
void ApplyRasterStateGLES2(RenderStateCacheGLES2& cache, const DeviceRasterState* state);
// flags: bit 0 colour, 1 depth, 2 stencil. Leaves the depth and stencil tests off; the next state
// set of those kinds (and of blending, when the colour mask was restored) is applied afresh.
void ClearGLES2(RenderStateCacheGLES2& cache, GfxDeviceStateCache& states, int flags, const float color[4], float depth,
                int stencil, bool targetHasColor);
