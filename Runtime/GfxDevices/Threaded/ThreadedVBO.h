#pragma once
// The client's stand-in for a vertex buffer of the real device. Threaded, the real buffer lives on
// the worker and is reached through a cell whose address travels with every command about the
// buffer; the proxy keeps a CPU copy of the mappable streams for LockStream. Unthreaded and not
// recording, every operation goes straight to the real buffer.
//
// Created and deleted by GfxDeviceClient (CreateVBO, DeleteVBO) on the client's thread; the cell
// is filled and freed by the worker in stream order.
#include "Runtime/Objects/Geometry/BufferedVBO.h"

class GfxDeviceClient;

class ThreadedVBO : public BufferedVBO
{
  public:
    explicit ThreadedVBO(GfxDeviceClient& client);
    ~ThreadedVBO() override;

    void UploadVertices(const VertexBufferData& data) override;
    void UploadIndices(const IndexBufferData& data) override;
    void DrawRange(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                   GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                         GfxPrimitiveType topology, uint32_t rangeBegin, uint32_t rangeEnd,
                         uint32_t vertexCount) override;
    void RecreateBuffers() override;
    bool LockStream(StreamLock& out, int stream) override;
    void UnlockStream(int stream) override;
    bool IsBufferLost() const override;
    bool IsIndexBufferLost() const override;
    void SetDropSourceAfterUpload(bool drop) override { m_DropSourceAfterUpload = drop; }
    void SetStreamMode(int stream, VBOStreamMode mode) override;
    void SetIndicesDynamic(bool dynamic) override;
    int GetMemoryFootprint() const override;
    void MarkBuffersLost() override;
    void PrepareAsSkinningTarget() override;
    // Loses the vertex data when a stream is rewritten every frame.
    void MarkDynamicStreamsLost();

    // The cell that holds the real buffer (filled by the worker when threaded).
    VBO** GetCell() const { return m_Cell; }
    int32_t GetVertexDataSize() const { return m_VertexDataSize; }
    int32_t GetIndexDataSize() const { return m_IndexDataSize; }

  private:
    bool Encoding() const;

    GfxDeviceClient& m_Client;
    VBO** m_Cell;
    VBO* m_RealBuffer; // unthreaded only
    int32_t m_VertexDataSize;
    int32_t m_IndexDataSize;
    bool m_DropSourceAfterUpload;
    bool m_VertexBufferLost;
    bool m_IndexBufferLost;
};
