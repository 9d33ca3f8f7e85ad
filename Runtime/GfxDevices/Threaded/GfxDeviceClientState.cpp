// The client's render state, transforms, fixed-function state, lights, fog and shaders.
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/GfxVertexLight.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/TexEnvData.h"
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

namespace
{
// column-major: out = a * b
void Multiply(const float* a, const float* b, float* out)
{
    float result[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            result[column * 4 + row] = sum;
        }
    std::memcpy(out, result, sizeof(result));
}

void SetIdentityMatrix(float* m)
{
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

enum : uint32_t
{
    kWorldDirty = 1,
    kViewDirty = 2,
    kProjectionDirty = 4,
};

template <typename Client, typename Desc, typename Cache, typename Create>
const Client* FindOrCreateState(Cache& cache, const Desc& desc, bool& created, Create create)
{
    auto it = cache.find(desc);
    created = it == cache.end();
    if (!created)
        return it->second.get();
    std::unique_ptr<Client> state(new Client());
    state->sourceState = desc;
    Client* raw = state.get();
    cache.emplace(desc, std::move(state));
    create(*raw);
    return raw;
}
} // namespace

void GfxDeviceClient::InvalidateState()
{
    SetIdentityMatrix(m_World);
    SetIdentityMatrix(m_View);
    SetIdentityMatrix(m_Projection);
    SetIdentityMatrix(m_DeviceProjection);
    m_MatrixDirty = kWorldDirty | kViewDirty | kProjectionDirty;
    m_FogParams.fogMode = -1;
    m_FogParams.fogStart = m_FogParams.fogEnd = m_FogParams.fogDensity = -1.0f;
    for (float& c : m_FogParams.fogColor)
        c = -1.0f;
    if (m_Encoding)
        WriteCommand(kDeviceCmd_InvalidateState);
    else
        m_RealDevice->InvalidateState();
}

void GfxDeviceClient::SetMaxQueuedFrames(int frames)
{
    m_MaxQueuedFrames = frames;
    if (m_Encoding)
    {
        WriteCommand(kDeviceCmd_SetMaxQueuedFrames);
        Write<int32_t>(frames);
    }
    else
        m_RealDevice->SetMaxQueuedFrames(frames);
}

void GfxDeviceClient::Clear(int clearFlags, const float color[4], float depth, int stencil)
{
    if (TracksLoadStates())
    {
        if (clearFlags & kGfxClearColor)
            for (RenderSurfaceHandle surface : m_ActiveColor)
                SetSurfaceLoadState(surface, kSurfaceLoadCleared);
        if (clearFlags & (kGfxClearDepth | kGfxClearStencil))
            SetSurfaceLoadState(m_ActiveDepth, kSurfaceLoadCleared);
    }
    if (!m_Encoding)
    {
        m_RealDevice->Clear(clearFlags, color, depth, stencil);
        return;
    }
    GfxCmdClear c = {clearFlags, {color[0], color[1], color[2], color[3]}, depth, stencil};
    WriteCommand(kDeviceCmd_Clear);
    Write(c);
    Submit();
}

void GfxDeviceClient::SetInvertProjectionMatrix(bool enable)
{
    if (enable == m_InvertProjectionMatrix)
        return;
    GfxDevice::SetInvertProjectionMatrix(enable);
    if (m_Encoding)
    {
        WriteCommand(kDeviceCmd_SetInvertProjectionMatrix);
        Write<int32_t>(enable);
    }
    else
        m_RealDevice->SetInvertProjectionMatrix(enable);
}

const DeviceBlendState* GfxDeviceClient::CreateBlendState(const BlendStateDesc& desc)
{
    bool created = false;
    return FindOrCreateState<ClientBlendState>(m_BlendStates, desc, created,
                                               [this](ClientBlendState& state)
                                               {
                                                   if (!m_Encoding)
                                                   {
                                                       state.real = m_RealDevice->CreateBlendState(state.sourceState);
                                                       return;
                                                   }
                                                   WriteCommand(kDeviceCmd_CreateBlendState);
                                                   Write<ClientBlendState*>(&state);
                                                   Submit();
                                               });
}

const DeviceDepthState* GfxDeviceClient::CreateDepthState(const DepthStateDesc& desc)
{
    bool created = false;
    return FindOrCreateState<ClientDepthState>(m_DepthStates, desc, created,
                                               [this](ClientDepthState& state)
                                               {
                                                   if (!m_Encoding)
                                                   {
                                                       state.real = m_RealDevice->CreateDepthState(state.sourceState);
                                                       return;
                                                   }
                                                   WriteCommand(kDeviceCmd_CreateDepthState);
                                                   Write<ClientDepthState*>(&state);
                                                   Submit();
                                               });
}

const DeviceStencilState* GfxDeviceClient::CreateStencilState(const StencilStateDesc& desc)
{
    bool created = false;
    return FindOrCreateState<ClientStencilState>(m_StencilStates, desc, created,
                                                 [this](ClientStencilState& state)
                                                 {
                                                     if (!m_Encoding)
                                                     {
                                                         state.real =
                                                             m_RealDevice->CreateStencilState(state.sourceState);
                                                         return;
                                                     }
                                                     WriteCommand(kDeviceCmd_CreateStencilState);
                                                     Write<ClientStencilState*>(&state);
                                                     Submit();
                                                 });
}

const DeviceRasterState* GfxDeviceClient::CreateRasterState(const RasterStateDesc& desc)
{
    bool created = false;
    return FindOrCreateState<ClientRasterState>(m_RasterStates, desc, created,
                                                [this](ClientRasterState& state)
                                                {
                                                    if (!m_Encoding)
                                                    {
                                                        state.real = m_RealDevice->CreateRasterState(state.sourceState);
                                                        return;
                                                    }
                                                    WriteCommand(kDeviceCmd_CreateRasterState);
                                                    Write<ClientRasterState*>(&state);
                                                    Submit();
                                                });
}

void GfxDeviceClient::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    const ClientBlendState* client = static_cast<const ClientBlendState*>(state);
    if (!m_Encoding)
    {
        m_RealDevice->SetBlendState(client ? client->real : nullptr, alphaRef);
        return;
    }
    WriteCommand(kDeviceCmd_SetBlendState);
    Write(client);
    Write(alphaRef);
}

void GfxDeviceClient::RecordSetBlendState(const DeviceBlendState* state, const ShaderKit::FloatVal& alphaRef,
                                          const ShaderKit::PropertySheet* props)
{
    WriteCommand(kDeviceCmd_SetBlendState);
    Write(static_cast<const ClientBlendState*>(state));
    float* value = static_cast<float*>(m_CurrentStream->GetWriteDataPointer(sizeof(float), 4));
    RecordFloatPatch(m_CurrentContext->patches, alphaRef, value, m_CurrentStream->GetBuffer(), props);
}

void GfxDeviceClient::SetRasterState(const DeviceRasterState* state)
{
    const ClientRasterState* client = static_cast<const ClientRasterState*>(state);
    if (!m_Encoding)
    {
        m_RealDevice->SetRasterState(client ? client->real : nullptr);
        return;
    }
    WriteCommand(kDeviceCmd_SetRasterState);
    Write(client);
}

void GfxDeviceClient::SetDepthState(const DeviceDepthState* state)
{
    const ClientDepthState* client = static_cast<const ClientDepthState*>(state);
    if (!m_Encoding)
    {
        m_RealDevice->SetDepthState(client ? client->real : nullptr);
        return;
    }
    WriteCommand(kDeviceCmd_SetDepthState);
    Write(client);
}

void GfxDeviceClient::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    const ClientStencilState* client = static_cast<const ClientStencilState*>(state);
    if (!m_Encoding)
    {
        m_RealDevice->SetStencilState(client ? client->real : nullptr, stencilRef);
        return;
    }
    WriteCommand(kDeviceCmd_SetStencilState);
    Write(client);
    Write<int32_t>(stencilRef);
}

void GfxDeviceClient::SetSRGBWrite(bool enable)
{
    m_SRGBWrite = enable;
    if (!m_Encoding)
        return m_RealDevice->SetSRGBWrite(enable);
    WriteCommand(kDeviceCmd_SetSRGBWrite);
    Write<int32_t>(enable);
}

void GfxDeviceClient::SetUserBackfaceMode(bool enable)
{
    if (!m_Encoding)
        return m_RealDevice->SetUserBackfaceMode(enable);
    WriteCommand(kDeviceCmd_SetUserBackfaceMode);
    Write<int32_t>(enable);
}

void GfxDeviceClient::SetWireframe(bool wire)
{
    m_Wireframe = wire;
    if (!m_Encoding)
        return m_RealDevice->SetWireframe(wire);
    WriteCommand(kDeviceCmd_SetWireframe);
    Write<int32_t>(wire);
}

void GfxDeviceClient::SetWorldMatrix(const float matrix[16])
{
    std::memcpy(m_World, matrix, sizeof(m_World));
    m_MatrixDirty |= kWorldDirty;
    if (!m_Encoding)
        return m_RealDevice->SetWorldMatrix(matrix);
    WriteCommand(kDeviceCmd_SetWorldMatrix);
    Write(*reinterpret_cast<const GfxCmdMatrix*>(matrix));
}

void GfxDeviceClient::SetViewMatrix(const float matrix[16])
{
    std::memcpy(m_View, matrix, sizeof(m_View));
    m_MatrixDirty |= kWorldDirty | kViewDirty;
    Multiply(m_DeviceProjection, m_View, m_ViewProjection);
    SetIdentityMatrix(m_World);
    if (!m_Encoding)
        return m_RealDevice->SetViewMatrix(matrix);
    WriteCommand(kDeviceCmd_SetViewMatrix);
    Write(*reinterpret_cast<const GfxCmdMatrix*>(matrix));
}

void GfxDeviceClient::SetProjectionMatrix(const float matrix[16])
{
    m_MatrixDirty |= kProjectionDirty;
    std::memcpy(m_Projection, matrix, sizeof(m_Projection));
    std::memcpy(m_DeviceProjection, matrix, sizeof(m_DeviceProjection));
    CalculateDeviceProjectionMatrix(m_DeviceProjection, m_UsesOpenGLClipSpace, m_InvertProjectionMatrix);
    if (!m_Encoding)
        return m_RealDevice->SetProjectionMatrix(matrix);
    WriteCommand(kDeviceCmd_SetProjectionMatrix);
    Write(*reinterpret_cast<const GfxCmdMatrix*>(matrix));
}

void GfxDeviceClient::GetWorldViewMatrix(float outMatrix[16]) const
{
    if (m_MatrixDirty & (kWorldDirty | kViewDirty))
    {
        Multiply(m_View, m_World, m_WorldView);
        m_MatrixDirty &= ~(kWorldDirty | kViewDirty);
    }
    std::memcpy(outMatrix, m_WorldView, sizeof(m_WorldView));
}

void GfxDeviceClient::SetInverseScale(float invScale)
{
    GfxDevice::SetInverseScale(invScale);
    if (!m_Encoding)
        return m_RealDevice->SetInverseScale(invScale);
    WriteCommand(kDeviceCmd_SetInverseScale);
    Write(invScale);
}

void GfxDeviceClient::SetLODFade(float fade)
{
    GfxDevice::SetLODFade(fade);
    if (!m_Encoding)
        return m_RealDevice->SetLODFade(fade);
    WriteCommand(kDeviceCmd_SetLODFade);
    Write(fade);
}

void GfxDeviceClient::SetNormalizationBackface(int normalizeMode, bool backface)
{
    if (!m_Encoding)
        return m_RealDevice->SetNormalizationBackface(normalizeMode, backface);
    WriteCommand(kDeviceCmd_SetNormalizationBackface);
    Write(GfxCmdNormalizationBackface{normalizeMode, backface});
}

void GfxDeviceClient::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    if (!m_Encoding)
        return m_RealDevice->SetFFLighting(on, separateSpecular, colorMaterial);
    GfxCmdFFLighting c = {};
    c.on = on;
    c.separateSpecular = separateSpecular;
    c.colorMaterial = colorMaterial;
    WriteCommand(kDeviceCmd_SetFFLighting);
    Write(c);
}

void GfxDeviceClient::RecordSetMaterial(const ShaderKit::VectorVal& ambient, const ShaderKit::VectorVal& diffuse,
                                        const ShaderKit::VectorVal& specular, const ShaderKit::VectorVal& emissive,
                                        const ShaderKit::FloatVal& shininess, const ShaderKit::PropertySheet* props)
{
    WriteCommand(kDeviceCmd_SetMaterial);
    GfxCmdMaterial* c = static_cast<GfxCmdMaterial*>(m_CurrentStream->GetWriteDataPointer(sizeof(GfxCmdMaterial), 4));
    const uint8_t* start = m_CurrentStream->GetBuffer();
    DisplayListPatchTable& patches = m_CurrentContext->patches;
    RecordVectorPatch(patches, ambient, c->ambient, start, props);
    RecordVectorPatch(patches, diffuse, c->diffuse, start, props);
    RecordVectorPatch(patches, specular, c->specular, start, props);
    RecordVectorPatch(patches, emissive, c->emissive, start, props);
    RecordFloatPatch(patches, shininess, &c->shininess, start, props);
}

void GfxDeviceClient::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emissive[4], float shininess)
{
    if (!m_Encoding)
        return m_RealDevice->SetMaterial(ambient, diffuse, specular, emissive, shininess);
    GfxCmdMaterial c;
    std::memcpy(c.ambient, ambient, sizeof(c.ambient));
    std::memcpy(c.diffuse, diffuse, sizeof(c.diffuse));
    std::memcpy(c.specular, specular, sizeof(c.specular));
    std::memcpy(c.emissive, emissive, sizeof(c.emissive));
    c.shininess = shininess;
    WriteCommand(kDeviceCmd_SetMaterial);
    Write(c);
}

void GfxDeviceClient::RecordSetColor(const ShaderKit::VectorVal& color, const ShaderKit::PropertySheet* props)
{
    WriteCommand(kDeviceCmd_SetColor);
    float* value = static_cast<float*>(m_CurrentStream->GetWriteDataPointer(sizeof(GfxCmdVector), 4));
    RecordVectorPatch(m_CurrentContext->patches, color, value, m_CurrentStream->GetBuffer(), props);
}

void GfxDeviceClient::SetColor(const float color[4])
{
    if (!m_Encoding)
        return m_RealDevice->SetColor(color);
    WriteCommand(kDeviceCmd_SetColor);
    Write(*reinterpret_cast<const GfxCmdVector*>(color));
}

void GfxDeviceClient::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    if (!m_Encoding)
        return m_RealDevice->SetViewport(x, y, width, height);
    WriteCommand(kDeviceCmd_SetViewport);
    Write(GfxCmdRect{x, y, width, height});
}

void GfxDeviceClient::GetViewport(int outValues[4]) const
{
    std::memcpy(outValues, m_Viewport, sizeof(m_Viewport));
}

void GfxDeviceClient::SetScissorRect(int x, int y, int width, int height)
{
    m_Scissor[0] = x;
    m_Scissor[1] = y;
    m_Scissor[2] = width;
    m_Scissor[3] = height;
    m_ScissorState = 1;
    if (!m_Encoding)
        return m_RealDevice->SetScissorRect(x, y, width, height);
    WriteCommand(kDeviceCmd_SetScissorRect);
    Write(GfxCmdRect{x, y, width, height});
}

void GfxDeviceClient::DisableScissor()
{
    m_ScissorState = 0;
    if (!m_Encoding)
        return m_RealDevice->DisableScissor();
    WriteCommand(kDeviceCmd_DisableScissor);
}

void GfxDeviceClient::GetScissorRect(int outValues[4]) const
{
    std::memcpy(outValues, m_Scissor, sizeof(m_Scissor));
}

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
    record->stages.assign(stages, stages + count);
    MarkNotReplayable();
    if (!m_Encoding)
    {
        record->handle = m_RealDevice->CreateTextureCombiners(count, stages, props, hasVertexColor, isFixedFunction);
        return record;
    }
    WriteCommand(kDeviceCmd_CreateTextureCombiners);
    Write(record);
    Write(GfxCmdInts2{hasVertexColor, isFixedFunction});
    return record;
}

void GfxDeviceClient::DeleteTextureCombiners(TextureCombinersHandle& textureCombiners)
{
    ThreadedTextureCombiners* record = static_cast<ThreadedTextureCombiners*>(textureCombiners);
    textureCombiners = nullptr;
    if (!record)
        return;
    if (m_Encoding)
    {
        WriteCommand(kDeviceCmd_DeleteTextureCombiners);
        Write(record);
        return;
    }
    if (record->handle)
        m_RealDevice->DeleteTextureCombiners(record->handle);
    delete record;
}

void GfxDeviceClient::SetTextureCombiners(TextureCombinersHandle textureCombiners,
                                          const ShaderKit::PropertySheet* props)
{
    ThreadedTextureCombiners* record = static_cast<ThreadedTextureCombiners*>(textureCombiners);
    if (!record)
        return;
    const int count = static_cast<int>(record->stages.size());
    std::vector<TexEnvData> data(static_cast<size_t>(count));
    std::vector<GfxCmdVector> colors(static_cast<size_t>(count));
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
        std::memset(&data[static_cast<size_t>(i)], 0, sizeof(TexEnvData));
        if (env)
        {
            env->PrepareData(stage.texturePropertyID, stage.matrixPropertyID, props, data[static_cast<size_t>(i)]);
            UpdateTexGenBits(i, (data[static_cast<size_t>(i)].flags & kTexEnvTexGenMask) >> kTexEnvTexGenShift);
        }
        stage.constantColor.Resolve(props, colors[static_cast<size_t>(i)].v);
    }
    if (!m_Encoding)
    {
        if (record->handle)
            m_RealDevice->SetTextureCombinersThreadable(record->handle, data.data(),
                                                        reinterpret_cast<const float(*)[4]>(colors.data()));
        return;
    }
    WriteCommand(kDeviceCmd_SetTextureCombiners);
    Write(record);
    for (int i = 0; i < count; ++i)
    {
        TexEnvData* group = static_cast<TexEnvData*>(m_CurrentStream->GetWriteDataPointer(sizeof(TexEnvData), 4));
        *group = data[static_cast<size_t>(i)];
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

void GfxDeviceClient::UpdateTexGenBits(int unit, TexGenMode mode)
{
    if (unit < 0 || unit >= 32)
        return;
    const uint32_t bit = 1u << unit;
    m_TexGenPositionMask = (mode == 2 || mode == 3) ? (m_TexGenPositionMask | bit) : (m_TexGenPositionMask & ~bit);
    m_TexGenNormalMask =
        (mode == 1 || mode == 4 || mode == 5) ? (m_TexGenNormalMask | bit) : (m_TexGenNormalMask & ~bit);
}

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

bool GfxDeviceClient::IsPositionRequiredForTexGen() const
{
    return !m_CurrentContext->stageFlags[kShaderVertex] && m_TexGenPositionMask != 0;
}

bool GfxDeviceClient::IsNormalRequiredForTexGen() const
{
    return !m_CurrentContext->stageFlags[kShaderVertex] && m_TexGenNormalMask != 0;
}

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
    const uint32_t valueBytes = static_cast<uint32_t>(valueCount) * sizeof(uint32_t);
    if (void* group = m_CurrentStream->GetWriteDataPointer(valueBytes, 4))
        std::memcpy(group, block.GetValues(), valueBytes);
}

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
    if (handOver)
        ReleaseThreadOwnership();
}

void GfxDeviceClient::SetShadersMainThread(const ShaderKit::SubProgram* programs[kShaderTypeCount],
                                           const ShaderKit::PropertySheet* props)
{
    const int level = m_FogParams.fogMode < 0 ? 0 : m_FogParams.fogMode;
    GpuProgram* gpuPrograms[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    int32_t sizes[kShaderTypeCount] = {};
    std::memset(m_CurrentContext->stageFlags, 0, kShaderTypeCount);
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        const ShaderKit::SubProgram* program = programs[stage];
        if (!program)
            continue;
        GpuProgramParameters& parameters = program->GetParameters(level);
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
        const_cast<GpuProgramParameters*>(params[stage])
            ->PrepareValues(props, group, m_CurrentStream->GetBuffer(),
                            m_IsRecording ? &m_CurrentContext->patches : nullptr, &notRecordable);
        if (notRecordable)
            MarkNotReplayable();
    }
    Submit();
}

bool GfxDeviceClient::IsShaderActive(ShaderType type) const
{
    return type >= 0 && type < kShaderTypeCount && m_CurrentContext->stageFlags[type] != 0;
}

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

void GfxDeviceClient::DisableLights(int startLight)
{
    for (int light = startLight < 0 ? 0 : startLight; light < 8; ++light)
        std::memset(m_BuiltinParams.vectors[kShaderVecLightColor0 + light], 0, 4 * sizeof(float));
    if (!m_Encoding)
        return m_RealDevice->DisableLights(startLight);
    WriteCommand(kDeviceCmd_DisableLights);
    Write<int32_t>(startLight);
}

void GfxDeviceClient::SetLight(int light, const GfxVertexLight& data)
{
    if (light < 0 || light > 7)
        return;
    std::memcpy(m_BuiltinParams.vectors[kShaderVecLightColor0 + light], data.color, 4 * sizeof(float));
    if (!m_Encoding)
        return m_RealDevice->SetLight(light, data);
    WriteCommand(kDeviceCmd_SetLight);
    Write<int32_t>(light);
    Write(data);
}

void GfxDeviceClient::SetAmbient(const float ambient[4])
{
    if (!m_Encoding)
        return m_RealDevice->SetAmbient(ambient);
    WriteCommand(kDeviceCmd_SetAmbient);
    Write(*reinterpret_cast<const GfxCmdVector*>(ambient));
}

void GfxDeviceClient::RecordEnableFog(const ShaderKit::FloatVal& fogMode, const ShaderKit::FloatVal& fogStart,
                                      const ShaderKit::FloatVal& fogEnd, const ShaderKit::FloatVal& fogDensity,
                                      const ShaderKit::VectorVal& fogColor, const ShaderKit::PropertySheet* props)
{
    WriteCommand(kDeviceCmd_EnableFog);
    GfxFogParams* fog = static_cast<GfxFogParams*>(m_CurrentStream->GetWriteDataPointer(sizeof(GfxFogParams), 4));
    const uint8_t* start = m_CurrentStream->GetBuffer();
    DisplayListPatchTable& patches = m_CurrentContext->patches;
    // The mode travels as an integer word; only its value as recorded counts.
    fog->fogMode = static_cast<int32_t>(fogMode.Resolve(props));
    RecordVectorPatch(patches, fogColor, fog->fogColor, start, props);
    RecordFloatPatch(patches, fogStart, &fog->fogStart, start, props);
    RecordFloatPatch(patches, fogEnd, &fog->fogEnd, start, props);
    RecordFloatPatch(patches, fogDensity, &fog->fogDensity, start, props);
    FinishRecordedFog(fog);
}

void GfxDeviceClient::FinishRecordedFog(const void* fogBytesInStream)
{
    std::memcpy(&m_FogParams, fogBytesInStream, sizeof(m_FogParams));
    if (m_IsRecording)
        m_CurrentContext->fogPosition =
            static_cast<int32_t>(static_cast<const uint8_t*>(fogBytesInStream) - m_CurrentStream->GetBuffer());
}

void GfxDeviceClient::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
    if (!m_Encoding)
        return m_RealDevice->EnableFog(fog);
    WriteCommand(kDeviceCmd_EnableFog);
    GfxFogParams* group = static_cast<GfxFogParams*>(m_CurrentStream->GetWriteDataPointer(sizeof(GfxFogParams), 4));
    if (group)
    {
        *group = fog;
        FinishRecordedFog(group);
    }
}

void GfxDeviceClient::DisableFog()
{
    m_FogParams.fogMode = 0;
    if (m_IsRecording)
        m_CurrentContext->fogPosition = kRecordedFogDisabled;
    if (!m_Encoding)
        return m_RealDevice->DisableFog();
    WriteCommand(kDeviceCmd_DisableFog);
}
