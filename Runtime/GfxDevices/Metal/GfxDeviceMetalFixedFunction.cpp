// The fixed-function state of the Metal device: matrices, material, lights, fog, texture units and
// combiners, kept for the generated programs and the built-in values.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Math/FloatToHalfConverter.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/GfxDevices/GfxVertexLight.h"
#include "Runtime/GfxDevices/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevices/Metal/MetalMatrixMath.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/GfxDevices/VertexLightParams.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/Shading/TextureStage.h"

namespace
{
const int kDimension2D = 2;

// The stages of a pass with the dimension of each, 4 bits a stage (15: not known).
struct MetalTextureCombiners
{
    int count = 0;
    std::vector<ShaderKit::TextureStage> stages; // a copy: the pass may go first
    // Has room for eight stages; CreateTextureCombiners records none beyond them.
    uint32_t dimensions = 0;
};

} // namespace

// Bit 1 of m_MatrixDirty marks a new world matrix and bit 2 a new view; either makes the cached
// world-view product stale.
void GfxDeviceMetal::SetWorldMatrix(const float matrix[16])
{
    memcpy(m_World, matrix, sizeof(m_World));
    m_MatrixDirty |= 1;
}

// Also resets the world matrix to the identity, so SetWorldMatrix has to come after this call. The
// view-projection product is made here from the projection set so far, so SetProjectionMatrix goes
// before it.
void GfxDeviceMetal::SetViewMatrix(const float matrix[16])
{
    m_MatrixDirty |= 3;
    memcpy(m_BuiltinParams.matrices[kShaderMatView], matrix, 64);
    MetalMultiply(m_BuiltinParams.matrices[kShaderMatProj], matrix, m_BuiltinParams.matrices[kShaderMatViewProj]);
    memcpy(m_World, kMetalIdentity, sizeof(m_World));
}

// m_Projection keeps the matrix as passed in, while the built-in copy is converted in place for
// the clip space of the device. Draws multiply with the converted copy and need no further
// correction.
void GfxDeviceMetal::SetProjectionMatrix(const float matrix[16])
{
    memcpy(m_Projection, matrix, sizeof(m_Projection));
    float* device = m_BuiltinParams.matrices[kShaderMatProj];
    memcpy(device, matrix, 64);
    CalculateDeviceProjectionMatrix(device, UsesOpenGLClipSpace(), GetInvertProjectionMatrix());
    m_MatrixDirty |= 4;
}

// Multiplies only when the world or view has changed, then answers from the cache. The projection
// bit, 4, is left set, as the product doesn't depend on it. The cache and the flags change
// although the method is const.
void GfxDeviceMetal::GetWorldViewMatrix(float outMatrix[16]) const
{
    if (m_MatrixDirty & 3)
    {
        MetalMultiply(m_BuiltinParams.matrices[kShaderMatView], m_World, m_WorldViewCache);
        m_MatrixDirty &= ~3u;
    }
    memcpy(outMatrix, m_WorldViewCache, 64);
}

const float* GfxDeviceMetal::GetViewMatrix() const
{
    return m_BuiltinParams.matrices[kShaderMatView];
}

const float* GfxDeviceMetal::GetDeviceProjectionMatrix() const
{
    return m_BuiltinParams.matrices[kShaderMatProj];
}

void GfxDeviceMetal::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    m_Lighting = on;
    m_SeparateSpecular = separateSpecular;
    m_ColorMaterial = colorMaterial;
}

// The values wait in members until BindFixedFunctionPrograms copies them for a lit draw. Alpha is
// forced to 1 in all but the diffuse colour, which keeps the alpha of the caller.
void GfxDeviceMetal::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                 const float emissive[4], float shininess)
{
    memcpy(m_MaterialAmbient, ambient, 16);
    memcpy(m_MaterialDiffuse, diffuse, 16);
    memcpy(m_MaterialSpecular, specular, 16);
    memcpy(m_MaterialEmissive, emissive, 16);
    m_MaterialAmbient[3] = m_MaterialSpecular[3] = m_MaterialEmissive[3] = 1.0f;
    // Shininess is clamped to 0 to 1 and spread over 0 to 128, so 0.5 gives an exponent of 64.
    m_SpecularExponent = std::min(std::max(shininess, 0.0f), 1.0f) * 128.0f;
}

void GfxDeviceMetal::SetColor(const float color[4])
{
    memcpy(m_BuiltinParams.vectors[kShaderVecFFColor], color, 16);
}

// Sets the number of active lights as well as clearing the rest: a startLight of 2 leaves lights 0
// and 1 in use. The cleared ones get black and a fixed position, so a program that still reads
// them adds no light from their colour.
void GfxDeviceMetal::DisableLights(int startLight)
{
    // A negative first light would index before the tables: the count starts at 0.
    m_ActiveLights = std::min(std::max(startLight, 0), (int)kMetalMaxLights);
    const float black[4] = {0, 0, 0, 0};
    const float forward[4] = {0, 0, 1, 0};
    for (int i = m_ActiveLights; i < kMetalMaxLights; ++i)
    {
        memcpy(m_BuiltinParams.vectors[kShaderVecLightColor0 + i], black, 16);
        memcpy(m_BuiltinParams.vectors[kShaderVecLightPosition0 + i], forward, 16);
    }
}

void GfxDeviceMetal::SetLight(int light, const GfxVertexLight& data)
{
    if (light < 0 || light >= kMetalMaxLights)
        return;
    // The type is kept here because the program key needs it; the number of lights that go into
    // the key comes from DisableLights.
    m_LightTypes[light] = data.type;
    SetupVertexLightParams(*this, light, data);
}

void GfxDeviceMetal::SetAmbient(const float ambient[4])
{
    memcpy(m_BuiltinParams.vectors[kShaderVecLightModelAmbient], ambient, 16);
}

// Stores the fog in two forms: as built-in vectors for the generated programs and as a record in
// the fog buffer for the fog variants of given programs.
void GfxDeviceMetal::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
    memcpy(m_BuiltinParams.vectors[kShaderVecFogColor], fog.fogColor, 16);
    float params[4] = {fog.fogDensity * 1.2011224f, fog.fogDensity * 1.442695f, 0.0f, 0.0f};
    const float range = fog.fogEnd - fog.fogStart;
    // Linear fog is distance * params[2] + params[3]. From 10 to 30 the range is 20, giving -0.05
    // and 1.5: the result is 1 at distance 10 and 0 at 30. A range near zero would divide by
    // almost nothing, so both stay 0.
    if (fog.fogMode == 1 && std::fabs(range) > 0.0001f)
    {
        params[2] = -1.0f / range;
        params[3] = fog.fogEnd / range;
    }
    memcpy(m_BuiltinParams.vectors[kShaderVecFogParams], params, 16);
    float values[8];
    memcpy(values, params, 16);
    memcpy(values + 4, fog.fogColor, 16);
    // Unchanged fog keeps the current record. DisableFog doesn't touch m_LastFog, so switching the
    // same fog off and on again uses no new record.
    if (memcmp(values, m_LastFog, sizeof(values)) == 0)
        return;
    memcpy(m_LastFog, values, sizeof(values));
    // Changed fog goes to the next record, since draws already encoded read theirs only when the
    // GPU runs them. Past the end of the buffer the offset wraps to the start.
    m_FogOffset = (m_FogOffset + kMetalFogRecordSize) % kMetalFogBufferSize;
    if (!m_FogBuffer)
        return;
    uint8_t* record = m_FogBuffer->contents() + m_FogOffset;
    memcpy(record, params, 16);
    uint16_t halves[4];
    for (int i = 0; i < 4; ++i)
        halves[i] = gFloatToHalf.Convert(fog.fogColor[i]);
    // The colour takes 8 bytes as halves, so a record needs at least 24 bytes.
    memcpy(record + 16, halves, sizeof(halves));
}

// Mode 0 is enough to turn fog off: PrepareDraw then picks variant 0 and the generated key gets no
// fog. The built-in fog vectors keep their values.
void GfxDeviceMetal::DisableFog()
{
    m_FogParams.fogMode = 0;
    m_FogParams.fogDensity = 0.0f;
}

void GfxDeviceMetal::SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                                         const float matrix[16])
{
    if (unit < 0 || unit >= kMetalTextureUnits)
        return;
    MetalTextureUnit& state = m_TextureUnits[unit];
    state.texGen = texGen;
    state.usesPosition = texGen == 2 || texGen == 3;
    state.usesNormal = texGen == 1 || texGen == 4 || texGen == 5;
    memcpy(state.matrix, identity || !matrix ? kMetalIdentity : matrix, 64);
    state.identity = identity;
    // Elements 3, 7, 11 and 15 are the bottom row of a column-major matrix. Unless they are 0, 0,
    // 0, 1 the resulting w can differ from 1 and the coordinate must be divided by it; a
    // matrix[11] of 1, for instance, adds z to w.
    state.projective = dim == kDimension2D && !identity && matrix &&
                       (matrix[3] != 0.0f || matrix[7] != 0.0f || matrix[11] != 0.0f || matrix[15] != 1.0f);
    // The masks repeat the flags of the units, one bit each, so that the questions about all units
    // need no loop.
    const uint32_t bit = 1u << unit;
    m_TexGenPositionMask = state.usesPosition ? m_TexGenPositionMask | bit : m_TexGenPositionMask & ~bit;
    m_TexGenNormalMask = state.usesNormal ? m_TexGenNormalMask | bit : m_TexGenNormalMask & ~bit;
}

bool GfxDeviceMetal::IsPositionRequiredForTexGenUnit(int unit) const
{
    // A given vertex program makes its own coordinates, so texgen then asks nothing of the mesh.
    if (unit < 0 || unit >= m_ActiveTextureUnits || m_GivenPrograms[kShaderVertex])
        return false;
    return m_TextureUnits[unit].usesPosition;
}

bool GfxDeviceMetal::IsNormalRequiredForTexGenUnit(int unit) const
{
    if (unit < 0 || unit >= m_ActiveTextureUnits || m_GivenPrograms[kShaderVertex])
        return false;
    return m_TextureUnits[unit].usesNormal;
}

bool GfxDeviceMetal::IsPositionRequiredForTexGen() const
{
    return m_TexGenPositionMask != 0 && !m_GivenPrograms[kShaderVertex];
}

bool GfxDeviceMetal::IsNormalRequiredForTexGen() const
{
    return m_TexGenNormalMask != 0 && !m_GivenPrograms[kShaderVertex];
}

// The caller owns the result and releases it with DeleteTextureCombiners. Null comes back for a
// negative count, or for a positive one without stages.
TextureCombinersHandle GfxDeviceMetal::CreateTextureCombiners(int count, const ShaderKit::TextureStage* stages,
                                                              const ShaderKit::PropertySheet* props, bool, bool)
{
    if (count < 0 || (count > 0 && !stages))
        return nullptr;
    MetalTextureCombiners* combiners = new MetalTextureCombiners;
    combiners->count = count;
    combiners->stages.assign(stages, stages + count);
    for (int i = 0; i < count && i < 8 && props; ++i)
    {
        int dimension = -1, texGen = -1;
        ShaderKit::FindTextureStageMode(stages[i], *props, &dimension, &texGen);
        // An unknown dimension of -1 becomes 15 under the mask. Dimension 2 for stage 0 and an
        // unknown one for stage 1 give 0xF2.
        combiners->dimensions |= (uint32_t)(dimension & 15) << (4 * i);
    }
    return combiners;
}

void GfxDeviceMetal::DeleteTextureCombiners(TextureCombinersHandle& textureCombiners)
{
    delete static_cast<MetalTextureCombiners*>(textureCombiners);
    textureCombiners = nullptr;
}

// Resolves the property sheet into plain arrays and passes them on, so
// SetTextureCombinersThreadable works without the sheet.
void GfxDeviceMetal::SetTextureCombiners(TextureCombinersHandle textureCombiners, const ShaderKit::PropertySheet* props)
{
    const MetalTextureCombiners* combiners = static_cast<const MetalTextureCombiners*>(textureCombiners);
    const int count = combiners ? std::min(combiners->count, (int)kMetalTextureUnits) : 0;
    TexEnvData data[kMetalTextureUnits];
    float colors[kMetalTextureUnits][4] = {};
    for (int i = 0; i < count; ++i)
    {
        const ShaderKit::TextureStage& stage = combiners->stages[(size_t)i];
        // A stage without an environment skips PrepareData, and this leaves it with zeros instead
        // of stack contents.
        memset(&data[i], 0, sizeof(TexEnvData));
        if (ShaderKit::TexEnv* env = props ? ShaderKit::FindTextureStageEnv(stage, *props) : nullptr)
            env->PrepareData(stage.texturePropertyID, stage.matrixPropertyID, props, data[i]);
        const uint32_t dimension = (combiners->dimensions >> (4 * i)) & 15;
        // A dimension known since creation replaces the one from PrepareData; 15 leaves that one
        // in place.
        if (dimension != 15)
            data[i].flags = (uint16_t)((data[i].flags & ~kTexEnvDimensionMask) | dimension);
        stage.constantColor.Resolve(props, colors[i]);
    }
    SetTextureCombinersThreadable(textureCombiners, data, colors);
}

// Makes the first count units active and loads them. A null handle or null data gives a count of
// 0, which switches all units off. Without colors the units keep their earlier constant colour.
void GfxDeviceMetal::SetTextureCombinersThreadable(TextureCombinersHandle textureCombiners,
                                                   const TexEnvData* texEnvData, const float (*colors)[4])
{
    const MetalTextureCombiners* combiners = static_cast<const MetalTextureCombiners*>(textureCombiners);
    const int count = combiners && texEnvData ? std::min(combiners->count, (int)kMetalTextureUnits) : 0;
    m_ActiveTextureUnits = count;
    for (int i = 0; i < count; ++i)
    {
        ApplyTexEnvData(i, i, texEnvData[i]);
        MetalTextureUnit& unit = m_TextureUnits[i];
        if (colors)
            memcpy(unit.color, colors[i], 16);
        unit.colorCombiner = (int32_t)combiners->stages[(size_t)i].colorCombiner;
        unit.alphaCombiner = (int32_t)combiners->stages[(size_t)i].alphaCombiner;
        unit.dimension = texEnvData[i].flags & 15;
    }
    // Drops the texgen bits of units that are no longer active: a count of 2 keeps the bits 0b11,
    // a count of 0 keeps none. Otherwise an unused unit could still make the mesh supply positions
    // or normals.
    const uint32_t keep = (1u << count) - 1u;
    m_TexGenPositionMask &= keep;
    m_TexGenNormalMask &= keep;
}
