// The client's render state: invalidation, clears and the blend, depth, stencil and raster states.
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

namespace
{
// Looks desc up in the cache and returns the same object for equal descriptions, so create runs
// once per distinct description. The cache owns the object through a unique_ptr and callers get a
// plain pointer, which stays good when the container rearranges its entries, for as long as the
// entry is kept.
template <typename Client, typename Desc, typename Cache, typename Create>
const Client* FindOrCreateState(Cache& cache, const Desc& desc, bool& created, Create create)
{
    auto it = cache.find(desc);
    created = it == cache.end();
    if (!created)
        return it->second.get();
    std::unique_ptr<Client> state(new Client());
    // The description goes in before create runs, because the create callbacks read sourceState
    // from the object instead of taking desc themselves.
    state->sourceState = desc;
    // Taken before the move below, which leaves state empty.
    Client* raw = state.get();
    cache.emplace(desc, std::move(state));
    // Runs after the object is in the cache, so an address that create writes into the stream
    // already belongs to a lasting owner and not to this function's local. Whatever create leaves
    // in the object is what later lookups return; a repeat request does not try again.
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
    // Three flags cover the four matrices reset above: m_DeviceProjection has none of its own
    // here.
    m_MatrixDirty = kWorldDirty | kViewDirty | kProjectionDirty;
    // Fog is reset to -1 in its mode, distances, density and colour, not to zero, which would be
    // an ordinary fog value.
    m_FogParams.fogMode = -1;
    m_FogParams.fogStart = m_FogParams.fogEnd = m_FogParams.fogDensity = -1.0f;
    for (float& c : m_FogParams.fogColor)
        c = -1.0f;
    // The client's own copies are reset on both paths; only the way the call reaches the real
    // device differs. Unlike Clear, this command is written without a Submit.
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
        // The worker finds the next command id by position alone, so the size written here must be
        // the size its reader takes. A mismatch makes it read payload as an id, and an id it does
        // not handle stops it for good.
        Write<int32_t>(frames);
    }
    else
        m_RealDevice->SetMaxQueuedFrames(frames);
}

void GfxDeviceClient::Clear(int clearFlags, const float color[4], float depth, int stencil)
{
    // The surfaces' load states belong to the client, so they are updated before the path is
    // chosen and hold for direct and encoded clears alike.
    if (TracksLoadStates())
    {
        if (clearFlags & kGfxClearColor)
            for (RenderSurfaceHandle surface : m_ActiveColor)
                SetSurfaceLoadState(surface, kSurfaceLoadCleared);
        // Depth and stencil share one surface: either flag alone marks m_ActiveDepth as cleared.
        // With only kGfxClearStencil set, the colour surfaces keep their state and the depth
        // surface changes.
        if (clearFlags & (kGfxClearDepth | kGfxClearStencil))
            SetSurfaceLoadState(m_ActiveDepth, kSurfaceLoadCleared);
    }
    if (!m_Encoding)
    {
        m_RealDevice->Clear(clearFlags, color, depth, stencil);
        return;
    }
    // The four colour floats are copied into the command, so the caller's array need not outlive
    // the call. They are read whatever clearFlags holds: color must point to four floats even for
    // a depth-only clear.
    GfxCmdClear c = {clearFlags, {color[0], color[1], color[2], color[3]}, depth, stencil};
    WriteCommand(kDeviceCmd_Clear);
    Write(c);
    Submit();
}

void GfxDeviceClient::SetInvertProjectionMatrix(bool enable)
{
    // Asking for the current value ends here, with no command written and no call to the real
    // device.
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

// Returns the client's object, not the real device's. On the direct path its real member is filled
// before the return; on the encoded path only the object's address has been written and submitted,
// so real must not be counted on here.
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
                                                   // The address is the whole payload: the description
                                                   // travels inside the object, so the object must
                                                   // still exist when the command is read.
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

// Works as CreateBlendState does, with a cache of its own: a stencil description is compared only
// with other stencil descriptions.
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

// A null state is allowed and passed on as null on both paths.
void GfxDeviceClient::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    const ClientBlendState* client = static_cast<const ClientBlendState*>(state);
    if (!m_Encoding)
    {
        m_RealDevice->SetBlendState(client ? client->real : nullptr, alphaRef);
        return;
    }
    WriteCommand(kDeviceCmd_SetBlendState);
    // Writes the client object and not its real member, since the command that creates the real
    // state may still be waiting in the stream. Create was written earlier, so it is read before
    // this one.
    Write(client);
    Write(alphaRef);
}

// Writes the same command as SetBlendState, but the alpha reference is a value to be patched in.
// There is no m_Encoding test and no direct path: call it only with a current stream and a context
// that collects patches.
void GfxDeviceClient::RecordSetBlendState(const DeviceBlendState* state, const ShaderKit::FloatVal& alphaRef,
                                          const ShaderKit::PropertySheet* props)
{
    WriteCommand(kDeviceCmd_SetBlendState);
    Write(static_cast<const ClientBlendState*>(state));
    // Reserves the float's four bytes, aligned to 4, without filling them. The payload must keep
    // SetBlendState's order, pointer and then float, because both share one command id.
    float* value = static_cast<float*>(m_CurrentStream->GetWriteDataPointer(sizeof(float), 4));
    // Registers the reserved place with the context's patches. On a display list call the worker
    // reads the patch values before it enters the list, so the list's commands run with that
    // call's values.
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

// The reference value is a separate argument and no part of the cached state, so one state object
// serves many references: setting it with 1 and then with 2 creates nothing new.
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
    // Stored before the branch, so the client's copy follows the latest call on either path.
    m_SRGBWrite = enable;
    if (!m_Encoding)
        return m_RealDevice->SetSRGBWrite(enable);
    WriteCommand(kDeviceCmd_SetSRGBWrite);
    Write<int32_t>(enable);
}

// Unlike SetSRGBWrite and SetWireframe, this keeps no copy in the client; the value is only passed
// on.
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
    // The bool is widened to four bytes, unlike the single unaligned byte WriteFlagByte puts into
    // the skinning commands. The two forms are not interchangeable for a reader.
    Write<int32_t>(wire);
}
