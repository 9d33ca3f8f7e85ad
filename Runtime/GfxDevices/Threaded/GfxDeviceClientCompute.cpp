// The client's compute operations: ids come from the base, everything else crosses the stream.
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/Threaded/GfxClientObjects.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandPayloads.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"

namespace
{
// The stream carries at most this many constant buffers or resource entries per list.
const int kMaxComputeEntries = 16;

// Limits a list length to 0..16: -3 gives 0, 5 stays 5, 20 gives 16. The callers size their stack
// arrays by the same constant, so the clamp must come before any loop that fills them. Entries
// past the sixteenth are dropped without a message.
int ClampEntries(int count)
{
    return count < 0 ? 0 : (count > kMaxComputeEntries ? kMaxComputeEntries : count);
}
} // namespace

void GfxDeviceClient::SetComputeBufferData(ComputeBufferID buffer, const void* data, size_t size)
{
    MarkNotReplayable();
    if (!m_Encoding)
        return m_RealDevice->SetComputeBufferData(buffer, data, size);
    // The size travels both as an int32_t and as a uint32_t, so 0x7FFFFFFF is the largest value
    // that reads the same in each; 0x80000000 would turn negative in the first. The test stands
    // before WriteCommand so that a refused call leaves no half-written command in the stream.
    if (size > 0x7FFFFFFFu)
    {
        NORVO_ERROR("Compute buffer data is too large for the command stream");
        return;
    }
    WriteCommand(kDeviceCmd_SetComputeBufferData);
    Write(GfxCmdInts2{buffer, static_cast<int32_t>(size)});
    WriteStreamedData(data, static_cast<uint32_t>(size));
}

// Reads back through a synchronous command. The stream carries the address of dest rather than any
// bytes, so that memory must stay valid until EndSynchronous returns. A destSize above 0x7FFFFFFF
// is cut to that value here, whereas SetComputeBufferData refuses it.
void GfxDeviceClient::GetComputeBufferData(ComputeBufferID buffer, void* dest, size_t destSize)
{
    // The test is EncodesSynchronously, not m_Encoding as in the other methods, because this call
    // has to hand a result back to its caller.
    if (!EncodesSynchronously())
        return m_RealDevice->GetComputeBufferData(buffer, dest, destSize);
    CommandStream* previous = BeginSynchronous(kDeviceCmd_GetComputeBufferData);
    Write(GfxCmdInts2{buffer, static_cast<int32_t>(destSize > 0x7FFFFFFFu ? 0x7FFFFFFFu : destSize)});
    Write(dest);
    EndSynchronous(previous);
}

void GfxDeviceClient::CopyComputeBufferCount(ComputeBufferID srcBuffer, ComputeBufferID dstBuffer, uint32_t dstOffset)
{
    if (!m_Encoding)
        return m_RealDevice->CopyComputeBufferCount(srcBuffer, dstBuffer, dstOffset);
    WriteCommand(kDeviceCmd_CopyComputeBufferCount);
    // The offset keeps its 32 bits but crosses as a signed word, so a reader has to cast it back
    // to unsigned.
    Write(GfxCmdInts3{srcBuffer, dstBuffer, static_cast<int32_t>(dstOffset)});
}

void GfxDeviceClient::SetRandomWriteTargetTexture(int index, TextureID tid)
{
    if (!m_Encoding)
        return m_RealDevice->SetRandomWriteTargetTexture(index, tid);
    WriteCommand(kDeviceCmd_SetRandomWriteTargetTexture);
    Write(GfxCmdInts2{index, tid});
}

void GfxDeviceClient::SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer)
{
    if (!m_Encoding)
        return m_RealDevice->SetRandomWriteTargetBuffer(index, buffer);
    WriteCommand(kDeviceCmd_SetRandomWriteTargetBuffer);
    Write(GfxCmdInts2{index, buffer});
}

void GfxDeviceClient::ClearRandomWriteTargets()
{
    if (!m_Encoding)
        return m_RealDevice->ClearRandomWriteTargets();
    WriteCommand(kDeviceCmd_ClearRandomWriteTargets);
}

// Returns a client cell, not the real program handle. When forwarding, the cell's handle is filled
// before the return. When encoding, the cell's address goes into the stream and the caller gets
// the cell at once, with the handle not yet set by this method, so client code must treat the
// result as opaque.
ComputeProgramHandle GfxDeviceClient::CreateComputeProgram(const uint8_t* code, size_t codeSize)
{
    MarkNotReplayable();
    ClientComputeProgram* cell = new ClientComputeProgram();
    if (!m_Encoding)
    {
        cell->handle = m_RealDevice->CreateComputeProgram(code, codeSize);
        return cell;
    }
    // A code size above 0x7FFFFFFF is sent as zero. The command is still written and the cell
    // still returned.
    const uint32_t size = codeSize > 0x7FFFFFFFu ? 0 : static_cast<uint32_t>(codeSize);
    WriteCommand(kDeviceCmd_CreateComputeProgram);
    Write(cell);
    Write(size);
    WriteStreamedData(code, size);
    return cell;
}

// Clears the caller's handle first, so a second call with the same variable stops at the null
// test.
void GfxDeviceClient::DestroyComputeProgram(ComputeProgramHandle& cpHandle)
{
    ClientComputeProgram* cell = static_cast<ClientComputeProgram*>(cpHandle);
    cpHandle = nullptr;
    if (!cell)
        return;
    if (m_Encoding)
    {
        // The cell is not deleted on this path: commands already in the stream, such as a
        // dispatch, may still hold its address. It has to outlive them, so its address goes along
        // with the destroy command.
        WriteCommand(kDeviceCmd_DestroyComputeProgram);
        Write(cell);
        return;
    }
    // The real handle is read out of the cell, so the delete has to come after this call.
    m_RealDevice->DestroyComputeProgram(cell->handle);
    delete cell;
}

// Makes one cell per buffer and gives the cells to the caller in both modes. outCBs needs room for
// the clamped count; with a count of 20, entries 16 to 19 are left untouched.
void GfxDeviceClient::CreateComputeConstantBuffers(int count, const uint32_t* sizes, ConstantBufferHandle* outCBs)
{
    count = ClampEntries(count);
    ClientConstantBuffer* cells[kMaxComputeEntries];
    for (int i = 0; i < count; ++i)
    {
        cells[i] = new ClientConstantBuffer();
        // The size is kept in the cell because the encoded command below carries the count and the
        // cell addresses but no sizes.
        cells[i]->size = sizes[i];
        outCBs[i] = cells[i];
    }
    if (!m_Encoding)
    {
        // The real device fills a local array, since outCBs already holds the client cells and
        // must keep them.
        ConstantBufferHandle real[kMaxComputeEntries];
        m_RealDevice->CreateComputeConstantBuffers(count, sizes, real);
        for (int i = 0; i < count; ++i)
            cells[i]->handle = real[i];
        return;
    }
    WriteCommand(kDeviceCmd_CreateComputeConstantBuffers);
    Write<int32_t>(count);
    for (int i = 0; i < count; ++i)
        Write(cells[i]);
}

// Accepts null entries in both modes and sets each entry it handles to null.
void GfxDeviceClient::DestroyComputeConstantBuffers(int count, ConstantBufferHandle* cbs)
{
    count = ClampEntries(count);
    if (!m_Encoding)
    {
        ConstantBufferHandle real[kMaxComputeEntries];
        for (int i = 0; i < count; ++i)
        {
            ClientConstantBuffer* cell = static_cast<ClientConstantBuffer*>(cbs[i]);
            // The real handle is copied out before the cell is deleted, because the device call
            // comes after the loop and takes the whole list at once.
            real[i] = cell ? cell->handle : nullptr;
            delete cell;
            cbs[i] = nullptr;
        }
        m_RealDevice->DestroyComputeConstantBuffers(count, real);
        return;
    }
    WriteCommand(kDeviceCmd_DestroyComputeConstantBuffers);
    Write<int32_t>(count);
    for (int i = 0; i < count; ++i)
    {
        // Null entries are written too, so the number of pointers in the stream matches the count
        // before them. As with programs, the cells are not deleted on this path.
        Write(static_cast<ClientConstantBuffer*>(cbs[i]));
        cbs[i] = nullptr;
    }
}

void GfxDeviceClient::CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags)
{
    if (!m_Encoding)
        return m_RealDevice->CreateComputeBuffer(id, count, stride, flags);
    // Four 32-bit words, 16 bytes in all, written as one payload. Count and stride must therefore
    // fit in an int32_t.
    struct
    {
        int32_t id, count, stride, flags;
    } c = {id, static_cast<int32_t>(count), static_cast<int32_t>(stride), static_cast<int32_t>(flags)};
    WriteCommand(kDeviceCmd_CreateComputeBuffer);
    Write(c);
}

void GfxDeviceClient::DestroyComputeBuffer(ComputeBufferID handle)
{
    // Id 0 stands for no buffer and is ignored in both modes.
    if (handle == 0)
        return;
    if (!m_Encoding)
        return m_RealDevice->DestroyComputeBuffer(handle);
    WriteCommand(kDeviceCmd_DestroyComputeBuffer);
    Write<int32_t>(handle);
}

// Stream order is the count with the dirty mask, then a cell and its size, offset and bind point
// for each buffer, then the data size and the data. With two buffers, that is two pairs between
// the header and the data size.
void GfxDeviceClient::UpdateComputeConstantBuffers(int count, ConstantBufferHandle* cbs, uint32_t cbDirty, int dataSize,
                                                   const uint8_t* data, const uint32_t* cbSizes,
                                                   const uint32_t* cbOffsets, const int* bindPoints)
{
    count = ClampEntries(count);
    if (!m_Encoding)
    {
        // The real device knows nothing of client cells, so each one is swapped for the handle
        // inside it; null stays null.
        ConstantBufferHandle real[kMaxComputeEntries];
        for (int i = 0; i < count; ++i)
            real[i] = cbs[i] ? static_cast<ClientConstantBuffer*>(cbs[i])->handle : nullptr;
        return m_RealDevice->UpdateComputeConstantBuffers(count, real, cbDirty, dataSize, data, cbSizes, cbOffsets,
                                                          bindPoints);
    }
    WriteCommand(kDeviceCmd_UpdateComputeConstantBuffers);
    Write(GfxCmdInts2{count, static_cast<int32_t>(cbDirty)});
    for (int i = 0; i < count; ++i)
    {
        Write(static_cast<ClientConstantBuffer*>(cbs[i]));
        Write(GfxCmdInts3{static_cast<int32_t>(cbSizes[i]), static_cast<int32_t>(cbOffsets[i]), bindPoints[i]});
    }
    // A negative size becomes 0, as the plain cast would turn -1 into 4294967295.
    const uint32_t size = dataSize < 0 ? 0u : static_cast<uint32_t>(dataSize);
    Write(size);
    WriteStreamedData(data, size);
}

// Writes four lists, each led by its own count, which is present even when it is 0. One texture,
// no samplers, two input buffers and no outputs make 3 + 1 + 5 + 1 = 10 words. When forwarding,
// the counts pass through unclamped.
void GfxDeviceClient::UpdateComputeResources(int texCount, const TextureID* textures, const int* texBindPoints,
                                             int samplerCount, const uint32_t* samplers, int inBufferCount,
                                             const ComputeBufferID* inBuffers, const int* inBufferBindPoints,
                                             int outBufferCount, const ComputeBufferID* outBuffers,
                                             const TextureID* outTextures, const uint32_t* outBufferBindPoints)
{
    if (!m_Encoding)
        return m_RealDevice->UpdateComputeResources(texCount, textures, texBindPoints, samplerCount, samplers,
                                                    inBufferCount, inBuffers, inBufferBindPoints, outBufferCount,
                                                    outBuffers, outTextures, outBufferBindPoints);
    WriteCommand(kDeviceCmd_UpdateComputeResources);
    // Each count is clamped before it is written, so that it equals the number of entries that
    // follow. A mismatch would make a reader take list entries for the next count or command.
    texCount = ClampEntries(texCount);
    Write<int32_t>(texCount);
    for (int i = 0; i < texCount; ++i)
    {
        Write<int32_t>(textures[i]);
        Write<int32_t>(texBindPoints[i]);
    }
    samplerCount = ClampEntries(samplerCount);
    Write<int32_t>(samplerCount);
    for (int i = 0; i < samplerCount; ++i)
        Write<uint32_t>(samplers[i]);
    inBufferCount = ClampEntries(inBufferCount);
    Write<int32_t>(inBufferCount);
    for (int i = 0; i < inBufferCount; ++i)
    {
        Write<int32_t>(inBuffers[i]);
        Write<int32_t>(inBufferBindPoints[i]);
    }
    outBufferCount = ClampEntries(outBufferCount);
    Write<int32_t>(outBufferCount);
    for (int i = 0; i < outBufferCount; ++i)
    {
        Write<int32_t>(outBuffers[i]);
        Write<int32_t>(outTextures[i]);
        Write<uint32_t>(outBufferBindPoints[i]);
    }
}

void GfxDeviceClient::DispatchComputeProgram(ComputeProgramHandle cpHandle, uint32_t threadsX, uint32_t threadsY,
                                             uint32_t threadsZ)
{
    ClientComputeProgram* cell = static_cast<ClientComputeProgram*>(cpHandle);
    if (!cell)
        return;
    if (!m_Encoding)
        return m_RealDevice->DispatchComputeProgram(cell->handle, threadsX, threadsY, threadsZ);
    WriteCommand(kDeviceCmd_DispatchComputeProgram);
    // Sends the cell rather than cell->handle, since a program created while encoding may not have
    // its handle yet when the dispatch is written.
    Write(GfxCmdDispatch{cell, threadsX, threadsY, threadsZ});
}

void GfxDeviceClient::DrawProcedural(GfxPrimitiveType topology, int vertexCount, int instanceCount)
{
    if (!m_Encoding)
        return m_RealDevice->DrawProcedural(topology, vertexCount, instanceCount);
    WriteCommand(kDeviceCmd_DrawProcedural);
    Write(GfxCmdInts3{topology, vertexCount, instanceCount});
}

// No vertex or instance count is passed: the draw arguments come from the buffer, starting at
// argsOffset.
void GfxDeviceClient::DrawProceduralIndirect(GfxPrimitiveType topology, ComputeBufferID bufferHandle,
                                             uint32_t argsOffset)
{
    if (!m_Encoding)
        return m_RealDevice->DrawProceduralIndirect(topology, bufferHandle, argsOffset);
    WriteCommand(kDeviceCmd_DrawProceduralIndirect);
    Write(GfxCmdInts3{topology, bufferHandle, static_cast<int32_t>(argsOffset)});
}
