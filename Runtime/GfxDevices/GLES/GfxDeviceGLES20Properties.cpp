// The OpenGL ES devices' share of property blocks: a renderer's block, kept by the base, goes over
// the bound pass's own values before every draw.
#include <cstring>

#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevices/GLES/TextureCombinersGLES2.h"
#include "Runtime/Shading/GpuProgramParameters.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

namespace
{
using BlockRecord = MaterialPropertyBlock::Property;
const int kStageColorUnits = 8; // stages with a constant colour among the built-in vectors
static_assert(sizeof(BlockRecord) == GfxDevice::kMaterialPropertyRecordSize, "the base keeps the block's records");

// The kept block's records and values, with the first value record or texture record of a name.
struct KeptBlock
{
    explicit KeptBlock(const GfxDevice& device)
        : records(static_cast<const BlockRecord*>(device.GetMaterialPropertyRecords())),
          count(device.GetMaterialPropertyCount()), values(device.GetMaterialPropertyValues()),
          valueCount(device.GetMaterialPropertyValueCount())
    {
    }

    // The record's words, or null when its values run past the buffer.
    const uint32_t* Words(const BlockRecord& record) const
    {
        const int64_t words = int64_t(record.rows) * record.cols * (record.arraySize > 1 ? record.arraySize : 1);
        if (record.offset < 0 || words <= 0 || int64_t(record.offset) + words > valueCount)
            return nullptr;
        return values + record.offset;
    }
    const BlockRecord* FindValue(int32_t nameID) const
    {
        if (nameID < 0)
            return nullptr;
        for (int i = 0; i < count; ++i)
            if (records[i].nameIndex == nameID && records[i].texDim == 0)
                return Words(records[i]) ? &records[i] : nullptr;
        return nullptr;
    }
    const BlockRecord* FindTexture(int32_t nameID) const
    {
        if (nameID < 0)
            return nullptr;
        for (int i = 0; i < count; ++i)
            if (records[i].nameIndex == nameID && records[i].texDim != 0)
                return records[i].offset >= 0 && records[i].offset < valueCount ? &records[i] : nullptr;
        return nullptr;
    }

    const BlockRecord* records;
    int count;
    const uint32_t* values;
    int valueCount;
};

// Copies the program's prepared values into out, the block's where it has a value of the parameter's
// name and shape: a float or vector for a vector parameter (missing components zero, as a prepared
// float has them), a 4x4 matrix for a matrix. Walks the values as the uniform upload reads them:
// the plain values, then the members of each uniform block. False when nothing of the block applies.
bool PatchPreparedValues(const KeptBlock& block, const GpuProgramParameters& params, const std::vector<uint8_t>& in,
                         std::vector<uint8_t>& out)
{
    bool patched = false;
    out = in;
    size_t at = 0;
    // False once the values run out.
    auto patch = [&](const GpuProgramParameters::ValueParameter& p)
    {
        const bool vector = p.rows == 1 && p.arraySize <= 1;
        size_t size = 16;
        if (!vector)
        {
            int32_t floats = 0;
            if (at + 4 > in.size())
                return false;
            std::memcpy(&floats, in.data() + at, 4);
            if (floats < 0)
                return false;
            size = 4 + size_t(floats) * 4;
        }
        if (at + size > in.size())
            return false;
        const BlockRecord* record = block.FindValue(p.nameID);
        if (record && vector && record->rows == 1 && record->arraySize <= 1)
        {
            float value[4] = {0, 0, 0, 0};
            std::memcpy(value, block.Words(*record), size_t(record->cols < 4 ? record->cols : 4) * 4);
            std::memcpy(out.data() + at, value, sizeof(value));
            patched = true;
        }
        else if (record && !vector && size == 4 + 64 && record->rows == 4 && record->cols == 4)
        {
            std::memcpy(out.data() + at + 4, block.Words(*record), 64);
            patched = true;
        }
        at += size;
        return true;
    };
    for (const GpuProgramParameters::ValueParameter& p : params.GetValueParams())
        if (!patch(p))
            return patched;
    for (const GpuProgramParameters::ConstantBuffer& buffer : params.GetConstantBuffers())
        for (const GpuProgramParameters::ValueParameter& p : buffer.values)
            if (!patch(p))
                return patched;
    return patched;
}
} // namespace

void GfxDeviceGLES20::SetMaterialProperties(const MaterialPropertyBlock& block)
{
    KeepMaterialProperties(block.GetProperties(), block.GetPropertyCount(), block.GetValues(), block.GetValueCount());
}

void GfxDeviceGLES20::RememberPassTexture(int unit, TextureID texture, TextureDimension dim)
{
    if (unit < 0 || unit >= kMaxGLESTextureUnits)
        return;
    m_PassTextures[unit].texture = texture;
    m_PassTextures[unit].dim = dim;
}

void GfxDeviceGLES20::ForgetBlockTextures()
{
    m_BlockTextureUnits = 0;
}

void GfxDeviceGLES20::ApplyMaterialPropertyTextures()
{
    uint32_t taken = 0;
    if (HasMaterialProperties())
    {
        const KeptBlock block(*this);
        auto take = [&](int unit, const BlockRecord* record)
        {
            if (!record || unit < 0 || unit >= kMaxGLESTextureUnits)
                return;
            SetTexture(kShaderFragment, unit, unit, TextureID(block.values[record->offset]), record->texDim, 0.0f);
            taken |= 1u << unit;
        };
        if (m_Program != nullptr && m_ProgramParams != nullptr)
        {
            for (const GpuProgramParameters::TextureParameter& texture : m_ProgramParams->GetTextureParams())
            {
                const BlockRecord* record = block.FindTexture(texture.nameID);
                if (record && record->texDim == texture.dimension)
                    take(m_Program->FindSamplerUnit(texture.nameID), record);
            }
        }
        else if (m_Combiners != nullptr)
        {
            for (int unit = 0; unit < m_Combiners->count && unit < m_State.textureUnitCount; ++unit)
                take(unit, block.FindTexture(m_Combiners->stages[size_t(unit)].texturePropertyID));
        }
    }
    // A block that replaced another without a new pass gives back the units only the old one took.
    const uint32_t giveBack = m_BlockTextureUnits & ~taken;
    for (int unit = 0; unit < kMaxGLESTextureUnits; ++unit)
        if (giveBack & (1u << unit))
            SetTexture(kShaderFragment, unit, unit, m_PassTextures[unit].texture, m_PassTextures[unit].dim, 0.0f);
    m_BlockTextureUnits = taken;
}

void GfxDeviceGLES20::ApplyMaterialPropertyValues(const std::vector<uint8_t>*& programValues)
{
    if (!HasMaterialProperties() || m_Program == nullptr || m_ProgramParams == nullptr)
        return;
    if (PatchPreparedValues(KeptBlock(*this), *m_ProgramParams, m_ProgramValues, m_BlockValues))
        programValues = &m_BlockValues;
}

void GfxDeviceGLES20::ApplyMaterialPropertyStageColors()
{
    if (!HasMaterialProperties() || m_Combiners == nullptr)
        return;
    const KeptBlock block(*this);
    for (int unit = 0; unit < m_Combiners->count && unit < m_State.textureUnitCount && unit < kStageColorUnits; ++unit)
    {
        const ShaderKit::TextureStage& stage = m_Combiners->stages[size_t(unit)];
        const BlockRecord* record = stage.hasConstantColor ? block.FindValue(stage.constantColor.nameID) : nullptr;
        if (!record || record->rows != 1 || record->cols != 4)
            continue;
        std::memcpy(m_BuiltinParams.vectors[kShaderVecTexEnvColor0 + unit], block.Words(*record), 16);
    }
}
