/*
 * Creates, fills, reads back and destroys a device compute buffer through the id that each object
 * holds. The constructor links the object into the process-wide list, takes an id and then creates
 * the device buffer under it. Uploads and readbacks share one size rule, TransferSize, and do
 * nothing on a null pointer, a zero size or a zero id.
 */
#include "Runtime/Shading/ComputeBuffer.h"

#include <algorithm>

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"

namespace
{
// The list of live buffers; at exit it unlinks whatever is still chained, destroying nothing.
struct ComputeBufferList
{
    ComputeBufferList() { head.InitAsHead(); }
    ~ComputeBufferList()
    {
        while (head.GetNext() != &head)
            head.GetNext()->RemoveFromList();
    }
    ListElement head;
};

ListElement& GetComputeBufferList()
{
    // Built on first use, so a buffer constructed during static initialisation still finds an
    // initialised head.
    static ComputeBufferList list;
    return list.head;
}
} // namespace

ComputeBuffer::ComputeBuffer(int count, int stride, uint32_t type) : m_Count(count), m_Stride(stride), m_Type(type)
{
    m_Link.InsertBefore(&GetComputeBufferList());
    GfxDevice& device = GetGfxDevice();
    m_ID = device.CreateComputeBufferID();
    device.CreateComputeBuffer(m_ID, static_cast<size_t>(static_cast<uint32_t>(count)),
                               static_cast<size_t>(static_cast<uint32_t>(stride)), type);
}

ComputeBuffer::~ComputeBuffer()
{
    GfxDevice& device = GetGfxDevice();
    device.DestroyComputeBuffer(m_ID);
    // The id is given back only after the buffer under it is destroyed.
    device.FreeComputeBufferID(m_ID);
    m_ID = 0;
    m_Link.RemoveFromList();
}

uint32_t ComputeBuffer::TransferSize(uint32_t size) const
{
    uint64_t stride = static_cast<uint32_t>(m_Stride);
    if (stride == 0)
        return 0;
    // 64-bit: count x stride of a large buffer does not wrap.
    uint64_t capacity = static_cast<uint64_t>(static_cast<uint32_t>(m_Count)) * stride;
    uint64_t bytes = std::min<uint64_t>(capacity, size);
    // Rounds down to whole elements: with 10 elements of 16 bytes, a size of 100 gives 96 and a
    // size of 500 gives 160.
    return static_cast<uint32_t>(bytes / stride * stride);
}

void ComputeBuffer::SetData(const void* data, uint32_t size)
{
    if (!data || size == 0 || m_ID == 0)
        return;
    GetGfxDevice().SetComputeBufferData(m_ID, data, TransferSize(size));
}

void ComputeBuffer::GetData(void* destination, uint32_t size)
{
    if (!destination || size == 0 || m_ID == 0)
        return;
    GetGfxDevice().GetComputeBufferData(m_ID, destination, TransferSize(size));
}

void ComputeBuffer::CopyCount(ComputeBuffer* source, ComputeBuffer* destination, uint32_t destinationOffset)
{
    if (!source || !destination || source->m_ID == 0 || destination->m_ID == 0)
        return;
    if ((source->m_Type & kComputeBufferCounterTypes) == 0)
        return;
    GetGfxDevice().CopyComputeBufferCount(source->m_ID, destination->m_ID, destinationOffset);
}
