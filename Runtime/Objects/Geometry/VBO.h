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

// What mapping a stream hands out.
struct VBOStreamMapping
{
    uint8_t* data;
    uint32_t channelMask;
    uint32_t stride;
    uint32_t vertexCount;
};

class VBO : public ListElement
{
  public:
    VBO();
    virtual ~VBO();
    VBO(const VBO&) = delete;
    VBO& operator=(const VBO&) = delete;

    // False when the stream cannot be mapped for writing.
    virtual bool MapStream(int stream, VBOStreamMapping& mapping) = 0;
    virtual void UnmapStream(int stream) = 0;
    // Drops the main-memory copy of the vertex data, if the buffer keeps one.
    virtual void ReleaseBufferedCopy() {}
    // Bytes of the main-memory copy.
    virtual uint32_t GetBufferedCopySize() const = 0;
    // Takes new vertex data; the devices' buffers upload it.
    virtual void UpdateVertexData(const VertexDataRecord& data) = 0;

    void SetStreamMode(int stream, VBOStreamMode mode);
    VBOStreamMode GetStreamMode(int stream) const;
    bool IsStreamMapped(int stream) const;

    // The buffer linked at a node of a device's buffer list.
    static VBO* FromListNode(ListElement* node) { return static_cast<VBO*>(node); }

  protected:
    static bool IsValidStream(int stream);
    void SetStreamMapped(int stream, bool mapped) { m_StreamMapped[stream] = mapped; }

  private:
    uint8_t m_StreamModes[kMaxVertexStreams];
    bool m_StreamMapped[kMaxVertexStreams];
};
