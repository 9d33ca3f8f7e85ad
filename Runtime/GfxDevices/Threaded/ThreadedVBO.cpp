/*
 * Stands in for a real vertex buffer on the client's side. With a threaded client the real buffer
 * is made by the worker, so commands name it through m_Cell, a heap pointer slot that can be sent
 * before the buffer exists, and m_RealBuffer stays null. Otherwise the constructor creates the
 * buffer itself and calls are forwarded to it. Operations choose their path by Encoding(), while
 * creation, destruction and the memory footprint go by IsThreaded(). Sizes, lost flags, stream
 * modes and locks are tracked here so that the client can answer without asking the worker.
 */
#include "Runtime/GfxDevices/Threaded/ThreadedVBO.h"

#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Objects/Geometry/VertexLayout.h"

namespace
{
// One payload layout for both draw commands, with the loose fields used differently. DrawRange
// fills a, b, c, d with first index byte, index count, first vertex and vertex count.
// DrawWithIndices fills them with index count, range begin, range end and vertex count. The worker
// must decode them by command.
struct DrawGroup
{
    VBO** cell;
    VertexChannelBindings channels;
    uint32_t a, b, topology, c, d;
};
} // namespace

ThreadedVBO::ThreadedVBO(GfxDeviceClient& client)
    : m_Client(client), m_Cell(new VBO*(nullptr)), m_RealBuffer(nullptr), m_VertexDataSize(0), m_IndexDataSize(0),
      m_DropSourceAfterUpload(false), m_VertexBufferLost(false), m_IndexBufferLost(false)
{
    if (!client.IsThreaded())
    {
        m_RealBuffer = client.GetRealDevice()->CreateVBO();
        *m_Cell = m_RealBuffer;
        return;
    }
    // The slot's address is sent while the slot is still null. Later commands may use it at once,
    // because the creation is ahead of them in the stream.
    client.WriteCommand(kDeviceCmd_CreateVBO);
    client.Write(m_Cell);
    client.Submit();
}

ThreadedVBO::~ThreadedVBO()
{
    if (m_Client.IsThreaded())
    {
        // The worker deletes the real buffer and the cell when it gets here in the stream.
        m_Client.WriteCommand(kDeviceCmd_DeleteVBO);
        m_Client.Write(m_Cell);
    }
    else
    {
        if (m_RealBuffer)
            m_Client.GetRealDevice()->DeleteVBO(m_RealBuffer);
        delete m_Cell;
    }
    m_Cell = nullptr;
    m_RealBuffer = nullptr;
}

bool ThreadedVBO::Encoding() const
{
    return m_Client.IsEncoding();
}

void ThreadedVBO::UploadVertices(const VertexBufferData& data)
{
    if (Encoding())
    {
        m_Client.WriteCommand(kDeviceCmd_VBO_UpdateVertexData);
        m_Client.Write(m_Cell);
        m_Client.Write(data);
        // The description goes first and the bytes follow just when there is a source, so a null
        // pointer adds no bulk data to the stream.
        if (data.data)
            m_Client.WriteBulkData(data.data, static_cast<uint32_t>(data.dataSize));
        // While encoding, LockStream and UnlockStream work on the proxy's buffered copy, so
        // dropping the source also gives up the contents they would need.
        if (m_DropSourceAfterUpload)
            FreeBufferedData();
        else
            BufferAccessibleStreams(data);
        m_Client.MarkNotReplayable();
    }
    else if (m_RealBuffer)
        m_RealBuffer->UploadVertices(data);
    m_VertexDataSize = data.dataSize;
    m_VertexBufferLost = false;
}

void ThreadedVBO::UploadIndices(const IndexBufferData& data)
{
    if (Encoding())
    {
        // A negative count is sent as 0. Indices are 16 bits wide, so 36 of them make a payload of
        // 72 bytes.
        const uint32_t count = data.count < 0 ? 0u : static_cast<uint32_t>(data.count);
        m_Client.WriteCommand(kDeviceCmd_VBO_UpdateIndexData);
        m_Client.Write(m_Cell);
        m_Client.Write<int32_t>(static_cast<int32_t>(count));
        m_Client.Write(data.carried);
        m_Client.WriteBulkData(data.indices, data.indices ? count * 2u : 0u);
        m_Client.MarkNotReplayable();
    }
    else if (m_RealBuffer)
        m_RealBuffer->UploadIndices(data);
    m_IndexDataSize = 2 * data.count;
    m_IndexBufferLost = false;
}

void ThreadedVBO::DrawRange(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                            GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount)
{
    // Comes before the draw command is written, so that commands it may write itself land ahead of
    // the draw.
    m_Client.BeforeDrawCall(false);
    if (!Encoding())
    {
        if (m_RealBuffer)
            m_RealBuffer->DrawRange(channels, firstIndexByte, indexCount, topology, firstVertex, vertexCount);
        return;
    }
    m_Client.WriteCommand(kDeviceCmd_VBO_DrawVBO);
    m_Client.Write(DrawGroup{m_Cell, channels, firstIndexByte, indexCount, static_cast<uint32_t>(topology), firstVertex,
                             vertexCount});
    m_Client.Submit();
}

void ThreadedVBO::DrawWithIndices(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                  GfxPrimitiveType topology, uint32_t rangeBegin, uint32_t rangeEnd,
                                  uint32_t vertexCount)
{
    m_Client.BeforeDrawCall(false);
    if (!Encoding())
    {
        if (m_RealBuffer)
            m_RealBuffer->DrawWithIndices(channels, indices, indexCount, topology, rangeBegin, rangeEnd, vertexCount);
        return;
    }
    m_Client.WriteCommand(kDeviceCmd_VBO_DrawCustomIndexed);
    m_Client.Write(
        DrawGroup{m_Cell, channels, indexCount, rangeBegin, static_cast<uint32_t>(topology), rangeEnd, vertexCount});
    // The caller's indices travel behind the group at two bytes apiece, so 300 indices add 600
    // bytes.
    m_Client.WriteStreamedData(indices, indexCount * 2u);
}

void ThreadedVBO::RecreateBuffers()
{
    if (!Encoding())
    {
        if (m_RealBuffer)
            m_RealBuffer->RecreateBuffers();
        return;
    }
    m_Client.WriteCommand(kDeviceCmd_VBO_RecreateBuffers);
    m_Client.Write(m_Cell);
}

bool ThreadedVBO::LockStream(StreamLock& out, int stream)
{
    if (!Encoding())
    {
        const bool locked = m_RealBuffer && m_RealBuffer->LockStream(out, stream);
        // The proxy records the lock of the real buffer too, so IsStreamLocked gives the right
        // answer in both modes.
        SetStreamLocked(stream, locked);
        return locked;
    }
    BufferedVBO::LockStream(out, stream);
    // The buffered lock reports its outcome through the lock state, which is read back here.
    return IsStreamLocked(stream);
}

void ThreadedVBO::UnlockStream(int stream)
{
    if (!Encoding())
    {
        if (m_RealBuffer)
            m_RealBuffer->UnlockStream(stream);
        SetStreamLocked(stream, false);
        return;
    }
    BufferedVBO::UnlockStream(stream);
    const VertexStreamRecord& record = GetStream(stream);
    // The whole stream is sent, however little of it was changed: 100 vertices of stride 32 make
    // 3200 bytes.
    const uint32_t size = GetVertexCount() * record.stride;
    m_Client.WriteCommand(kDeviceCmd_VBO_WriteVertexStream);
    m_Client.Write(m_Cell);
    m_Client.Write<int32_t>(stream);
    m_Client.Write<int32_t>(static_cast<int32_t>(size));
    m_Client.WriteStreamedData(GetBufferedStream(stream), GetBufferedStream(stream) ? size : 0u);
    SetStreamLocked(stream, false);
}

bool ThreadedVBO::IsBufferLost() const
{
    // A real buffer answers for itself. Without one, the flag set by MarkBuffersLost or
    // MarkDynamicStreamsLost counts until the next vertex upload clears it.
    return m_RealBuffer ? m_RealBuffer->IsBufferLost() : m_VertexBufferLost;
}

bool ThreadedVBO::IsIndexBufferLost() const
{
    return m_RealBuffer ? m_RealBuffer->IsIndexBufferLost() : m_IndexBufferLost;
}

void ThreadedVBO::SetStreamMode(int stream, VBOStreamMode mode)
{
    // An unchanged mode returns early and puts no command into the stream.
    if (!IsValidStream(stream) || GetStreamMode(stream) == mode)
        return;
    // The base class has to record the mode in both paths: the comparison above and
    // MarkDynamicStreamsLost read it from there, not from the real buffer.
    VBO::SetStreamMode(stream, mode);
    if (!Encoding())
    {
        if (m_RealBuffer)
            m_RealBuffer->SetStreamMode(stream, mode);
        return;
    }
    m_Client.WriteCommand(kDeviceCmd_VBO_SetStreamMode);
    m_Client.Write(m_Cell);
    m_Client.Write<int32_t>(stream);
    m_Client.Write<int32_t>(mode);
}

void ThreadedVBO::SetIndicesDynamic(bool dynamic)
{
    if (AreIndicesDynamic() == dynamic)
        return;
    // Recorded here first, so a repeated call with the same value stops at the test above.
    VBO::SetIndicesDynamic(dynamic);
    if (!Encoding())
    {
        if (m_RealBuffer)
            m_RealBuffer->SetIndicesDynamic(dynamic);
        return;
    }
    m_Client.WriteCommand(kDeviceCmd_VBO_SetIndicesDynamic);
    m_Client.Write(m_Cell);
    m_Client.Write<int32_t>(dynamic);
}

int ThreadedVBO::GetMemoryFootprint() const
{
    if (!m_Client.IsThreaded())
        return m_RealBuffer ? m_RealBuffer->GetMemoryFootprint() : 0;
    // The worker's buffer is still being made or is busy: the proxy's own copy is what it holds.
    return BufferedVBO::GetMemoryFootprint();
}

void ThreadedVBO::MarkBuffersLost()
{
    m_VertexBufferLost = true;
    m_IndexBufferLost = true;
}

void ThreadedVBO::PrepareAsSkinningTarget()
{
    if (!Encoding())
    {
        if (m_RealBuffer)
            m_RealBuffer->PrepareAsSkinningTarget();
        return;
    }
    m_Client.WriteCommand(kDeviceCmd_VBO_PrepareAsSkinningTarget);
    m_Client.Write(m_Cell);
}

void ThreadedVBO::MarkDynamicStreamsLost()
{
    // A single stream in write-discard mode is enough to mark the vertex data as lost, since one
    // flag covers all streams. The index flag is left as it is.
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if (GetStreamMode(stream) == kStreamModeWriteDiscard)
            m_VertexBufferLost = true;
}
