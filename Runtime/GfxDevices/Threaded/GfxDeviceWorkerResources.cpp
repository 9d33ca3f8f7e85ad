// The worker's texture, render-surface, vertex-buffer and compute commands.
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/Threaded/GfxClientObjects.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandPayloads.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Runtime/Objects/Geometry/VertexLayout.h"

namespace
{
// A client surface's real surface; none (or one not made yet) is the back buffer.
RenderSurfaceHandle RealColor(GfxDevice& device, void* proxy)
{
    ClientRenderSurface* surface = static_cast<ClientRenderSurface*>(proxy);
    return surface && surface->real ? surface->real : device.GetBackBufferColorSurface();
}

// Depth counterpart of RealColor: a null proxy, or one without a real surface, gives the back
// buffer's depth surface, so leaving out the depth proxy does not mean drawing without depth.
RenderSurfaceHandle RealDepth(GfxDevice& device, void* proxy)
{
    ClientRenderSurface* surface = static_cast<ClientRenderSurface*>(proxy);
    return surface && surface->real ? surface->real : device.GetBackBufferDepthSurface();
}

// Variant without the back-buffer fallback: a null proxy or a proxy without a real surface gives
// null, which the resolve, flag and grab commands pass on to the device as it is.
RenderSurfaceHandle RealOrNull(void* proxy)
{
    return proxy ? static_cast<ClientRenderSurface*>(proxy)->real : nullptr;
}

// Payload of both VBO_DrawVBO and VBO_DrawCustomIndexed, read as one block, so its field order and
// types must match what the writer puts in. The loose numbers depend on the command: the first
// passes them to DrawRange in order, the second takes a as the index count.
struct GfxCmdDrawVBO
{
    // Points to the cell that holds the VBO pointer, not to the VBO. CreateVBO fills the cell when
    // the worker gets to it, so the client can queue commands for a buffer that does not exist
    // yet.
    VBO** cell;
    VertexChannelBindings channels;
    uint32_t a, b, topology, c, d;
};
} // namespace

// Performs the texture and render-surface commands. Variable-sized data follows the fixed payload
// in the stream, and its length stands in that payload, so the payload is read first. A case that
// has nothing to act on still returns true, because its data has been consumed; false means the
// command belongs to another area.
bool GfxDeviceWorker::RunTextureCommand(CommandStream& stream, int32_t command)
{
    GfxThreadableDevice& device = *m_Device;
    switch (command)
    {
    case kDeviceCmd_SetTexture:
    {
        GfxCmdSetTexture c = ReadGroup<GfxCmdSetTexture>(stream);
        device.SetTexture(static_cast<ShaderType>(c.shaderType), c.unit, c.samplerUnit, c.textureID, c.dimension,
                          c.bias);
        return true;
    }
    case kDeviceCmd_SetTextureParams:
    {
        GfxCmdTextureParams c = ReadGroup<GfxCmdTextureParams>(stream);
        device.SetTextureParams(c.textureID, c.dimension, c.filter, c.wrap, c.anisoLevel, c.hasMipMap != 0,
                                c.colorSpace);
        return true;
    }
    case kDeviceCmd_SetTextureTransform:
    {
        GfxCmdTextureTransform c = ReadGroup<GfxCmdTextureTransform>(stream);
        device.SetTextureTransform(c.unit, c.dimension, c.texGenMode, c.identity != 0, c.m);
        return true;
    }
    case kDeviceCmd_SetTextureName:
    {
        GfxCmdInts2 c = ReadGroup<GfxCmdInts2>(stream);
        // The characters lie in the stream right after the two ints, with c.b as their byte count
        // including the closing zero. They are taken before any check, so a rejected name does not
        // leave its bytes to be read as the next command.
        const char* name = static_cast<const char*>(stream.GetReadDataPointer(static_cast<uint32_t>(c.b), 1));
        // SetTextureName gets no length, so the closing zero must be present. For "Sky", c.b is 4
        // and name[3] has to be zero; an empty or unterminated run is dropped.
        if (name && c.b > 0 && name[c.b - 1] == '\0')
            device.SetTextureName(c.a, name);
        return true;
    }
    case kDeviceCmd_UploadTexture2D:
    {
        GfxCmdUploadTexture2D c = ReadGroup<GfxCmdUploadTexture2D>(stream);
        // Has to consume exactly the dataSize bytes the writer put in; a different length would
        // make the next command start in the middle of the pixels.
        const uint8_t* data = static_cast<const uint8_t*>(ReadBulk(stream, static_cast<uint32_t>(c.dataSize)));
        device.UploadTexture2D(c.textureID, c.dimension, data, c.dataSize, c.width, c.height, c.format, c.mipCount,
                               c.uploadFlags, c.skipMipLevels, c.usageMode, c.colorSpace);
        return true;
    }
    case kDeviceCmd_UploadTextureSubData2D:
    {
        GfxCmdUploadTextureSubData2D c = ReadGroup<GfxCmdUploadTextureSubData2D>(stream);
        const uint8_t* data = static_cast<const uint8_t*>(ReadBulk(stream, static_cast<uint32_t>(c.dataSize)));
        device.UploadTextureSubData2D(c.textureID, data, c.dataSize, c.mipLevel, c.x, c.y, c.width, c.height, c.format,
                                      c.colorSpace);
        return true;
    }
    case kDeviceCmd_UploadTextureCube:
    {
        GfxCmdUploadTextureCube c = ReadGroup<GfxCmdUploadTextureCube>(stream);
        // Only dataSize decides how much is read; faceDataSize is handed to the device and does
        // not affect the stream.
        const uint8_t* data = static_cast<const uint8_t*>(ReadBulk(stream, static_cast<uint32_t>(c.dataSize)));
        device.UploadTextureCube(c.textureID, data, c.dataSize, c.faceDataSize, c.size, c.format, c.mipCount,
                                 c.uploadFlags, c.colorSpace);
        return true;
    }
    case kDeviceCmd_UploadTexture3D:
    {
        GfxCmdUploadTexture3D c = ReadGroup<GfxCmdUploadTexture3D>(stream);
        const uint8_t* data = static_cast<const uint8_t*>(ReadBulk(stream, static_cast<uint32_t>(c.dataSize)));
        device.UploadTexture3D(c.textureID, data, c.dataSize, c.width, c.height, c.depth, c.format, c.mipCount,
                               c.uploadFlags);
        return true;
    }
    case kDeviceCmd_DeleteTexture:
        device.DeleteTexture(ReadGroup<int32_t>(stream));
        return true;
    case kDeviceCmd_CreateSparseTexture:
    {
        // The client waits for this one: the result goes through c.reply before the signal
        // releases it.
        GfxCmdCreateSparseTexture c = ReadGroup<GfxCmdCreateSparseTexture>(stream);
        *c.reply = device.CreateSparseTexture(c.textureID, c.width, c.height, c.format, c.mipCount);
        SignalReply();
        return true;
    }
    case kDeviceCmd_UploadSparseTextureTile:
    {
        GfxCmdSparseTile c = ReadGroup<GfxCmdSparseTile>(stream);
        // A tile without data has no bytes in the stream, and the device gets a null pointer. The
        // test also comes before the cast to unsigned, where a size of -1 would become 4294967295.
        const uint8_t* data =
            c.dataSize > 0 ? static_cast<const uint8_t*>(ReadBulk(stream, static_cast<uint32_t>(c.dataSize))) : nullptr;
        device.UploadSparseTextureTile(c.textureID, c.tileX, c.tileY, c.mip, data, c.dataSize, c.rowPitch);
        return true;
    }
    case kDeviceCmd_CreateRenderColorSurface:
    {
        // The client already holds the proxy and gets no reply. The real surface is filled in
        // here, and later commands find it because the stream is performed in order.
        ClientRenderSurface* proxy = ReadGroup<ClientRenderSurface*>(stream);
        GfxCmdCreateColorSurface c = ReadGroup<GfxCmdCreateColorSurface>(stream);
        proxy->real = device.CreateRenderColorSurface(c.textureID, c.width, c.height, c.samples, c.depth, c.dimension,
                                                      c.format, c.createFlags);
        return true;
    }
    case kDeviceCmd_CreateRenderDepthSurface:
    {
        ClientRenderSurface* proxy = ReadGroup<ClientRenderSurface*>(stream);
        GfxCmdCreateDepthSurface c = ReadGroup<GfxCmdCreateDepthSurface>(stream);
        proxy->real = device.CreateRenderDepthSurface(c.textureID, c.width, c.height, c.samples, c.dimension,
                                                      c.depthFormat, c.createFlags);
        return true;
    }
    case kDeviceCmd_DestroyRenderSurface:
    {
        // The worker frees the proxy, since commands queued earlier may still have named it until
        // now. No command after this one may use it. A proxy that never got a real surface is
        // simply freed.
        ClientRenderSurface* proxy = ReadGroup<ClientRenderSurface*>(stream);
        if (proxy->real)
            device.DestroyRenderSurface(proxy->real);
        delete proxy;
        return true;
    }
    case kDeviceCmd_DiscardContents:
    {
        // No fallback to the back buffer here: a proxy without a real surface is skipped, so the
        // contents of the screen are not discarded by mistake.
        ClientRenderSurface* proxy = ReadGroup<ClientRenderSurface*>(stream);
        if (proxy->real)
            device.DiscardContents(proxy->real);
        return true;
    }
    case kDeviceCmd_SetRenderTargets:
    case kDeviceCmd_SetRenderTargetsWithFlags:
    {
        GfxCmdRenderTargets c = ReadGroup<GfxCmdRenderTargets>(stream);
        // Only the WithFlags command has this extra word behind the targets. Reading it for the
        // plain command would swallow the start of the next one.
        const uint32_t flags = command == kDeviceCmd_SetRenderTargetsWithFlags ? ReadGroup<uint32_t>(stream) : 0u;
        RenderSurfaceHandle colors[4] = {nullptr, nullptr, nullptr, nullptr};
        // Keeps the loop within the four slots of colors: a count of 6 becomes 4, and -1 becomes
        // 0. Slots past the count stay null.
        const int count = c.count < 0 ? 0 : (c.count > 4 ? 4 : c.count);
        for (int i = 0; i < count; ++i)
            colors[i] = RealColor(device, c.color[i]);
        // Resolved even when count is 0, so a depth-only setup also gets its surface, or the back
        // buffer's depth when no proxy was given.
        RenderSurfaceHandle depth = RealDepth(device, c.depth);
        if (command == kDeviceCmd_SetRenderTargets)
            device.SetRenderTargets(count, colors, depth, c.mipLevel, c.face);
        else
            device.SetRenderTargetsWithFlags(count, colors, depth, c.mipLevel, c.face, flags);
        return true;
    }
    case kDeviceCmd_ResolveColorSurface:
    {
        // Two separate groups here, while ResolveDepthIntoTexture reads its two surfaces as one.
        // Each form has to match its writer, as the stream position depends on how the groups were
        // written.
        void* source = ReadGroup<void*>(stream);
        void* destination = ReadGroup<void*>(stream);
        device.ResolveColorSurface(RealOrNull(source), RealOrNull(destination));
        return true;
    }
    case kDeviceCmd_ResolveDepthIntoTexture:
    {
        GfxCmdSurfacePair c = ReadGroup<GfxCmdSurfacePair>(stream);
        device.ResolveDepthIntoTexture(RealOrNull(c.first), RealOrNull(c.second));
        return true;
    }
    case kDeviceCmd_SetSurfaceFlags:
    {
        GfxCmdSurfaceFlags c = ReadGroup<GfxCmdSurfaceFlags>(stream);
        device.SetSurfaceFlags(RealOrNull(c.surface), c.flags, c.keepFlags);
        return true;
    }
    case kDeviceCmd_GrabIntoRenderTexture:
    {
        GfxCmdGrab c = ReadGroup<GfxCmdGrab>(stream);
        device.GrabIntoRenderTexture(RealOrNull(c.color), RealOrNull(c.depth), c.x, c.y, c.width, c.height);
        return true;
    }
    default:
        return false;
    }
}

// Performs the vertex and index buffer commands. VBOs are reached through client cells, and a cell
// may hold null when the device gave no buffer. The update and draw commands therefore take all
// their data from the stream first and look at the cell afterwards: skipping the work is harmless,
// skipping the bytes would put the reader out of step.
bool GfxDeviceWorker::RunBufferCommand(CommandStream& stream, int32_t command)
{
    GfxThreadableDevice& device = *m_Device;
    switch (command)
    {
    case kDeviceCmd_CreateVBO:
        *ReadGroup<VBO**>(stream) = device.CreateVBO();
        return true;
    case kDeviceCmd_DeleteVBO:
    {
        // The command hands over the cell itself: the VBO goes back to the device, if there is
        // one, and then the cell is freed. The client must not queue anything for this cell
        // afterwards.
        VBO** cell = ReadGroup<VBO**>(stream);
        if (*cell)
            device.DeleteVBO(*cell);
        delete cell;
        return true;
    }
    case kDeviceCmd_VBO_UpdateVertexData:
    {
        VBO** cell = ReadGroup<VBO**>(stream);
        VertexBufferData data = ReadGroup<VertexBufferData>(stream);
        // The pointer that arrives is the client's and serves only as a flag that vertex bytes
        // follow. It is replaced by the address of the bytes ReadBulk returns. When it is null,
        // nothing more is read and UploadVertices gets the null.
        if (data.data)
            data.data = static_cast<const uint8_t*>(ReadBulk(stream, static_cast<uint32_t>(data.dataSize)));
        if (VBO* vbo = *cell)
            vbo->UploadVertices(data);
        return true;
    }
    case kDeviceCmd_VBO_UpdateIndexData:
    {
        VBO** cell = ReadGroup<VBO**>(stream);
        IndexBufferData data;
        data.count = ReadGroup<int32_t>(stream);
        data.carried = ReadGroup<uint32_t>(stream);
        // Indices are 16 bits wide, so a count of 36 reads 72 bytes. The carried value goes on to
        // the VBO and does not change this length.
        data.indices = static_cast<const uint16_t*>(ReadBulk(stream, static_cast<uint32_t>(data.count) * 2u));
        if (VBO* vbo = *cell)
            vbo->UploadIndices(data);
        return true;
    }
    case kDeviceCmd_VBO_DrawVBO:
    {
        GfxCmdDrawVBO c = ReadGroup<GfxCmdDrawVBO>(stream);
        if (VBO* vbo = *c.cell)
            vbo->DrawRange(c.channels, c.a, c.b, static_cast<GfxPrimitiveType>(c.topology), c.c, c.d);
        return true;
    }
    case kDeviceCmd_VBO_DrawCustomIndexed:
    {
        GfxCmdDrawVBO c = ReadGroup<GfxCmdDrawVBO>(stream);
        // Here a is the number of 16-bit indices behind the payload, so 6 indices take 12 bytes.
        // They are read before the cell is checked.
        const uint16_t* indices = static_cast<const uint16_t*>(ReadStreamed(stream, c.a * 2u));
        if (indices && *c.cell)
            (*c.cell)->DrawWithIndices(c.channels, indices, c.a, static_cast<GfxPrimitiveType>(c.topology), c.b, c.c,
                                       c.d);
        return true;
    }
    case kDeviceCmd_VBO_RecreateBuffers:
        if (VBO* vbo = *ReadGroup<VBO**>(stream))
            vbo->RecreateBuffers();
        return true;
    case kDeviceCmd_VBO_WriteVertexStream:
    {
        VBO** cell = ReadGroup<VBO**>(stream);
        GfxCmdInts2 c = ReadGroup<GfxCmdInts2>(stream);
        const uint8_t* data = static_cast<const uint8_t*>(ReadStreamed(stream, static_cast<uint32_t>(c.b)));
        // By now the bytes are out of the stream, so leaving early loses this write only and the
        // command still counts as done.
        if (!data || !*cell || !device.IsValidState())
            return true;
        StreamLock lock;
        // A failed lock is logged and not returned as false, since false would mean an unknown
        // command rather than a buffer that could not be mapped.
        if (!(*cell)->LockStream(lock, c.a))
        {
            NORVO_ERROR("Failed to map vertex stream!");
            return true;
        }
        // Copies c.b bytes to the start of the locked stream. The unlock must follow with the same
        // stream number as the lock.
        std::memcpy(lock.data, data, static_cast<size_t>(c.b));
        (*cell)->UnlockStream(c.a);
        return true;
    }
    case kDeviceCmd_VBO_SetStreamMode:
    {
        VBO** cell = ReadGroup<VBO**>(stream);
        GfxCmdInts2 c = ReadGroup<GfxCmdInts2>(stream);
        if (*cell)
            (*cell)->SetStreamMode(c.a, static_cast<VBOStreamMode>(c.b));
        return true;
    }
    case kDeviceCmd_VBO_SetIndicesDynamic:
    {
        VBO** cell = ReadGroup<VBO**>(stream);
        // The flag travels as a whole 32-bit word; any value but zero means dynamic.
        const bool dynamic = ReadGroup<int32_t>(stream) != 0;
        if (*cell)
            (*cell)->SetIndicesDynamic(dynamic);
        return true;
    }
    case kDeviceCmd_VBO_PrepareAsSkinningTarget:
        if (VBO* vbo = *ReadGroup<VBO**>(stream))
            vbo->PrepareAsSkinningTarget();
        return true;
    case kDeviceCmd_DynVBO_Chunk:
    {
        // Head of a chunk: five 32-bit fields in the writer's order, followed by vertexCount *
        // stride bytes of vertices and then the indices. With 4 vertices of stride 24 and 6
        // indices, 96 bytes and then 12 bytes follow.
        struct
        {
            uint32_t channelMask, stride, vertexCount, indexCount;
            int32_t renderMode;
        } c = ReadGroup<decltype(c)>(stream);
        DynamicVBO& vbo = device.GetDynamicVBO();
        void* vertices = nullptr;
        uint16_t* indices = nullptr;
        // The index slot is always given: a device writes it (null) for chunks without indices too.
        const bool acquired =
            vbo.AcquireChunk(c.channelMask, c.vertexCount, c.indexCount, c.renderMode, &vertices, &indices);
        // The data is read also when there is nowhere to put it, so the stream stays in step.
        stream.ReadStreamingData(acquired ? vertices : nullptr, c.vertexCount * c.stride, 4, 4096);
        // Index bytes are in the stream only when indexCount is not zero. As with the vertices, a
        // null destination still moves the reader past them.
        if (c.indexCount)
            stream.ReadStreamingData(acquired ? indices : nullptr, c.indexCount * 2u, 4, 4096);
        // Commit comes after both reads, when the chunk's memory holds its data. A chunk that was
        // not acquired must not be committed.
        if (acquired)
            vbo.CommitChunk(c.vertexCount, c.indexCount);
        return true;
    }
    case kDeviceCmd_DynVBO_DrawChunk:
        // Carries only the channel bindings, so the geometry has to come from a DynVBO_Chunk
        // command performed earlier.
        device.GetDynamicVBO().DrawLastChunk(ReadGroup<VertexChannelBindings>(stream));
        return true;
    default:
        return false;
    }
}

// Performs the compute, random-write and procedural-draw commands. Programs and constant buffers
// are named by client cells whose handle the worker fills in, while compute buffers go by integer
// id. Besides an unknown command, a count outside 0 to 16 also returns false, and then the rest of
// that command's groups is left unread.
bool GfxDeviceWorker::RunComputeCommand(CommandStream& stream, int32_t command)
{
    GfxThreadableDevice& device = *m_Device;
    switch (command)
    {
    case kDeviceCmd_SetComputeBufferData:
    {
        GfxCmdInts2 c = ReadGroup<GfxCmdInts2>(stream);
        const void* data = ReadStreamed(stream, static_cast<uint32_t>(c.b));
        // The upload is dropped when no data came back from the stream.
        if (data)
            device.SetComputeBufferData(c.a, data, static_cast<uint32_t>(c.b));
        return true;
    }
    case kDeviceCmd_GetComputeBufferData:
    {
        GfxCmdInts2 c = ReadGroup<GfxCmdInts2>(stream);
        // The device writes straight into the client's memory. The client may read or free it only
        // after the reply, which follows the copy.
        void* destination = ReadGroup<void*>(stream);
        device.GetComputeBufferData(c.a, destination, static_cast<uint32_t>(c.b));
        SignalReply();
        return true;
    }
    case kDeviceCmd_CopyComputeBufferCount:
    {
        GfxCmdInts3 c = ReadGroup<GfxCmdInts3>(stream);
        device.CopyComputeBufferCount(c.a, c.b, static_cast<uint32_t>(c.c));
        return true;
    }
    case kDeviceCmd_SetRandomWriteTargetTexture:
    {
        GfxCmdInts2 c = ReadGroup<GfxCmdInts2>(stream);
        device.SetRandomWriteTargetTexture(c.a, c.b);
        return true;
    }
    case kDeviceCmd_SetRandomWriteTargetBuffer:
    {
        GfxCmdInts2 c = ReadGroup<GfxCmdInts2>(stream);
        device.SetRandomWriteTargetBuffer(c.a, c.b);
        return true;
    }
    case kDeviceCmd_ClearRandomWriteTargets:
        device.ClearRandomWriteTargets();
        return true;
    case kDeviceCmd_CreateComputeProgram:
    {
        ClientComputeProgram* cell = ReadGroup<ClientComputeProgram*>(stream);
        const uint32_t size = ReadGroup<uint32_t>(stream);
        const uint8_t* code = static_cast<const uint8_t*>(ReadStreamed(stream, size));
        // Without code the size passed is 0, not the announced one, so the device is never told to
        // read from a null pointer. The cell keeps whatever handle comes back.
        cell->handle = device.CreateComputeProgram(code, code ? size : 0);
        return true;
    }
    case kDeviceCmd_DestroyComputeProgram:
    {
        // The cell ends its life here, after its handle has been used; the client only queues the
        // command and must not touch the cell again.
        ClientComputeProgram* cell = ReadGroup<ClientComputeProgram*>(stream);
        device.DestroyComputeProgram(cell->handle);
        delete cell;
        return true;
    }
    case kDeviceCmd_CreateComputeConstantBuffers:
    case kDeviceCmd_DestroyComputeConstantBuffers:
    {
        const int32_t count = ReadGroup<int32_t>(stream);
        // The local arrays hold 16 entries, so the count is checked before anything is stored: 16
        // passes, 17 does not.
        if (count < 0 || count > 16)
            return false;
        ClientConstantBuffer* cells[16];
        uint32_t sizes[16];
        ConstantBufferHandle handles[16];
        for (int32_t i = 0; i < count; ++i)
        {
            cells[i] = ReadGroup<ClientConstantBuffer*>(stream);
            // A null cell keeps its place with size 0 and a null handle, so index i means the same
            // buffer in all three arrays.
            sizes[i] = cells[i] ? cells[i]->size : 0;
            handles[i] = cells[i] ? cells[i]->handle : nullptr;
        }
        if (command == kDeviceCmd_CreateComputeConstantBuffers)
        {
            // The device replaces the entries of handles with the new buffers, and the loop copies
            // them back into the cells that exist.
            device.CreateComputeConstantBuffers(count, sizes, handles);
            for (int32_t i = 0; i < count; ++i)
                if (cells[i])
                    cells[i]->handle = handles[i];
        }
        else
        {
            // The handles were copied out above, so the cells can go before the device destroys
            // the buffers. Deleting a null entry does nothing.
            for (int32_t i = 0; i < count; ++i)
                delete cells[i];
            device.DestroyComputeConstantBuffers(count, handles);
        }
        return true;
    }
    case kDeviceCmd_CreateComputeBuffer:
    {
        // Read as one block of four 32-bit words, 16 bytes in all, so the field order is part of
        // the stream format.
        struct
        {
            int32_t id, count, stride, flags;
        } c = ReadGroup<decltype(c)>(stream);
        device.CreateComputeBuffer(c.id, static_cast<uint32_t>(c.count), static_cast<uint32_t>(c.stride), c.flags);
        return true;
    }
    case kDeviceCmd_DestroyComputeBuffer:
        device.DestroyComputeBuffer(ReadGroup<int32_t>(stream));
        return true;
    case kDeviceCmd_UpdateComputeConstantBuffers:
    {
        GfxCmdInts2 head = ReadGroup<GfxCmdInts2>(stream);
        const int32_t count = head.a;
        // Same limit as for creation, and for the same reason: the four arrays below have 16
        // entries each.
        if (count < 0 || count > 16)
            return false;
        ConstantBufferHandle handles[16];
        uint32_t sizes[16], offsets[16];
        int bindPoints[16];
        for (int32_t i = 0; i < count; ++i)
        {
            // Entries are interleaved: a cell pointer, then its three ints, then the next entry.
            // The loop splits them into the parallel arrays the device takes. A null cell gives a
            // null handle but its ints are still read.
            ClientConstantBuffer* cell = ReadGroup<ClientConstantBuffer*>(stream);
            GfxCmdInts3 values = ReadGroup<GfxCmdInts3>(stream);
            handles[i] = cell ? cell->handle : nullptr;
            sizes[i] = static_cast<uint32_t>(values.a);
            offsets[i] = static_cast<uint32_t>(values.b);
            bindPoints[i] = values.c;
        }
        const uint32_t dataSize = ReadGroup<uint32_t>(stream);
        // One block of data serves the whole batch and comes after all entries. If it cannot be
        // read, the device gets a null pointer with size 0.
        const uint8_t* data = static_cast<const uint8_t*>(ReadStreamed(stream, dataSize));
        device.UpdateComputeConstantBuffers(count, handles, static_cast<uint32_t>(head.b),
                                            data ? static_cast<int>(dataSize) : 0, data, sizes, offsets, bindPoints);
        return true;
    }
    case kDeviceCmd_UpdateComputeResources:
    {
        // Four lists of entries of two, one, two and three words.
        int32_t counts[4];
        std::vector<int32_t> words[4];
        const int widths[4] = {2, 1, 2, 3};
        for (int list = 0; list < 4; ++list)
        {
            counts[list] = ReadGroup<int32_t>(stream);
            // Checked before the resize, so a bad count cannot ask for a huge vector; the largest
            // list is 16 * 3 = 48 words.
            if (counts[list] < 0 || counts[list] > 16)
                return false;
            words[list].resize(static_cast<size_t>(counts[list] * widths[list]));
            for (int32_t& word : words[list])
                word = ReadGroup<int32_t>(stream);
        }
        // Picks one field out of the interleaved entries by stepping widths[list] words at a time.
        // If list 3 holds 5, 9, 2, 6, 8, 3, its counts entry is 2 and column(3, 1) gives 9 and 8.
        auto column = [&](int list, int which)
        {
            std::vector<int32_t> values(static_cast<size_t>(counts[list]));
            for (int32_t i = 0; i < counts[list]; ++i)
                values[static_cast<size_t>(i)] = words[list][static_cast<size_t>(i * widths[list] + which)];
            return values;
        };
        // The columns need names: the device call below takes raw pointers into these vectors,
        // which must stay alive until it returns. An empty list gives an empty vector with a count
        // of 0.
        std::vector<int32_t> textures = column(0, 0), texBinds = column(0, 1), samplers = column(1, 0),
                             inBuffers = column(2, 0), inBinds = column(2, 1), outBuffers = column(3, 0),
                             outTextures = column(3, 1), outBinds = column(3, 2);
        device.UpdateComputeResources(counts[0], textures.data(), texBinds.data(), counts[1],
                                      reinterpret_cast<const uint32_t*>(samplers.data()), counts[2], inBuffers.data(),
                                      inBinds.data(), counts[3], outBuffers.data(), outTextures.data(),
                                      reinterpret_cast<const uint32_t*>(outBinds.data()));
        return true;
    }
    case kDeviceCmd_DispatchComputeProgram:
    {
        GfxCmdDispatch c = ReadGroup<GfxCmdDispatch>(stream);
        ClientComputeProgram* cell = static_cast<ClientComputeProgram*>(c.cell);
        // A dispatch without a program cell is dropped; its payload has already been read.
        if (cell)
            device.DispatchComputeProgram(cell->handle, c.x, c.y, c.z);
        return true;
    }
    case kDeviceCmd_DrawProcedural:
    {
        GfxCmdInts3 c = ReadGroup<GfxCmdInts3>(stream);
        device.DrawProcedural(static_cast<GfxPrimitiveType>(c.a), c.b, c.c);
        return true;
    }
    case kDeviceCmd_DrawProceduralIndirect:
    {
        GfxCmdInts3 c = ReadGroup<GfxCmdInts3>(stream);
        device.DrawProceduralIndirect(static_cast<GfxPrimitiveType>(c.a), c.b, static_cast<uint32_t>(c.c));
        return true;
    }
    default:
        return false;
    }
}
