// The client's textures, render surfaces, buffers, GPU skinning, immediate mode, read-back and
// compute operations.
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/Threaded/GfxClientObjects.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandPayloads.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevices/Threaded/ThreadedDynamicVBO.h"
#include "Runtime/GfxDevices/Threaded/ThreadedVBO.h"

// Surfaces handed out by this client are ClientRenderSurface proxies, and the real device must be
// given its own surface instead. The result is null for a null handle and also for a proxy whose
// real surface has not been filled in, so callers have to cope with null even when the handle
// itself is set.
RenderSurfaceHandle GfxDeviceClient::RealSurface(RenderSurfaceHandle handle)
{
    return handle ? static_cast<ClientRenderSurface*>(handle)->real : nullptr;
}

// A null surface is ignored, which lets callers loop over the active target slots without checking
// for empty ones. The state lives in the proxy on the client side; no command is written for it.
void GfxDeviceClient::SetSurfaceLoadState(RenderSurfaceHandle surface, int32_t state)
{
    if (surface)
        static_cast<ClientRenderSurface*>(surface)->loadState = state;
}

// The new buffer writes through this client, so it is registered with it. DeleteVBO is the
// counterpart, and it has to be used instead of a plain delete so that the registration is undone.
VBO* GfxDeviceClient::CreateVBO()
{
    ThreadedVBO* vbo = new ThreadedVBO(*this);
    RegisterVBO(vbo);
    return vbo;
}

void GfxDeviceClient::DeleteVBO(VBO* vbo)
{
    if (!vbo)
        return;
    // Unregistering comes first so that the client does not keep a pointer to a deleted buffer.
    UnregisterVBO(vbo);
    delete vbo;
}

// The client's own dynamic buffer is used when threading is on and the buffer exists; otherwise
// the caller works directly on the real device's buffer.
DynamicVBO& GfxDeviceClient::GetDynamicVBO()
{
    if (m_Threaded && m_DynamicVBO)
        return *m_DynamicVBO;
    return m_RealDevice->GetDynamicVBO();
}

// The caller gets a proxy at once, even when the real surface is still to be made by a command.
// Size and colour format are copied into the proxy because SetRenderTargetsCommon compares sizes
// and GetDefaultRTFormat reads the format without asking the device.
RenderSurfaceHandle GfxDeviceClient::CreateRenderColorSurface(TextureID textureID, int width, int height, int samples,
                                                              int depth, TextureDimension dim, int colorFormat,
                                                              uint32_t createFlags)
{
    ClientRenderSurface* proxy = new ClientRenderSurface();
    proxy->width = static_cast<uint32_t>(width);
    proxy->height = static_cast<uint32_t>(height);
    proxy->colorFormat = static_cast<uint32_t>(colorFormat);
    if (!m_Encoding)
    {
        proxy->real = m_RealDevice->CreateRenderColorSurface(textureID, width, height, samples, depth, dim, colorFormat,
                                                             createFlags);
        return proxy;
    }
    // The proxy's address goes ahead of the creation arguments, which tells the reader where the
    // new real surface belongs. Whoever reads the stream has to take the values in this same
    // order.
    WriteCommand(kDeviceCmd_CreateRenderColorSurface);
    Write(proxy);
    Write(GfxCmdCreateColorSurface{textureID, width, height, samples, depth, dim, colorFormat,
                                   static_cast<int32_t>(createFlags)});
    return proxy;
}

// Works like CreateRenderColorSurface, but the format goes into dimensionOrDepthFormat and
// colorFormat is not set here. Width and height are kept so that a mismatch with a colour surface
// can be reported when both are bound.
RenderSurfaceHandle GfxDeviceClient::CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                              TextureDimension dim, int depthFormat,
                                                              uint32_t createFlags)
{
    ClientRenderSurface* proxy = new ClientRenderSurface();
    proxy->width = static_cast<uint32_t>(width);
    proxy->height = static_cast<uint32_t>(height);
    proxy->dimensionOrDepthFormat = depthFormat;
    if (!m_Encoding)
    {
        proxy->real =
            m_RealDevice->CreateRenderDepthSurface(textureID, width, height, samples, dim, depthFormat, createFlags);
        return proxy;
    }
    WriteCommand(kDeviceCmd_CreateRenderDepthSurface);
    Write(proxy);
    Write(GfxCmdCreateDepthSurface{textureID, width, height, samples, dim, depthFormat,
                                   static_cast<int32_t>(createFlags)});
    return proxy;
}

// The caller's handle is cleared in all cases, including for a back buffer surface, which is then
// left alive.
void GfxDeviceClient::DestroyRenderSurface(RenderSurfaceHandle& rs)
{
    ClientRenderSurface* proxy = static_cast<ClientRenderSurface*>(rs);
    rs = nullptr;
    if (!proxy || IsBackBufferSurface(proxy))
        return;
    // A destroyed surface may still be bound. Its slots are emptied here because later calls, such
    // as BeforeDrawCall, write the load state through these pointers and would otherwise touch a
    // deleted proxy.
    for (RenderSurfaceHandle& color : m_ActiveColor)
        if (color == proxy)
            color = nullptr;
    if (m_ActiveDepth == proxy)
        m_ActiveDepth = nullptr;
    if (m_Encoding)
    {
        // The proxy is not deleted on this path. Commands written earlier may carry its address
        // and have yet to be performed, so it has to stay alive until the destroy command, which
        // follows them in the stream, is reached.
        WriteCommand(kDeviceCmd_DestroyRenderSurface);
        Write(proxy);
        return;
    }
    // A proxy can exist without a real surface, for example when the device returned null at
    // creation; the proxy itself is deleted either way.
    if (proxy->real)
        m_RealDevice->DestroyRenderSurface(proxy->real);
    delete proxy;
}

// Both public variants end up here. The steps are to clamp the count, update the load states of
// targets losing their slot, remember the new targets, check sizes, and then either call the real
// device with real surfaces or write the proxies into the stream.
void GfxDeviceClient::SetRenderTargetsCommon(GfxCommand command, int count, RenderSurfaceHandle* colorHandles,
                                             RenderSurfaceHandle depthHandle, int mipLevel, int cubemapFace,
                                             uint32_t flags)
{
    // There are four colour slots in m_ActiveColor and in the local array below, so the count is
    // forced into 0 to 4: a count of -1 becomes 0 and 6 becomes 4.
    count = count < 0 ? 0 : (count > 4 ? 4 : count);
    // This has to run before m_ActiveColor and m_ActiveDepth are overwritten, because it compares
    // the old targets with the new ones.
    if (TracksLoadStates())
    {
        for (int i = 0; i < 4; ++i)
        {
            RenderSurfaceHandle previous = m_ActiveColor[i];
            // Testing i < count first keeps colorHandles from being read past its end. With a
            // count of 1, slots 1 to 3 count as not bound again, whatever they held before.
            const bool boundAgain = i < count && colorHandles[i] == previous;
            if (previous && !boundAgain && static_cast<ClientRenderSurface*>(previous)->loadState != 0)
                SetSurfaceLoadState(previous, kSurfaceLoadDiscarded);
        }
        // The depth target follows the same rule: a surface that is replaced and whose state is
        // not 0 becomes discarded, while a state of 0 is left alone.
        if (m_ActiveDepth && m_ActiveDepth != depthHandle &&
            static_cast<ClientRenderSurface*>(m_ActiveDepth)->loadState != 0)
            SetSurfaceLoadState(m_ActiveDepth, kSurfaceLoadDiscarded);
    }
    // Slots beyond the count are emptied, so binding two colours after four leaves slots 2 and 3
    // null and later draws do not mark the old surfaces.
    for (int i = 0; i < 4; ++i)
        m_ActiveColor[i] = i < count ? colorHandles[i] : nullptr;
    m_ActiveDepth = depthHandle;
    // The sizes come from the proxies, so the check works before the real surfaces exist. It looks
    // at colour slot 0 and skips a back buffer colour or a missing depth. A mismatch is logged and
    // the binding still goes ahead.
    if (count > 0 && colorHandles[0] && !IsBackBufferSurface(colorHandles[0]) && depthHandle &&
        (colorHandles[0]->width != depthHandle->width || colorHandles[0]->height != depthHandle->height))
        NORVO_ERROR("Dimensions of color surface does not match dimensions of depth surface");

    if (!m_Encoding)
    {
        // The real device does not know the proxies, so each one is translated. A used slot whose
        // handle is null or has no real surface gets the back buffer instead; slots past the count
        // stay null.
        RenderSurfaceHandle colors[4] = {nullptr, nullptr, nullptr, nullptr};
        for (int i = 0; i < count; ++i)
            colors[i] = colorHandles[i] && RealSurface(colorHandles[i]) ? RealSurface(colorHandles[i])
                                                                        : m_RealDevice->GetBackBufferColorSurface();
        RenderSurfaceHandle depth =
            RealSurface(depthHandle) ? RealSurface(depthHandle) : m_RealDevice->GetBackBufferDepthSurface();
        if (command == kDeviceCmd_SetRenderTargets)
            m_RealDevice->SetRenderTargets(count, colors, depth, mipLevel, cubemapFace);
        else
            m_RealDevice->SetRenderTargetsWithFlags(count, colors, depth, mipLevel, cubemapFace, flags);
        return;
    }
    // The payload carries proxies rather than real surfaces, since a real surface may not have
    // been created yet when this is written. Zeroing it first leaves the colour entries past the
    // count null.
    GfxCmdRenderTargets c = {};
    for (int i = 0; i < count; ++i)
        c.color[i] = colorHandles[i];
    c.depth = depthHandle;
    c.count = count;
    c.mipLevel = mipLevel;
    c.face = cubemapFace;
    WriteCommand(command);
    Write(c);
    // The flags follow the payload for this one command, so the reader must decide from the
    // command whether to take another value; reading them for plain SetRenderTargets would put the
    // rest of the stream out of step.
    if (command == kDeviceCmd_SetRenderTargetsWithFlags)
        Write(flags);
    Submit();
}

// The 0 for flags is a filler: SetRenderTargetsCommon neither forwards nor writes the flags for
// this command.
void GfxDeviceClient::SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                       int mipLevel, int cubemapFace)
{
    SetRenderTargetsCommon(kDeviceCmd_SetRenderTargets, count, colorHandles, depthHandle, mipLevel, cubemapFace, 0);
}

void GfxDeviceClient::SetRenderTargetsWithFlags(int count, RenderSurfaceHandle* colorHandles,
                                                RenderSurfaceHandle depthHandle, int mipLevel, int cubemapFace,
                                                uint32_t flags)
{
    SetRenderTargetsCommon(kDeviceCmd_SetRenderTargetsWithFlags, count, colorHandles, depthHandle, mipLevel,
                           cubemapFace, flags);
}

// Answers from the client's own record of the last binding, so nothing has to be waited for. The
// result is a proxy, and an index outside 0 to 3 gives null.
RenderSurfaceHandle GfxDeviceClient::GetActiveRenderColorSurface(int index)
{
    return index >= 0 && index < 4 ? m_ActiveColor[index] : nullptr;
}

// For renderers other than OpenGL ES 2.0 the answer is 0. On that renderer the format follows the
// surface in colour slot 0, and the real device is asked when that slot is empty or holds a back
// buffer.
int GfxDeviceClient::GetDefaultRTFormat() const
{
    if (m_Renderer != kGfxRendererOpenGLES20 || !m_RealDevice)
        return 0;
    const RenderSurfaceBase* color = m_ActiveColor[0];
    if (color == nullptr || IsBackBufferSurface(color))
        return m_RealDevice->GetRTFormatOfColorSurface(nullptr);
    // The real surface may still be on its way to the worker: its format is the one it was made with.
    const uint32_t format = color->colorFormat;
    // The range test must come before the table lookup. The format was converted from int, so a
    // negative value such as -1 has become 4294967295 and fails the test instead of indexing
    // outside the table. An unsupported format yields 0.
    return format < uint32_t(kRTFormatCount) && GetGraphicsCaps().supportsRenderTextureFormat[format] ? int(format) : 0;
}

// Format 2 is returned without a capability check on renderers other than OpenGL ES 2.0; there,
// missing support falls back to GetDefaultRTFormat.
int GfxDeviceClient::GetDefaultHDRRTFormat() const
{
    const int kHalfFloatColor = 2;
    if (m_Renderer == kGfxRendererOpenGLES20 && !GetGraphicsCaps().supportsRenderTextureFormat[kHalfFloatColor])
        return GetDefaultRTFormat();
    return kHalfFloatColor;
}

// The direct path translates the proxies now, while the encoded path sends them as they are,
// because their real surfaces may still be waiting to be created by earlier commands.
void GfxDeviceClient::ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle)
{
    if (!m_Encoding)
        return m_RealDevice->ResolveColorSurface(RealSurface(srcHandle), RealSurface(dstHandle));
    WriteCommand(kDeviceCmd_ResolveColorSurface);
    Write<void*>(srcHandle);
    Write<void*>(dstHandle);
}

// The load state changes before the path is chosen, so the client's bookkeeping is the same with
// and without encoding. Although the handle comes in by reference, it is not cleared: the surface
// stays usable, unlike after DestroyRenderSurface.
void GfxDeviceClient::DiscardContents(RenderSurfaceHandle& rs)
{
    SetSurfaceLoadState(rs, kSurfaceLoadRestoreExpected);
    if (!rs)
        return;
    if (!m_Encoding)
    {
        // A proxy without a real surface has nothing to discard on the device, so the call is left
        // out.
        RenderSurfaceHandle real = RealSurface(rs);
        if (real)
            m_RealDevice->DiscardContents(real);
        return;
    }
    WriteCommand(kDeviceCmd_DiscardContents);
    Write<void*>(rs);
}

// Empty slots need no test here, since SetSurfaceLoadState ignores null. This changes the client's
// bookkeeping and sends nothing to the device.
void GfxDeviceClient::MarkRestoreExpectedOnActiveTargets()
{
    for (RenderSurfaceHandle surface : m_ActiveColor)
        SetSurfaceLoadState(surface, kSurfaceLoadRestoreExpected);
    SetSurfaceLoadState(m_ActiveDepth, kSurfaceLoadRestoreExpected);
}

void GfxDeviceClient::MarkRestoreExpected(RenderSurfaceHandle rs)
{
    SetSurfaceLoadState(rs, kSurfaceLoadRestoreExpected);
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle)
{
    if (!m_Encoding)
        return m_RealDevice->ResolveDepthIntoTexture(RealSurface(colorHandle), RealSurface(depthHandle));
    WriteCommand(kDeviceCmd_ResolveDepthIntoTexture);
    Write(GfxCmdSurfacePair{colorHandle, depthHandle});
}

// This asks the real device directly, even while commands are being encoded, and so does not enter
// the stream. Without a real device the base class gives the answer.
bool GfxDeviceClient::IsRenderTargetSizeSupported(int width, int height) const
{
    return m_RealDevice ? m_RealDevice->IsRenderTargetSizeSupported(width, height)
                        : GfxDevice::IsRenderTargetSizeSupported(width, height);
}

void GfxDeviceClient::SetSurfaceFlags(RenderSurfaceHandle surf, uint32_t flags, uint32_t keepFlags)
{
    if (!m_Encoding)
        return m_RealDevice->SetSurfaceFlags(RealSurface(surf), flags, keepFlags);
    WriteCommand(kDeviceCmd_SetSurfaceFlags);
    Write(GfxCmdSurfaceFlags{surf, static_cast<int32_t>(flags), static_cast<int32_t>(keepFlags)});
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                                            int height)
{
    if (!m_Encoding)
        return m_RealDevice->GrabIntoRenderTexture(RealSurface(rs), RealSurface(rd), x, y, width, height);
    WriteCommand(kDeviceCmd_GrabIntoRenderTexture);
    Write(GfxCmdGrab{rs, rd, x, y, width, height});
    Submit();
}

// Native access works on the real device while the client holds its context.
intptr_t GfxDeviceClient::TranslateTextureID(TextureID texture)
{
    if (!m_RealDevice)
        return 0;
    // The context has to be held for the whole call. The result is put in a local so that
    // ownership can be given back before returning; a return between the two calls would leave it
    // with this thread.
    AcquireThreadOwnership();
    const intptr_t result = m_RealDevice->TranslateTextureID(texture);
    ReleaseThreadOwnership();
    return result;
}

void GfxDeviceClient::RegisterNativeTexture(TextureID texture, intptr_t nativeTex)
{
    // Without a real device the registration is dropped silently, and the caller is not told.
    if (!m_RealDevice)
        return;
    AcquireThreadOwnership();
    m_RealDevice->RegisterNativeTexture(texture, nativeTex);
    ReleaseThreadOwnership();
}

void* GfxDeviceClient::GetNativeGfxDevice()
{
    if (!m_RealDevice)
        return nullptr;
    // Ownership covers fetching the pointer and not its later use: it has already been released
    // when the caller receives the result.
    AcquireThreadOwnership();
    void* result = m_RealDevice->GetNativeGfxDevice();
    ReleaseThreadOwnership();
    return result;
}

void* GfxDeviceClient::GetNativeTexturePointer(TextureID id)
{
    if (!m_RealDevice)
        return nullptr;
    AcquireThreadOwnership();
    void* result = m_RealDevice->GetNativeTexturePointer(id);
    ReleaseThreadOwnership();
    return result;
}

uint32_t GfxDeviceClient::GetNativeTextureID(TextureID id)
{
    // A result of 0 also stands for having no real device, so callers cannot tell that case from a
    // device that itself returned 0.
    if (!m_RealDevice)
        return 0;
    AcquireThreadOwnership();
    const uint32_t result = m_RealDevice->GetNativeTextureID(id);
    ReleaseThreadOwnership();
    return result;
}

// The not-replayable mark is set before the path is chosen, so it applies to direct uploads too.
// The encoded form is a fixed payload followed by the pixel data.
void GfxDeviceClient::UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* srcData,
                                      int srcSize, int width, int height, int format, int mipCount,
                                      uint32_t uploadFlags, int skipMipLevels, int usageMode, int colorSpace)
{
    MarkNotReplayable();
    if (!m_Encoding)
        return m_RealDevice->UploadTexture2D(texture, dimension, srcData, srcSize, width, height, format, mipCount,
                                             uploadFlags, skipMipLevels, usageMode, colorSpace);
    WriteCommand(kDeviceCmd_UploadTexture2D);
    Write(GfxCmdUploadTexture2D{texture, dimension, srcSize, width, height, format, mipCount,
                                static_cast<int32_t>(uploadFlags), skipMipLevels, usageMode, colorSpace});
    // The reader learns the length of this block from srcSize in the payload, so both must come
    // from the same value; a difference would shift everything read after it.
    WriteBulkData(srcData, static_cast<uint32_t>(srcSize));
}

// Updates a rectangle of one mip level. The layout matches UploadTexture2D, with the fixed payload
// first and then srcSize bytes of pixel data.
void GfxDeviceClient::UploadTextureSubData2D(TextureID texture, const uint8_t* srcData, int srcSize, int mipLevel,
                                             int x, int y, int width, int height, int format, int colorSpace)
{
    MarkNotReplayable();
    if (!m_Encoding)
        return m_RealDevice->UploadTextureSubData2D(texture, srcData, srcSize, mipLevel, x, y, width, height, format,
                                                    colorSpace);
    WriteCommand(kDeviceCmd_UploadTextureSubData2D);
    Write(GfxCmdUploadTextureSubData2D{texture, srcSize, mipLevel, x, y, width, height, format, colorSpace});
    WriteBulkData(srcData, static_cast<uint32_t>(srcSize));
}

void GfxDeviceClient::UploadTextureCube(TextureID texture, const uint8_t* srcData, int srcSize, int faceDataSize,
                                        int size, int format, int mipCount, uint32_t uploadFlags, int colorSpace)
{
    MarkNotReplayable();
    if (!m_Encoding)
        return m_RealDevice->UploadTextureCube(texture, srcData, srcSize, faceDataSize, size, format, mipCount,
                                               uploadFlags, colorSpace);
    WriteCommand(kDeviceCmd_UploadTextureCube);
    Write(GfxCmdUploadTextureCube{texture, srcSize, faceDataSize, size, format, mipCount,
                                  static_cast<int32_t>(uploadFlags), colorSpace});
    // The block is sized by srcSize, the whole source, and not by faceDataSize, which travels in
    // the payload for the device to use.
    WriteBulkData(srcData, static_cast<uint32_t>(srcSize));
}

void GfxDeviceClient::UploadTexture3D(TextureID texture, const uint8_t* srcData, int srcSize, int width, int height,
                                      int depth, int format, int mipCount, uint32_t uploadFlags)
{
    MarkNotReplayable();
    if (!m_Encoding)
        return m_RealDevice->UploadTexture3D(texture, srcData, srcSize, width, height, depth, format, mipCount,
                                             uploadFlags);
    WriteCommand(kDeviceCmd_UploadTexture3D);
    Write(GfxCmdUploadTexture3D{texture, srcSize, width, height, depth, format, mipCount,
                                static_cast<int32_t>(uploadFlags)});
    // As with the other uploads, the data has to come directly after its payload, because the
    // payload holds the size needed to read it.
    WriteBulkData(srcData, static_cast<uint32_t>(srcSize));
}

// The deletion takes its place in the stream behind commands that already refer to the texture, so
// those are reached first.
void GfxDeviceClient::DeleteTexture(TextureID texture)
{
    if (!m_Encoding)
        return m_RealDevice->DeleteTexture(texture);
    WriteCommand(kDeviceCmd_DeleteTexture);
    Write<int32_t>(texture);
}

// The caller needs the returned info at once, so this cannot simply be queued like an upload. The
// test is therefore EncodesSynchronously and not m_Encoding.
SparseTextureInfo GfxDeviceClient::CreateSparseTexture(TextureID texture, int width, int height, int format,
                                                       int mipCount)
{
    MarkNotReplayable();
    if (!EncodesSynchronously())
        return m_RealDevice->CreateSparseTexture(texture, width, height, format, mipCount);
    SparseTextureInfo result;
    CommandStream* previous = BeginSynchronous(kDeviceCmd_CreateSparseTexture);
    // The payload holds the address of a local variable. That works because the command is
    // completed between BeginSynchronous and EndSynchronous, before this function returns; queued
    // normally, it would write to a dead stack frame.
    Write(GfxCmdCreateSparseTexture{texture, width, height, format, mipCount, &result});
    EndSynchronous(previous);
    return result;
}

void GfxDeviceClient::UploadSparseTextureTile(TextureID texture, int tileX, int tileY, int mip, const uint8_t* srcData,
                                              int srcSize, int srcPitch)
{
    MarkNotReplayable();
    if (!m_Encoding)
        return m_RealDevice->UploadSparseTextureTile(texture, tileX, tileY, mip, srcData, srcSize, srcPitch);
    // A null source is a valid request and is sent with size 0. With srcData null and srcSize
    // 65536, the payload says 0 and no data block follows, so the reader must test the size before
    // reading one.
    const int size = srcData ? srcSize : 0;
    WriteCommand(kDeviceCmd_UploadSparseTextureTile);
    Write(GfxCmdSparseTile{texture, tileX, tileY, mip, size, srcPitch});
    if (size > 0)
        WriteBulkData(srcData, static_cast<uint32_t>(size));
}

// The vertex is submitted right away, whereas the normal, colour and texture coordinate calls
// below just write their command and leave the submitting to a later call.
void GfxDeviceClient::ImmediateVertex(float x, float y, float z)
{
    if (!m_Encoding)
        return m_RealDevice->ImmediateVertex(x, y, z);
    WriteCommand(kDeviceCmd_ImmediateVertex);
    Write(GfxCmdVertex3{x, y, z});
    Submit();
}

// Shares the three-float payload with ImmediateVertex, so the command value is what tells the two
// apart.
void GfxDeviceClient::ImmediateNormal(float x, float y, float z)
{
    if (!m_Encoding)
        return m_RealDevice->ImmediateNormal(x, y, z);
    WriteCommand(kDeviceCmd_ImmediateNormal);
    Write(GfxCmdVertex3{x, y, z});
}

void GfxDeviceClient::ImmediateColor(float r, float g, float b, float a)
{
    if (!m_Encoding)
        return m_RealDevice->ImmediateColor(r, g, b, a);
    WriteCommand(kDeviceCmd_ImmediateColor);
    Write(GfxCmdColor4{r, g, b, a});
}

// No unit is written, in contrast to ImmediateTexCoord, whose payload begins with one.
void GfxDeviceClient::ImmediateTexCoordAll(float x, float y, float z)
{
    if (!m_Encoding)
        return m_RealDevice->ImmediateTexCoordAll(x, y, z);
    WriteCommand(kDeviceCmd_ImmediateTexCoordAll);
    Write(GfxCmdVertex3{x, y, z});
}

void GfxDeviceClient::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (!m_Encoding)
        return m_RealDevice->ImmediateTexCoord(unit, x, y, z);
    WriteCommand(kDeviceCmd_ImmediateTexCoord);
    Write(GfxCmdTexCoord{unit, x, y, z});
}

void GfxDeviceClient::ImmediateBegin(GfxPrimitiveType type)
{
    if (!m_Encoding)
        return m_RealDevice->ImmediateBegin(type);
    WriteCommand(kDeviceCmd_ImmediateBegin);
    Write<int32_t>(type);
    Submit();
}

// The end of an immediate block is where its drawing counts, so the active targets are marked as
// drawn here, before the path is chosen, and not in ImmediateBegin or per vertex.
void GfxDeviceClient::ImmediateEnd()
{
    BeforeDrawCall(true);
    if (!m_Encoding)
        return m_RealDevice->ImmediateEnd();
    WriteCommand(kDeviceCmd_ImmediateEnd);
    Submit();
}

// The pixels go straight into the caller's buffer, whose address is sent along with that of the
// local result. The buffer must hold the whole rectangle and stay valid until this returns.
bool GfxDeviceClient::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    if (!EncodesSynchronously())
        return m_RealDevice->CaptureScreenshot(left, bottom, width, height, rgba32);
    bool result = false;
    CommandStream* previous = BeginSynchronous(kDeviceCmd_CaptureScreenshot);
    Write(GfxCmdScreenshot{left, bottom, width, height, rgba32, &result});
    EndSynchronous(previous);
    return result;
}

bool GfxDeviceClient::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY)
{
    if (!EncodesSynchronously())
        return m_RealDevice->ReadbackImage(image, left, bottom, width, height, destX, destY);
    // Starting from false means that the call reports failure if nothing writes the result.
    bool result = false;
    CommandStream* previous = BeginSynchronous(kDeviceCmd_ReadbackImage);
    Write(GfxCmdReadbackImage{&image, left, bottom, width, height, destX, destY, &result});
    EndSynchronous(previous);
    return result;
}

// Draws set the state that SetRenderTargetsCommon later examines: a target that loses its slot
// with a state other than 0 becomes discarded there. Nothing happens when load states are not
// tracked, and empty slots are skipped by SetSurfaceLoadState.
void GfxDeviceClient::BeforeDrawCall(bool)
{
    if (!TracksLoadStates())
        return;
    for (RenderSurfaceHandle surface : m_ActiveColor)
        SetSurfaceLoadState(surface, kSurfaceLoadDrawn);
    SetSurfaceLoadState(m_ActiveDepth, kSurfaceLoadDrawn);
}

// Sending the event through the stream keeps it in order with the rendering commands written
// before and after it.
void GfxDeviceClient::IssuePluginEvent(int eventID)
{
    if (!m_Encoding)
        return m_RealDevice->IssuePluginEvent(eventID);
    WriteCommand(kDeviceCmd_IssuePluginEvent);
    Write<int32_t>(eventID);
}

void GfxDeviceClient::SetStereoTarget(int eye)
{
    if (!m_Encoding)
        return m_RealDevice->SetStereoTarget(eye);
    WriteCommand(kDeviceCmd_SetStereoTarget);
    Write<int32_t>(eye);
}

// The client does not compare with an earlier binding, so binding the same texture again is passed
// on again.
void GfxDeviceClient::SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture,
                                 TextureDimension dim, float bias)
{
    if (!m_Encoding)
        return m_RealDevice->SetTexture(shaderType, unit, samplerUnit, texture, dim, bias);
    WriteCommand(kDeviceCmd_SetTexture);
    Write(GfxCmdSetTexture{shaderType, unit, samplerUnit, texture, dim, bias});
}

void GfxDeviceClient::SetTextureParams(TextureID texture, TextureDimension texDim, int filter, int wrap, int anisoLevel,
                                       bool hasMipMap, int colorSpace)
{
    if (!m_Encoding)
        return m_RealDevice->SetTextureParams(texture, texDim, filter, wrap, anisoLevel, hasMipMap, colorSpace);
    // The structure is zeroed and then filled by name, so a field added to it later goes out as 0
    // until it is set here.
    GfxCmdTextureParams c = {};
    c.textureID = texture;
    c.dimension = texDim;
    c.filter = filter;
    c.wrap = wrap;
    c.anisoLevel = anisoLevel;
    c.hasMipMap = hasMipMap;
    c.colorSpace = colorSpace;
    WriteCommand(kDeviceCmd_SetTextureParams);
    Write(c);
    Submit();
}

void GfxDeviceClient::SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                                          const float matrix[16])
{
    // This runs on both paths because IsPositionRequiredForTexGen and its relatives answer from
    // the client's masks, not from the device.
    UpdateTexGenBits(unit, texGen);
    if (!m_Encoding)
        return m_RealDevice->SetTextureTransform(unit, dim, texGen, identity, matrix);
    GfxCmdTextureTransform c = {};
    c.unit = unit;
    c.dimension = dim;
    c.texGenMode = texGen;
    c.identity = identity;
    // The matrix is copied whatever the value of identity, so on this path the pointer has to
    // refer to a full matrix even when identity is true. Copying also frees the caller to change
    // its array afterwards.
    std::memcpy(c.m, matrix, sizeof(c.m));
    WriteCommand(kDeviceCmd_SetTextureTransform);
    Write(c);
}

void GfxDeviceClient::SetTextureName(TextureID texture, const char* name)
{
    if (!m_Encoding)
        return m_RealDevice->SetTextureName(texture, name);
    // A null name is replaced because strlen must not be given null. The added 1 includes the
    // terminator, so "Rock" is sent as 5 bytes and can be read as a C string straight from the
    // stream.
    const uint32_t length = static_cast<uint32_t>(std::strlen(name ? name : "")) + 1;
    WriteCommand(kDeviceCmd_SetTextureName);
    Write(GfxCmdInts2{texture, static_cast<int32_t>(length)});
    // The same replacement as in the length calculation is needed here, so that the bytes copied
    // agree with the length already written.
    if (void* text = m_CurrentStream->GetWriteDataPointer(length, 1))
        std::memcpy(text, name ? name : "", length);
}
