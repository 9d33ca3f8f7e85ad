/*
 * Wraps one GL buffer object: the name is made at construction, the storage on first use. Each
 * operation binds the buffer to its own target and leaves that target at 0, so a caller that draws
 * from it must bind it again. The storage is mirrored in the external allocation tracker under a
 * key made from the name, and m_Allocated says whether that entry exists. Update and use stamps
 * come from the pool's frame counter.
 */
#include "Runtime/GfxDevices/GLES30/DataBufferGLES30.h"

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GLES/GLBufferAllocationKey.h"
#include "Runtime/GfxDevices/GLES30/DataBufferPoolGLES30.h"

namespace
{
// Both tables are indexed by the buffer kind and must stay in the order of its enum.
const GLenum kTargets[kBufferKindCountGLES30] = {
    GL_ARRAY_BUFFER,   GL_ARRAY_BUFFER,  GL_TRANSFORM_FEEDBACK_BUFFER, GL_ELEMENT_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER,
    GL_UNIFORM_BUFFER, GL_UNIFORM_BUFFER};
const GLenum kUsages[kBufferKindCountGLES30] = {GL_STATIC_DRAW,  GL_DYNAMIC_DRAW, GL_STREAM_COPY, GL_STATIC_DRAW,
                                                GL_DYNAMIC_DRAW, GL_STATIC_DRAW,  GL_DYNAMIC_DRAW};
} // namespace

DataBufferGLES30::DataBufferGLES30(DataBufferPoolGLES30& pool, int32_t size, uint32_t kind)
    : m_Pool(pool), m_Size(size), m_Kind(kind)
{
    if (kind < kBufferKindCountGLES30)
    {
        m_Target = kTargets[kind];
        m_Usage = kUsages[kind];
    }
    else
    {
        // The buffer still works through a neutral target; the pool deletes it on return instead
        // of recycling it.
        ConsolePrintf("ERROR: Invalid DataBufferGLES30 binding: %d", int(kind));
        ConsolePrintf("ERROR: Invalid DataBufferGLES30 usage: %d", int(kind));
        m_Target = GL_COPY_WRITE_BUFFER;
        m_Usage = GL_DYNAMIC_DRAW;
    }
    glGenBuffers(1, &m_Name);
}

DataBufferGLES30::~DataBufferGLES30()
{
    if (m_Allocated)
        UnregisterExternalAllocation(GLBufferAllocationKey(m_Name));
    if (m_Name != 0)
        glDeleteBuffers(1, &m_Name);
}

void DataBufferGLES30::Bind() const
{
    glBindBuffer(m_Target, m_Name);
}

void DataBufferGLES30::Unbind() const
{
    glBindBuffer(m_Target, 0);
}

void DataBufferGLES30::SetData(int32_t size, const void* data)
{
    Bind();
    glBufferData(m_Target, GLsizeiptr(size), data, m_Usage);
    Unbind();
    // The key depends on the name alone, so the old entry must go before the new size is
    // registered under the same key.
    if (m_Allocated)
        UnregisterExternalAllocation(GLBufferAllocationKey(m_Name));
    m_Size = size;
    m_AllocatedFrame = m_Pool.GetFrame();
    m_Allocated = true;
    RegisterExternalAllocation(GLBufferAllocationKey(m_Name), size_t(size), this, __FILE__, __LINE__);
}

void DataBufferGLES30::EnsureStorage(int32_t size)
{
    // Storage only grows here: a smaller request keeps the larger buffer and its size.
    if (!m_Allocated || size > m_Size)
        SetData(size, nullptr);
}

void DataBufferGLES30::Upload(int32_t offset, int32_t size, const void* data)
{
    if (!m_Allocated)
    {
        // A first upload that covers the whole buffer specifies and fills the storage in one call.
        // A partial one needs storage first, since glBufferSubData cannot create it.
        if (offset == 0 && size == m_Size)
        {
            SetData(size, data);
            return;
        }
        SetData(m_Size, nullptr);
    }
    Bind();
    glBufferSubData(m_Target, GLintptr(offset), GLsizeiptr(size), data);
    Unbind();
    m_UpdatedFrame = m_Pool.GetFrame();
}

void* DataBufferGLES30::MapRange(int32_t offset, int32_t size, GLbitfield access)
{
    if (!m_Allocated)
        SetData(m_Size, nullptr);
    Bind();
    void* pointer = glMapBufferRange(m_Target, GLintptr(offset), GLsizeiptr(size), access);
    // A mapping belongs to the buffer object, not to the binding, so the pointer outlives the
    // unbind.
    Unbind();
    return pointer;
}

void DataBufferGLES30::FlushRange(int32_t offset, int32_t size)
{
    Bind();
    // The offset counts from the start of the mapped range: after mapping at 256, offset 0 flushes
    // from byte 256.
    glFlushMappedBufferRange(m_Target, GLintptr(offset), GLsizeiptr(size));
    Unbind();
}

void DataBufferGLES30::Unmap()
{
    Bind();
    glUnmapBuffer(m_Target);
    Unbind();
    m_UpdatedFrame = m_Pool.GetFrame();
}

void DataBufferGLES30::ForgetName()
{
    if (m_Allocated)
        UnregisterExternalAllocation(GLBufferAllocationKey(m_Name));
    m_Allocated = false;
    // A zero name keeps the destructor from deleting a buffer of the same number in a new context.
    m_Name = 0;
}

void DataBufferGLES30::MarkUpdated()
{
    m_UpdatedFrame = m_Pool.GetFrame();
}

void DataBufferGLES30::MarkUsed()
{
    m_UsedFrame = m_Pool.GetFrame();
}

bool DataBufferGLES30::IsInUseByGPU() const
{
    // A buffer used in frame 10 counts as busy in frames 10 and 11 and is free in 12.
    return m_Pool.GetFrame() - m_UsedFrame < 2u;
}
