#pragma once
// The render-state descriptors a pass builds and the immutable device state objects made from them.
// A device keeps one state object per distinct descriptor for its whole life (GfxDeviceStateCache).
#include <cstdint>

enum BlendMode : int
{
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendDstColor = 2,
    kBlendSrcColor = 3,
    kBlendOneMinusDstColor = 4,
    kBlendSrcAlpha = 5,
    kBlendOneMinusSrcColor = 6,
    kBlendDstAlpha = 7,
    kBlendOneMinusDstAlpha = 8,
    kBlendSrcAlphaSaturate = 9,
    kBlendOneMinusSrcAlpha = 10,
};

// 0-4 arithmetic, 5-20 logical operations.
enum BlendOp : int
{
    kBlendOpAdd = 0,
    kBlendOpSub = 1,
    kBlendOpRevSub = 2,
    kBlendOpMin = 3,
    kBlendOpMax = 4,
    kBlendOpLogicalClear = 5,
    kBlendOpLogicalOrInverted = 20,
};

enum CompareFunction : int
{
    kFuncDisabled = 0,
    kFuncNever = 1,
    kFuncLess = 2,
    kFuncEqual = 3,
    kFuncLEqual = 4,
    kFuncGreater = 5,
    kFuncNotEqual = 6,
    kFuncGEqual = 7,
    kFuncAlways = 8,
};

enum StencilOp : int
{
    kStencilOpKeep = 0,
    kStencilOpZero = 1,
    kStencilOpReplace = 2,
    kStencilOpIncrSat = 3,
    kStencilOpDecrSat = 4,
    kStencilOpInvert = 5,
    kStencilOpIncrWrap = 6,
    kStencilOpDecrWrap = 7,
};

enum CullMode : int
{
    kCullOff = 0,
    kCullFront = 1,
    kCullBack = 2,
};

struct BlendStateDesc
{
    int32_t srcBlend = kBlendOne;
    int32_t dstBlend = kBlendZero;
    int32_t srcBlendAlpha = kBlendOne;
    int32_t dstBlendAlpha = kBlendZero;
    int32_t blendOp = kBlendOpAdd;
    int32_t blendOpAlpha = kBlendOpAdd;
    int32_t renderTargetWriteMask = 15; // bit 3 red, 2 green, 1 blue, 0 alpha
    int32_t alphaTest = kFuncDisabled;
    int32_t alphaToMask = 0;

    // Blending is off exactly for One/Zero on both colour and alpha.
    bool IsBlendingOff() const
    {
        return srcBlend == kBlendOne && dstBlend == kBlendZero && srcBlendAlpha == kBlendOne &&
               dstBlendAlpha == kBlendZero;
    }
};

struct DepthStateDesc
{
    int32_t depthWrite = 1;
    int32_t depthFunc = kFuncLEqual; // disabled turns the depth test off
};

struct StencilStateDesc
{
    uint8_t stencilEnable = 0;
    uint8_t readMask = 0xFF;
    uint8_t writeMask = 0xFF;
    int32_t stencilFuncFront = kFuncAlways;
    int32_t stencilPassOpFront = kStencilOpKeep;
    int32_t stencilFailOpFront = kStencilOpKeep;
    int32_t stencilZFailOpFront = kStencilOpKeep;
    int32_t stencilFuncBack = kFuncAlways;
    int32_t stencilPassOpBack = kStencilOpKeep;
    int32_t stencilFailOpBack = kStencilOpKeep;
    int32_t stencilZFailOpBack = kStencilOpKeep;
};

struct RasterStateDesc
{
    int32_t cullMode = kCullBack;
    int32_t depthBias = 0;             // constant polygon offset
    float slopeScaledDepthBias = 0.0f; // slope factor; both zero: no polygon offset
};

// Descriptors compare field by field (never by bytes: the stencil record has padding).
bool operator<(const BlendStateDesc& a, const BlendStateDesc& b);
bool operator<(const DepthStateDesc& a, const DepthStateDesc& b);
bool operator<(const StencilStateDesc& a, const StencilStateDesc& b);
bool operator<(const RasterStateDesc& a, const RasterStateDesc& b);

// Each state object begins with a copy of its descriptor; devices that translate values keep them
// beside it.
struct DeviceBlendState
{
    BlendStateDesc sourceState;
};
struct DeviceDepthState
{
    DepthStateDesc sourceState;
};
struct DeviceStencilState
{
    StencilStateDesc sourceState;
};
struct DeviceRasterState
{
    RasterStateDesc sourceState;
};
