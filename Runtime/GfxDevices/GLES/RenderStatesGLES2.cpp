/*
 * Turns device state objects into GL ES 2 calls and uses a cache of what was last sent to skip
 * calls that would change nothing. Blend, depth and stencil states are first compared by pointer,
 * and the finer values, such as masks, factors and functions, are compared where the cache holds
 * them. Any GL state changed here must therefore be recorded in the cache too, or a later call may
 * be wrongly skipped. ClearGLES2 overrides some of these states and leaves the cache so that the
 * next apply sends them again.
 */
#include "Runtime/GfxDevices/GLES/RenderStatesGLES2.h"

#include "Runtime/GfxDevices/GLES/GlesExtensionEntryPoints.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GfxDeviceStateCache.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"

namespace
{
const GLenum kGLAlphaTestQCOM = 0x0BC0;

// The table is indexed by the enum's value, and anything outside it gets the fallback: a blend op
// of 7 is past the five entries and becomes GL_FUNC_ADD.
template <size_t N> GLenum Lookup(const GLenum (&table)[N], int value, GLenum fallback)
{
    return value >= 0 && size_t(value) < N ? table[value] : fallback;
}

// Bit 8 is red, 4 green, 2 blue and 1 alpha, so a mask of 9 writes red and alpha only.
void SetColorMask(RenderStateCacheGLES2& cache, int mask)
{
    if (mask == cache.colorWriteMask)
        return;
    glColorMask(GLboolean((mask & 8) != 0), GLboolean((mask & 4) != 0), GLboolean((mask & 2) != 0),
                GLboolean((mask & 1) != 0));
    cache.colorWriteMask = mask;
}

// Turning blending off leaves the cached factors and equations alone, as GL keeps them too;
// turning it on again with the same ones costs a single glEnable.
void ApplyBlending(RenderStateCacheGLES2& cache, const BlendStateDesc& desc)
{
    if (desc.IsBlendingOff())
    {
        // Compared with 0 here and with 1 below, so a cached value that is neither makes both
        // directions send their call.
        if (cache.blendEnabled != 0)
            glDisable(GL_BLEND);
        cache.blendEnabled = 0;
        return;
    }
    const GLenum factors[4] = {GetGLESBlendFactor(desc.srcBlend), GetGLESBlendFactor(desc.dstBlend),
                               GetGLESBlendFactor(desc.srcBlendAlpha), GetGLESBlendFactor(desc.dstBlendAlpha)};
    // One call sets all four factors, so a difference in any of them sends them all.
    if (factors[0] != cache.blendFactors[0] || factors[1] != cache.blendFactors[1] ||
        factors[2] != cache.blendFactors[2] || factors[3] != cache.blendFactors[3])
    {
        glBlendFuncSeparate(factors[0], factors[1], factors[2], factors[3]);
        for (int i = 0; i < 4; ++i)
            cache.blendFactors[i] = factors[i];
    }
    const GLenum ops[2] = {GetGLESBlendOp(desc.blendOp), GetGLESBlendOp(desc.blendOpAlpha)};
    const auto isMinMax = [](int op) { return op == kBlendOpMin || op == kBlendOpMax; };
    // Without the min/max extension an op of that kind is not sent, and both the equation and its
    // cache entry stay as they were.
    const bool opsAvailable =
        GetGraphicsCaps().hasBlendMinMax || (!isMinMax(desc.blendOp) && !isMinMax(desc.blendOpAlpha));
    if (opsAvailable && (ops[0] != cache.blendOps[0] || ops[1] != cache.blendOps[1]))
    {
        glBlendEquationSeparate(ops[0], ops[1]);
        cache.blendOps[0] = ops[0];
        cache.blendOps[1] = ops[1];
    }
    if (cache.blendEnabled != 1)
        glEnable(GL_BLEND);
    cache.blendEnabled = 1;
}
} // namespace

// Values 0 and 8 both give GL_ALWAYS, as does anything out of range. Callers handle kFuncDisabled
// themselves by switching the test off.
GLenum GetGLESCompareFunc(int func)
{
    static const GLenum kTable[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                    GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return Lookup(kTable, func, GL_ALWAYS);
}

GLenum GetGLESStencilOp(int op)
{
    static const GLenum kTable[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                    GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return Lookup(kTable, op, GL_KEEP);
}

// The order of the entries is the numbering of the factors and must not be rearranged: 5 gives
// GL_SRC_ALPHA and 10 gives GL_ONE_MINUS_SRC_ALPHA.
GLenum GetGLESBlendFactor(int factor)
{
    static const GLenum kTable[] = {GL_ZERO,
                                    GL_ONE,
                                    GL_DST_COLOR,
                                    GL_SRC_COLOR,
                                    GL_ONE_MINUS_DST_COLOR,
                                    GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_COLOR,
                                    GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA,
                                    GL_SRC_ALPHA_SATURATE,
                                    GL_ONE_MINUS_SRC_ALPHA};
    return Lookup(kTable, factor, GL_ONE);
}

GLenum GetGLESBlendOp(int op)
{
    static const GLenum kTable[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT, GL_MAX_EXT};
    return Lookup(kTable, op, GL_FUNC_ADD);
}

// Forgets everything known about the GL state, then sets depth testing and depth writes off and
// records the state object that describes this, so the next depth state is compared with something
// true.
void RenderStateCacheGLES2::Invalidate(GfxDeviceStateCache& states)
{
    *this = RenderStateCacheGLES2();
    DepthStateDesc off;
    off.depthWrite = 0;
    off.depthFunc = kFuncDisabled;
    currentDepthState = states.GetDepthState(off);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
}

void ApplyBlendStateGLES2(RenderStateCacheGLES2& cache, const DeviceBlendState* state, float alphaRef,
                          bool targetHasColor, bool targetMultisampled)
{
    // The alpha reference is part of the test because it can change while the state object stays
    // the same.
    if (state == cache.currentBlendState && alphaRef == cache.alphaTestRef)
        return;
    cache.currentBlendState = state;
    if (state == nullptr)
        return;
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    // A copy, as the driver adjustments below must not alter the shared state object.
    BlendStateDesc desc = state->sourceState;
    int mask = desc.renderTargetWriteMask;
    if (!targetHasColor)
        mask = 0;
    else
    {
        if (mask == 0 && gles.emptyColorMaskWrites)
        {
            // Writes everything, but blends to what is already there.
            mask = 15;
            desc.srcBlend = desc.srcBlendAlpha = kBlendZero;
            desc.dstBlend = desc.dstBlendAlpha = kBlendOne;
            desc.blendOp = desc.blendOpAlpha = kBlendOpAdd;
        }
        // On the GPUs flagged for this, a partial mask is widened when blending into a
        // multisampled target: a mask of 14, all but alpha, becomes 15, and alpha is then written
        // as well.
        if (mask != 0 && mask != 15 && gles.partialColorMaskBreaksMSAABlend && !desc.IsBlendingOff() &&
            targetMultisampled)
            mask = 15;
    }
    SetColorMask(cache, mask);
    ApplyBlending(cache, desc);

    int func = desc.alphaTest;
    // Where the driver flag is set, a greater-than test against a reference of 0.01 or less is
    // dropped: 0.005 turns the test off, 0.5 keeps it.
    if (func == kFuncGreater && gles.alphaTestNearZeroDiscards && double(alphaRef) <= 0.01)
        func = kFuncDisabled;
    // Compared with the cached function and reference, so both must be updated only after this
    // block.
    if (gles.hasQCOMAlphaTest && (func != cache.alphaTestFunc || alphaRef != cache.alphaTestRef))
    {
        if (func != kFuncDisabled)
        {
            GetGlesEntryPoints().glAlphaFuncQCOM(GetGLESCompareFunc(func), alphaRef);
            glEnable(kGLAlphaTestQCOM);
        }
        else
            glDisable(kGLAlphaTestQCOM);
    }
    // The generated shaders test alpha themselves and read the reference as a built-in.
    cache.alphaTestFunc = func;
    cache.alphaTestRef = alphaRef;
}

// A null state is ignored and the last one stays in force. Otherwise only the differences from the
// previous state object are sent.
void ApplyDepthStateGLES2(RenderStateCacheGLES2& cache, const DeviceDepthState* state)
{
    if (state == cache.currentDepthState || state == nullptr)
        return;
    const DeviceDepthState* previous = cache.currentDepthState;
    cache.currentDepthState = state;
    const DepthStateDesc& now = state->sourceState;
    // With no previous state, -1 stands in as the function so that the comparison below sees a
    // change.
    const int previousFunc = previous ? previous->sourceState.depthFunc : -1;
    if (now.depthFunc != previousFunc)
    {
        if (now.depthFunc != kFuncDisabled)
        {
            if (previousFunc == kFuncDisabled || previous == nullptr)
                glEnable(GL_DEPTH_TEST);
            // Sent on every change to an enabled function, including from disabled, so whatever
            // function GL held while the test was off does not matter.
            glDepthFunc(GetGLESCompareFunc(now.depthFunc));
        }
        else
            glDisable(GL_DEPTH_TEST);
    }
    if (previous == nullptr || now.depthWrite != previous->sourceState.depthWrite)
        glDepthMask(now.depthWrite ? GL_TRUE : GL_FALSE);
}

// Unlike depth, nothing is compared field by field: a new state object or a new reference sends
// the whole set, since GL takes the reference together with the function and read mask.
void ApplyStencilStateGLES2(RenderStateCacheGLES2& cache, const DeviceStencilState* state, int stencilRef)
{
    if (state == cache.currentStencilState && stencilRef == cache.currentStencilRef)
        return;
    cache.currentStencilState = state;
    if (state == nullptr)
        return;
    const StencilStateDesc& desc = state->sourceState;
    if (desc.stencilEnable)
        glEnable(GL_STENCIL_TEST);
    else
        glDisable(GL_STENCIL_TEST);
    if (GetGraphicsCaps().hasTwoSidedStencil)
    {
        glStencilFuncSeparate(GL_FRONT, GetGLESCompareFunc(desc.stencilFuncFront), stencilRef, desc.readMask);
        glStencilOpSeparate(GL_FRONT, GetGLESStencilOp(desc.stencilFailOpFront),
                            GetGLESStencilOp(desc.stencilZFailOpFront), GetGLESStencilOp(desc.stencilPassOpFront));
        glStencilFuncSeparate(GL_BACK, GetGLESCompareFunc(desc.stencilFuncBack), stencilRef, desc.readMask);
        glStencilOpSeparate(GL_BACK, GetGLESStencilOp(desc.stencilFailOpBack),
                            GetGLESStencilOp(desc.stencilZFailOpBack), GetGLESStencilOp(desc.stencilPassOpBack));
    }
    else
    {
        // Without two-sided stencil the front settings apply to both faces and the back ones are
        // not used.
        glStencilFunc(GetGLESCompareFunc(desc.stencilFuncFront), stencilRef, desc.readMask);
        glStencilOp(GetGLESStencilOp(desc.stencilFailOpFront), GetGLESStencilOp(desc.stencilZFailOpFront),
                    GetGLESStencilOp(desc.stencilPassOpFront));
    }
    glStencilMask(desc.writeMask);
    cache.currentStencilRef = stencilRef;
}

// The pointer is recorded but not used to return early; cull mode and depth bias are each compared
// by value instead.
void ApplyRasterStateGLES2(RenderStateCacheGLES2& cache, const DeviceRasterState* state)
{
    cache.currentRasterState = state;
    if (state == nullptr)
        return;
    const RasterStateDesc& desc = state->sourceState;
    if (desc.cullMode != cache.cullMode)
    {
        if (desc.cullMode == kCullBack || desc.cullMode == kCullFront)
        {
            glCullFace(desc.cullMode == kCullBack ? GL_BACK : GL_FRONT);
            glEnable(GL_CULL_FACE);
        }
        else if (desc.cullMode == kCullOff)
            glDisable(GL_CULL_FACE);
        cache.cullMode = desc.cullMode;
    }
    const float factor = desc.slopeScaledDepthBias;
    const float units = float(desc.depthBias);
    // Until a bias has been sent once, depthBiasKnown keeps even a bias of 0 and 0 from being
    // skipped.
    if (cache.depthBiasKnown && factor == cache.depthBiasFactor && units == cache.depthBiasUnits)
        return;
    glPolygonOffset(factor, units);
    // Offsetting is enabled if either value is set, so a factor of 0 with units of -1 still turns
    // it on.
    if (factor == 0.0f && units == 0.0f)
        glDisable(GL_POLYGON_OFFSET_FILL);
    else
        glEnable(GL_POLYGON_OFFSET_FILL);
    cache.depthBiasFactor = factor;
    cache.depthBiasUnits = units;
    cache.depthBiasKnown = true;
}

// glClear obeys the colour, depth and stencil write masks, so each requested part opens its mask
// first. A colour clear is dropped when the target has no colour.
void ClearGLES2(RenderStateCacheGLES2& cache, GfxDeviceStateCache& states, int flags, const float color[4], float depth,
                int stencil, bool targetHasColor)
{
    GLbitfield mask = 0;
    if ((flags & kGfxClearColor) && targetHasColor)
    {
        if (cache.colorWriteMask != 15)
        {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            cache.colorWriteMask = 15;
            // The mask no longer fits the applied blend state; forgetting that state makes the
            // next one set its own mask again.
            cache.currentBlendState = nullptr;
        }
        glClearColor(color[0], color[1], color[2], color[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kGfxClearDepth)
    {
        DepthStateDesc clearing;
        clearing.depthWrite = 1;
        clearing.depthFunc = kFuncDisabled;
        // Records a state with the test off and writes on, matching the calls below, so the next
        // depth state is compared with what GL really holds.
        cache.currentDepthState = states.GetDepthState(clearing);
        glDepthFunc(GL_NEVER);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClearDepthf(depth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & kGfxClearStencil)
    {
        // Null and -1 keep the next stencil state from matching, so its enable, functions and
        // write mask are all sent again after the clear changed them.
        cache.currentStencilState = nullptr;
        cache.currentStencilRef = -1;
        glDisable(GL_STENCIL_TEST);
        glStencilMask(255);
        glClearStencil(stencil);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // One call clears all the requested buffers together; with none selected the mask is 0 and
    // nothing is cleared.
    glClear(mask);
}
