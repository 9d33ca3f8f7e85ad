/*
 * Condenses the device's fixed-function state into a compact key and orders such keys for the
 * program, vertex-shader and fragment-shader caches. BuildFixedFunctionState starts from a key
 * with all bits set and writes the parts in use over it, so idle slots hold one fixed pattern. The
 * comparators look at the whole-key fields first and at the per-unit arrays only when those tie,
 * which lets UnitsLess rely on equal unit counts.
 */
#include "Runtime/GfxDevices/GLES/FixedFunctionStateGLES.h"

#include <cstring>
#include <tuple>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"

FixedFunctionStateGLES::FixedFunctionStateGLES()
{
    std::memset(this, 0xFF, sizeof(*this));
}

void BuildFixedFunctionState(const DeviceStateGLES20& state, int fogMode, FixedFunctionStateGLES& key)
{
    key = FixedFunctionStateGLES();
    // An unused unit then reads 0, none, instead of -1. The two masks after it are filled by OR
    // below, so they must start empty.
    std::memset(key.texGen, 0, sizeof(key.texGen));
    key.cubeMask = 0;
    key.textureMatrixBits = 0;
    key.flags = state.lightingEnabled ? kFFLighting : 0;
    if (state.lightingEnabled)
    {
        key.lightCount = uint8_t(state.lightCount);
        bool allDirectional = true;
        const int typed = state.lightCount < 8 ? state.lightCount : 8;
        for (int i = 0; i < typed; ++i)
        {
            // The slot starts as 0xF, so it is cleared before the OR. Types 1 and 2 for lights 0
            // and 1 turn 0xFFFFFFFF into 0xFFFFFF21.
            key.lightTypes &= ~(0xFu << (4 * i));
            key.lightTypes |= uint32_t(state.lightTypes[i] & 0xF) << (4 * i);
            allDirectional = allDirectional && state.lightTypes[i] == 1;
        }
        // Also true for a lit key with no lights, as the loop then never clears it.
        if (allDirectional)
            key.flags |= kFFAllLightsDirectional;
        if (state.specularEnabled)
            key.flags |= kFFSpecular;
        if (state.colorMaterial == 1)
            key.flags |= kFFColorEmission;
        else if (state.colorMaterial == 2)
            key.flags |= kFFColorAmbientDiffuse;
        else if (state.colorMaterial != 0)
            NORVO_ERROR("Unsupported color material mode");
    }
    else
        key.lightCount = 0;
    if (!state.useVertexColor)
        key.flags |= kFFConstantColor;

    key.unitCount =
        uint8_t(state.textureUnitCount < kFixedFunctionUnitCount ? state.textureUnitCount : kFixedFunctionUnitCount);
    for (int i = 0; i < key.unitCount; ++i)
    {
        const TextureUnitStateGLES& unit = state.textures[i];
        if (unit.dimension == 4)
            key.cubeMask |= uint8_t(1 << i);
        key.colorCombiners[i] = unit.colorCombiner;
        key.alphaCombiners[i] = unit.alphaCombiner;
        key.texGen[i] = unit.texGen;
        // Texture generation sets the matrix bit even when the matrix is identity. Unit 2 has bit
        // 4 here and bit 5 for projection.
        if (!unit.matrixIsIdentity || unit.texGen > 0)
            key.textureMatrixBits |= 1u << (2 * i);
        if (unit.projected)
            key.textureMatrixBits |= 1u << (2 * i + 1);
    }
    key.fogMode = int8_t(fogMode == -1 ? 0 : fogMode);
    const int func = state.alphaFunc;
    // No function, functions 0 and 8, and a device with the QCOM alpha test all give 0, so they do
    // not multiply the keys.
    key.alphaTest = int8_t(GetGraphicsCapsGLES().hasQCOMAlphaTest || func == -1 || func == 0 || func == 8 ? 0 : func);
    if (state.primitiveType == 5)
        key.flags |= kFFPoints;
}

namespace
{
auto CommonFields(const FixedFunctionStateGLES& k)
{
    return std::make_tuple(k.lightTypes, k.textureMatrixBits, k.cubeMask, k.unitCount, k.lightCount, k.fogMode);
}

// Per-unit fields of the units in use, compared after the fields before them were equal.
bool UnitsLess(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b)
{
    for (int i = 0; i < a.unitCount && i < kFixedFunctionUnitCount; ++i)
    {
        const auto ua = std::make_tuple(a.texGen[i], a.colorCombiners[i], a.alphaCombiners[i]);
        const auto ub = std::make_tuple(b.texGen[i], b.colorCombiners[i], b.alphaCombiners[i]);
        if (ua != ub)
            return ua < ub;
    }
    return false;
}
} // namespace

bool FixedFunctionProgramLess::operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const
{
    const auto fa = std::tuple_cat(CommonFields(a), std::make_tuple(a.alphaTest, a.flags));
    const auto fb = std::tuple_cat(CommonFields(b), std::make_tuple(b.alphaTest, b.flags));
    return fa != fb ? fa < fb : UnitsLess(a, b);
}

// Keys that differ only in alphaTest are equivalent here and share one vertex shader.
bool FixedFunctionVertexLess::operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const
{
    const auto fa = std::tuple_cat(CommonFields(a), std::make_tuple(a.flags));
    const auto fb = std::tuple_cat(CommonFields(b), std::make_tuple(b.flags));
    return fa != fb ? fa < fb : UnitsLess(a, b);
}

bool FixedFunctionFragmentLess::operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const
{
    // A field that changes the fragment text has to be compared here, or keys with different text
    // would share an entry.
    const auto fa = std::make_tuple(a.cubeMask, a.unitCount, a.fogMode, a.alphaTest);
    const auto fb = std::make_tuple(b.cubeMask, b.unitCount, b.fogMode, b.alphaTest);
    return fa != fb ? fa < fb : UnitsLess(a, b);
}
