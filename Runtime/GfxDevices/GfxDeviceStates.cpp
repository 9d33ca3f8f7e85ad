/*
 * Orders the descriptors lexicographically so that they can serve as map keys. Two descriptors
 * count as the same key when neither is less than the other, so a field left out of a comparison
 * would make states differing only in it share one object.
 */
#include "Runtime/GfxDevices/GfxDeviceStates.h"

#include <tuple>

bool operator<(const BlendStateDesc& a, const BlendStateDesc& b)
{
    return std::tie(a.srcBlend, a.dstBlend, a.srcBlendAlpha, a.dstBlendAlpha, a.blendOp, a.blendOpAlpha,
                    a.renderTargetWriteMask, a.alphaTest,
                    a.alphaToMask) < std::tie(b.srcBlend, b.dstBlend, b.srcBlendAlpha, b.dstBlendAlpha, b.blendOp,
                                              b.blendOpAlpha, b.renderTargetWriteMask, b.alphaTest, b.alphaToMask);
}

bool operator<(const DepthStateDesc& a, const DepthStateDesc& b)
{
    // The first differing field decides: depthWrite 0 with depthFunc 4 sorts before depthWrite 1
    // with depthFunc 2.
    return std::tie(a.depthWrite, a.depthFunc) < std::tie(b.depthWrite, b.depthFunc);
}

bool operator<(const StencilStateDesc& a, const StencilStateDesc& b)
{
    return std::tie(a.stencilEnable, a.readMask, a.writeMask, a.stencilFuncFront, a.stencilPassOpFront,
                    a.stencilFailOpFront, a.stencilZFailOpFront, a.stencilFuncBack, a.stencilPassOpBack,
                    a.stencilFailOpBack, a.stencilZFailOpBack) <
           std::tie(b.stencilEnable, b.readMask, b.writeMask, b.stencilFuncFront, b.stencilPassOpFront,
                    b.stencilFailOpFront, b.stencilZFailOpFront, b.stencilFuncBack, b.stencilPassOpBack,
                    b.stencilFailOpBack, b.stencilZFailOpBack);
}

bool operator<(const RasterStateDesc& a, const RasterStateDesc& b)
{
    // slopeScaledDepthBias must not be NaN, which is neither less nor greater than any value and
    // would break the map's ordering.
    return std::tie(a.cullMode, a.depthBias, a.slopeScaledDepthBias) <
           std::tie(b.cullMode, b.depthBias, b.slopeScaledDepthBias);
}
