#pragma once
// Base of the graphics devices' vertex buffers. A device creates each buffer with the global
// operator new, links it at the end of its buffer list (a ListElement head it holds) and walks that
// list in creation order when it has to rebuild its rendering state. A buffer destroyed while still
// linked takes itself out of the list. One buffer is used from one thread at a time.
#include <cstdint>

#include "Runtime/Objects/Geometry/ListElement.h"
#include "Runtime/Objects/Geometry/VertexLayout.h"

// How a stream's data is used. Mode 0 keeps no mapping for writing; 1 and 2 may be mapped.
enum VBOStreamMode : uint8_t
{
    kStreamModeNoAccess = 0,
    kStreamModeWritePersist = 1,
    kStreamModeWriteDiscard = 2,
};

// What locking a stream hands out.
struct StreamLock
{
    uint8_t* data;
    uint32_t channelMask;
    uint32_t stride;
    uint32_t vertexCount;
};

class VertexChannelBindings;
enum GfxPrimitiveType : int;

class VBO : public ListElement
{
  public:
    VBO();
    virtual ~VBO();
    VBO(const VBO&) = delete;
    VBO& operator=(const VBO&) = delete;

    virtual void UploadVertices(const VertexBufferData& data) = 0;
    virtual void UploadIndices(const IndexBufferData& data) = 0;
    // Draws a range of the buffer's own indices.
    virtual void DrawRange(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) = 0;
    // Draws with the caller's indices, which address vertices rangeBegin to rangeEnd.
    virtual void DrawWithIndices(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                 GfxPrimitiveType topology, uint32_t rangeBegin, uint32_t rangeEnd,
                                 uint32_t vertexCount) = 0;
    // Re-creates the API buffers after a context loss.
    virtual void RecreateBuffers() {}
    // False when the stream cannot be locked for writing; the caller then uploads afresh.
    virtual bool LockStream(StreamLock& out, int stream) = 0;
    virtual void UnlockStream(int stream) = 0;
    virtual bool IsStreamLocked(int stream) const;
    // The vertex buffer's content is gone.
    virtual bool IsBufferLost() const = 0;
    virtual bool IsIndexBufferLost() const { return false; }
    // A mesh keeps its CPU data while these answer true.
    virtual bool NeedsVertexSourceData() const { return false; }
    virtual bool NeedsIndexSourceData() const { return false; }
    // Drops the main-memory copy of the vertex data, if the buffer keeps one.
    virtual void ReleaseSourceData() {}
    virtual void SetDropSourceAfterUpload(bool) {}
    virtual void SetStreamMode(int stream, VBOStreamMode mode);
    virtual void SetIndicesDynamic(bool dynamic) { m_IndicesDynamic = dynamic; }
    // Bytes held in main memory for this buffer.
    virtual int GetMemoryFootprint() const = 0;
    // Forgets the API buffers after a context loss.
    virtual void MarkBuffersLost() {}
    // Called on a fresh buffer that receives GPU-skinned vertices.
    virtual void PrepareAsSkinningTarget() {}

    VBOStreamMode GetStreamMode(int stream) const;
    bool AreIndicesDynamic() const { return m_IndicesDynamic; }

    // The buffer linked at a node of a device's buffer list.
    static VBO* FromListNode(ListElement* node) { return static_cast<VBO*>(node); }

  protected:
    static bool IsValidStream(int stream);
    void SetStreamLocked(int stream, bool locked) { m_StreamLocked[stream] = locked; }

  private:
    uint8_t m_StreamModes[kMaxVertexStreams];
    bool m_StreamLocked[kMaxVertexStreams];
    bool m_IndicesDynamic;
};
