// The client's texture combiners, texture generation, material properties, GPU programs and shaders.
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/GfxVertexLight.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/GfxDevices/Threaded/GfxClientMatrices.h"
#include "Runtime/GfxDevices/Threaded/GfxClientObjects.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandPayloads.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevices/Threaded/ThreadedTextureCombiners.h"
#include "Runtime/Shading/DisplayListPatches.h"
#include "Runtime/Shading/GpuProgramParameters.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderValues.h"
#include "Runtime/Shading/SubProgram.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/Shading/TextureStage.h"

using namespace GfxClientMatrices;

// Returns null when the count is outside 0 to maxTexUnits or when a stage uses a combine mode that
// the real device does not support. These checks happen before anything is written, so the caller
// knows the answer immediately. A count of 0 is accepted.
TextureCombinersHandle GfxDeviceClient::CreateTextureCombiners(int count, const ShaderKit::TextureStage* stages,
                                                               const ShaderKit::PropertySheet* props,
                                                               bool hasVertexColor, bool isFixedFunction)
{
    if (count < 0 || count > GetGraphicsCaps().maxTexUnits)
        return nullptr;
    if (m_RealDevice)
        for (int i = 0; i < count; ++i)
            if (!m_RealDevice->IsCombineModeSupported(stages[i].colorCombiner) ||
                !m_RealDevice->IsCombineModeSupported(stages[i].alphaCombiner))
                return nullptr;
    ThreadedTextureCombiners* record = new ThreadedTextureCombiners();
    // The stages are copied into the record because SetTextureCombiners reads them on later calls,
    // when the caller's array may be gone.
    record->stages.assign(stages, stages + count);
    MarkNotReplayable();
    if (!m_Encoding)
    {
        // The device may return null here and the caller still receives a record, which is why
        // SetTextureCombiners and DeleteTextureCombiners test the inner handle.
        record->handle = m_RealDevice->CreateTextureCombiners(count, stages, props, hasVertexColor, isFixedFunction);
        return record;
    }
    WriteCommand(kDeviceCmd_CreateTextureCombiners);
    Write(record);
    // Neither the stage count nor the property sheet is written. The stages can be reached through
    // the record; the sheet is passed on by the direct path alone.
    Write(GfxCmdInts2{hasVertexColor, isFixedFunction});
    return record;
}

// The caller's handle is cleared even if it was already null, so deleting twice through the same
// variable does nothing.
void GfxDeviceClient::DeleteTextureCombiners(TextureCombinersHandle& textureCombiners)
{
    ThreadedTextureCombiners* record = static_cast<ThreadedTextureCombiners*>(textureCombiners);
    textureCombiners = nullptr;
    if (!record)
        return;
    if (m_Encoding)
    {
        // Earlier commands may still point at the record, so it is not deleted here but goes along
        // with the delete command.
        WriteCommand(kDeviceCmd_DeleteTextureCombiners);
        Write(record);
        return;
    }
    if (record->handle)
        m_RealDevice->DeleteTextureCombiners(record->handle);
    delete record;
}

// Properties are resolved here, on the calling side, into plain TexEnvData and colour values. The
// device thus receives finished numbers and does not have to read a property sheet that may change
// in the meantime.
void GfxDeviceClient::SetTextureCombiners(TextureCombinersHandle textureCombiners,
                                          const ShaderKit::PropertySheet* props)
{
    ThreadedTextureCombiners* record = static_cast<ThreadedTextureCombiners*>(textureCombiners);
    if (!record)
        return;
    const int count = static_cast<int>(record->stages.size());
    std::vector<TexEnvData> data(static_cast<size_t>(count));
    std::vector<GfxCmdVector> colors(static_cast<size_t>(count));
    // Units past the last stage must not keep bits from earlier combiners. With 2 stages, units 2
    // to 31 are cleared here, and units 0 and 1 are updated below if they have a texture
    // environment.
    for (int unit = 0; unit < 32; ++unit)
        if (unit >= count)
        {
            m_TexGenPositionMask &= ~(1u << unit);
            m_TexGenNormalMask &= ~(1u << unit);
        }
    for (int i = 0; i < count; ++i)
    {
        const ShaderKit::TextureStage& stage = record->stages[static_cast<size_t>(i)];
        ShaderKit::TexEnv* env = props ? ShaderKit::FindTextureStageEnv(stage, *props) : nullptr;
        // A stage without an environment keeps this zeroed entry, so the data still has one entry
        // for each stage and the positions match.
        std::memset(&data[static_cast<size_t>(i)], 0, sizeof(TexEnvData));
        if (env)
        {
            env->PrepareData(stage.texturePropertyID, stage.matrixPropertyID, props, data[static_cast<size_t>(i)]);
            // The generation mode is packed into the flags, so it is masked out and shifted down
            // before it can serve as a mode number.
            UpdateTexGenBits(i, (data[static_cast<size_t>(i)].flags & kTexEnvTexGenMask) >> kTexEnvTexGenShift);
        }
        stage.constantColor.Resolve(props, colors[static_cast<size_t>(i)].v);
    }
    if (!m_Encoding)
    {
        // The cast treats the colour array as rows of four floats, so GfxCmdVector has to stay
        // exactly that size.
        if (record->handle)
            m_RealDevice->SetTextureCombinersThreadable(record->handle, data.data(),
                                                        reinterpret_cast<const float(*)[4]>(colors.data()));
        return;
    }
    // The stream holds the record, then one TexEnvData for each stage, then one colour for each
    // stage. No count is written, so the reader has to take it from the record's stages.
    WriteCommand(kDeviceCmd_SetTextureCombiners);
    Write(record);
    for (int i = 0; i < count; ++i)
    {
        TexEnvData* group = static_cast<TexEnvData*>(m_CurrentStream->GetWriteDataPointer(sizeof(TexEnvData), 4));
        *group = data[static_cast<size_t>(i)];
        // While recording, the place of these values in the stream is noted together with the
        // property IDs, so that a replay can put in current values. The patch has to refer to the
        // copy in the stream, because the local data is gone after this call. If no patch can be
        // recorded, the list must not be replayed.
        if (m_IsRecording)
        {
            const ShaderKit::TextureStage& stage = record->stages[static_cast<size_t>(i)];
            if (!RecordTexEnvPatch(m_CurrentContext->patches, stage.texturePropertyID, stage.matrixPropertyID,
                                   group->flags & kTexEnvDimensionMask, group, m_CurrentStream->GetBuffer(), props))
                MarkNotReplayable();
        }
    }
    for (int i = 0; i < count; ++i)
        Write(colors[static_cast<size_t>(i)]);
    Submit();
}

// Modes 2 and 3 need positions, modes 1, 4 and 5 need normals, and other modes clear both bits.
// For unit 3 with mode 2 the bit is 8: it is set in the position mask and cleared in the normal
// mask. Units outside 0 to 31 are ignored, since the shift would not be defined for them.
void GfxDeviceClient::UpdateTexGenBits(int unit, TexGenMode mode)
{
    if (unit < 0 || unit >= 32)
        return;
    const uint32_t bit = 1u << unit;
    m_TexGenPositionMask = (mode == 2 || mode == 3) ? (m_TexGenPositionMask | bit) : (m_TexGenPositionMask & ~bit);
    m_TexGenNormalMask =
        (mode == 1 || mode == 4 || mode == 5) ? (m_TexGenNormalMask | bit) : (m_TexGenNormalMask & ~bit);
}

// With a vertex program set, texture generation does not ask for vertex data, so the answer is
// false whatever the mask holds. Otherwise the unit's bit decides: a mask of 10 gives true for
// units 1 and 3.
bool GfxDeviceClient::IsPositionRequiredForTexGenUnit(int unit) const
{
    if (m_CurrentContext->stageFlags[kShaderVertex] || unit < 0 || unit >= 32)
        return false;
    return (m_TexGenPositionMask >> unit) & 1u;
}

bool GfxDeviceClient::IsNormalRequiredForTexGenUnit(int unit) const
{
    if (m_CurrentContext->stageFlags[kShaderVertex] || unit < 0 || unit >= 32)
        return false;
    return (m_TexGenNormalMask >> unit) & 1u;
}

// Tests the whole mask at once, so one unit that needs positions is enough.
bool GfxDeviceClient::IsPositionRequiredForTexGen() const
{
    return !m_CurrentContext->stageFlags[kShaderVertex] && m_TexGenPositionMask != 0;
}

bool GfxDeviceClient::IsNormalRequiredForTexGen() const
{
    return !m_CurrentContext->stageFlags[kShaderVertex] && m_TexGenNormalMask != 0;
}

// The encoded form is two counts, the property descriptions and then the values. The block's
// contents are copied into the stream, so the caller may change the block after this returns.
void GfxDeviceClient::SetMaterialProperties(const MaterialPropertyBlock& block)
{
    if (!m_Encoding)
        return m_RealDevice->SetMaterialProperties(block);
    const int propertyCount = block.GetPropertyCount();
    const int valueCount = block.GetValueCount();
    WriteCommand(kDeviceCmd_SetMaterialProperties);
    Write(GfxCmdInts2{propertyCount, valueCount});
    const uint32_t propertyBytes = static_cast<uint32_t>(propertyCount) * sizeof(MaterialPropertyBlock::Property);
    if (void* group = m_CurrentStream->GetWriteDataPointer(propertyBytes, 4))
        std::memcpy(group, block.GetProperties(), propertyBytes);
    // The value count is in 32-bit units and not in bytes, so 8 values take 32 bytes.
    const uint32_t valueBytes = static_cast<uint32_t>(valueCount) * sizeof(uint32_t);
    if (void* group = m_CurrentStream->GetWriteDataPointer(valueBytes, 4))
        std::memcpy(group, block.GetValues(), valueBytes);
}

// The caller needs the program at once, so the command is completed before returning. That is also
// what allows plain addresses of the source, the output and a local variable to be sent.
GpuProgram* GfxDeviceClient::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    if (!EncodesSynchronously())
        return m_RealDevice ? m_RealDevice->CreateGpuProgram(source, output) : nullptr;
    GpuProgram* program = nullptr;
    CommandStream* previous = BeginSynchronous(kDeviceCmd_CreateGpuProgram);
    Write<const std::string*>(&source);
    Write<CreateGpuProgramOutput*>(&output);
    Write<GpuProgram**>(&program);
    EndSynchronous(previous);
    return program;
}

void GfxDeviceClient::DestroyGpuProgram(GpuProgram* program)
{
    if (!program)
        return;
    // Commands still in the ring may use the program, and its API objects belong to the context the
    // worker holds: it is deleted once the worker has performed them and let go of the context.
    const bool handOver = EncodesSynchronously();
    if (handOver)
        AcquireThreadOwnership();
    if (m_RealDevice)
        m_RealDevice->DestroyGpuProgram(program);
    else
        GfxDevice::DestroyGpuProgram(program);
    // The choice made before acquiring is used again here, so the release matches the acquire even
    // if EncodesSynchronously would now answer differently.
    if (handOver)
        ReleaseThreadOwnership();
}

// Collects program, parameters and value size for each stage, building missing parameters on the
// way. The values are then prepared either in temporary buffers for a direct call or straight in
// the command stream.
void GfxDeviceClient::SetShadersMainThread(const ShaderKit::SubProgram* programs[kShaderTypeCount],
                                           const ShaderKit::PropertySheet* props)
{
    // The fog mode selects the parameter set, and a negative mode such as -1 uses set 0.
    // CreateShaderParameters below is still given the unclamped mode.
    const int level = m_FogParams.fogMode < 0 ? 0 : m_FogParams.fogMode;
    GpuProgram* gpuPrograms[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    int32_t sizes[kShaderTypeCount] = {};
    // Clearing first makes a stage with a null program count as inactive. The length is in bytes,
    // so the flags have to stay one byte each.
    std::memset(m_CurrentContext->stageFlags, 0, kShaderTypeCount);
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        const ShaderKit::SubProgram* program = programs[stage];
        if (!program)
            continue;
        GpuProgramParameters& parameters = program->GetParameters(level);
        // Unfinished parameters must be built before GetValuesSize is called below, as the size
        // has to describe the finished layout. For the same reason the command is run
        // synchronously and not queued.
        if (!parameters.IsFinished())
        {
            ShaderKit::SubProgram* mutableProgram = const_cast<ShaderKit::SubProgram*>(program);
            if (EncodesSynchronously())
            {
                CommandStream* previous = BeginSynchronous(kDeviceCmd_CreateShaderParameters);
                Write(mutableProgram);
                Write<int32_t>(m_FogParams.fogMode);
                EndSynchronous(previous);
            }
            else if (m_RealDevice)
                m_RealDevice->CreateShaderParameters(mutableProgram, m_FogParams.fogMode);
        }
        gpuPrograms[stage] = program->GetGpuProgram();
        params[stage] = &parameters;
        sizes[stage] = parameters.GetValuesSize();
        m_CurrentContext->stageFlags[stage] = 1;
    }
    m_CurrentContext->shadersSet = true;

    if (!m_Encoding)
    {
        // These buffers live outside the loop because data points into them until
        // SetShadersThreadable returns. Stages without values keep a null entry.
        std::vector<uint8_t> buffers[kShaderTypeCount];
        const uint8_t* data[kShaderTypeCount] = {};
        for (int stage = 0; stage < kShaderTypeCount; ++stage)
            if (params[stage] && sizes[stage] > 0)
            {
                buffers[stage].resize(static_cast<size_t>(sizes[stage]));
                const_cast<GpuProgramParameters*>(params[stage])
                    ->PrepareValues(props, buffers[stage].data(), buffers[stage].data(), nullptr, nullptr);
                data[stage] = buffers[stage].data();
            }
        m_RealDevice->SetShadersThreadable(nullptr, gpuPrograms, params, data);
        return;
    }
    // All program pointers come first, then all parameter pointers, then all sizes, and last the
    // value blocks. Stages of size 0 have no block: sizes beginning 32, 0, 48 are followed by 32
    // bytes and then 48, so the reader must skip by size.
    WriteCommand(kDeviceCmd_SetShaders);
    for (GpuProgram* program : gpuPrograms)
        Write(program);
    for (const GpuProgramParameters* parameters : params)
        Write(parameters);
    for (int32_t size : sizes)
        Write(size);
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        if (sizes[stage] <= 0)
            continue;
        uint8_t* group =
            static_cast<uint8_t*>(m_CurrentStream->GetWriteDataPointer(static_cast<uint32_t>(sizes[stage]), 1));
        if (!group)
            continue;
        bool notRecordable = false;
        // The values are written in place in the stream, which avoids a second copy. The stream's
        // buffer is passed along with the patches while recording, so that the positions to patch
        // can be found again on replay.
        const_cast<GpuProgramParameters*>(params[stage])
            ->PrepareValues(props, group, m_CurrentStream->GetBuffer(),
                            m_IsRecording ? &m_CurrentContext->patches : nullptr, &notRecordable);
        // One stage that cannot be recorded is enough to rule out replaying the whole list.
        if (notRecordable)
            MarkNotReplayable();
    }
    Submit();
}

// Answers from the flags left by the last SetShadersMainThread. The range test guards the array
// index.
bool GfxDeviceClient::IsShaderActive(ShaderType type) const
{
    return type >= 0 && type < kShaderTypeCount && m_CurrentContext->stageFlags[type] != 0;
}

// SetShaders commands written earlier may point at this sub-program's parameters, so the deletion
// is queued behind them instead of being done at once.
void GfxDeviceClient::DestroySubProgram(ShaderKit::SubProgram* subprogram)
{
    if (!m_Encoding)
        return m_RealDevice->DestroySubProgram(subprogram);
    WriteCommand(kDeviceCmd_DestroySubProgram);
    Write(subprogram);
}

void GfxDeviceClient::SetConstantBufferInfo(int id, int size)
{
    if (!m_Encoding)
        return m_RealDevice->SetConstantBufferInfo(id, size);
    WriteCommand(kDeviceCmd_SetConstantBufferInfo);
    Write(GfxCmdInts2{id, size});
}
