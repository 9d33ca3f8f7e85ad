#pragma once
// The native side of a managed compute buffer: a device buffer of `count` elements of `stride`
// bytes. Owned by the managed object; owns its device buffer id from construction to destruction.
// Every live buffer is chained into one process-wide list. Main thread only; the list takes no lock.
#include <cstdint>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Objects/Geometry/ListElement.h"

enum : uint32_t
{
    // Buffer types that carry a hidden counter.
    kComputeBufferCounterTypes = 2 | 4,
};

class ComputeBuffer
{
  public:
    ComputeBuffer(int count, int stride, uint32_t type);
    ~ComputeBuffer();
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;

    int GetCount() const { return m_Count; }
    int GetStride() const { return m_Stride; }
    uint32_t GetType() const { return m_Type; }
    ComputeBufferID GetBufferID() const { return m_ID; }

    // Whole elements only, at most the buffer's size.
    void SetData(const void* data, uint32_t size);
    void GetData(void* destination, uint32_t size);
    // Needs a source whose type carries a counter.
    static void CopyCount(ComputeBuffer* source, ComputeBuffer* destination, uint32_t destinationOffset);

  private:
    uint32_t TransferSize(uint32_t size) const;

    int m_Count;
    int m_Stride;
    uint32_t m_Type;
    ComputeBufferID m_ID = 0;
    ListElement m_Link;
};
