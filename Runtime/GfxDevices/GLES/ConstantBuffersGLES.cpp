/*
 * Mirrors uniform blocks in CPU memory and sends them to GL when needed. BindProgram selects the
 * buffers of a program and gives them binding points, SetBytes changes the CPU copies and marks
 * them dirty, and UploadAndBind passes the dirty ones to GL and binds those with a bind index.
 * Positions are indices into a vector that only grows until Clear, so they stay valid up to then.
 * Each GL buffer also has an entry in the memory accounting.
 */
#include "Runtime/GfxDevices/GLES/ConstantBuffersGLES.h"

#include <GLES3/gl3.h>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Shading/GpuProgramParameters.h"

namespace
{
// The GPU-memory accounting key of a uniform buffer.
const void* UniformBufferKey(GLuint buffer)
{
    // The key follows from the GL name alone, so unregistering can rebuild it without storing it.
    return reinterpret_cast<const void*>(uintptr_t(0xB0000000u | buffer));
}
} // namespace

void ConstantBuffersGLES::Clear()
{
    std::memset(m_BindSlots, 0, sizeof(m_BindSlots));
    for (Buffer& b : m_Buffers)
        if (b.buffer)
        {
            UnregisterExternalAllocation(UniformBufferKey(b.buffer));
            glDeleteBuffers(1, &b.buffer);
        }
    m_Buffers.clear();
}

void ConstantBuffersGLES::RecreateBuffers()
{
    std::memset(m_BindSlots, 0, sizeof(m_BindSlots));
    for (Buffer& b : m_Buffers)
    {
        // The accounting entry is keyed by the old name, so it has to go before glGenBuffers
        // overwrites that name.
        if (b.buffer)
            UnregisterExternalAllocation(UniformBufferKey(b.buffer));
        glGenBuffers(1, &b.buffer);
        glBindBuffer(GL_UNIFORM_BUFFER, b.buffer);
        glBufferData(GL_UNIFORM_BUFFER, b.size, nullptr, GL_DYNAMIC_DRAW);
        RegisterExternalAllocation(UniformBufferKey(b.buffer), b.data.size(), this, "", __LINE__);
        // The new GL storage has no defined contents until the CPU copy is uploaded.
        b.dirty = true;
    }
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

int ConstantBuffersGLES::Find(int nameID, int bindIndex, int size)
{
    // Name and size together identify a buffer, so one block name declared with two sizes gets two
    // buffers.
    for (size_t i = 0; i < m_Buffers.size(); ++i)
        if (m_Buffers[i].nameID == nameID && m_Buffers[i].size == size)
        {
            if (bindIndex >= 0)
                m_Buffers[i].bindIndex = int16_t(bindIndex);
            return int(i);
        }
    return -1;
}

int ConstantBuffersGLES::FindOrCreate(int nameID, int size)
{
    const int found = Find(nameID, -1, size);
    if (found >= 0)
        return found;
    // Starts dirty, so the zeroed bytes reach GL even if nothing is ever written to the block.
    Buffer b{nameID, size, std::vector<uint8_t>(size_t(size > 0 ? size : 0), 0), 0, -1, true};
    glGenBuffers(1, &b.buffer);
    glBindBuffer(GL_UNIFORM_BUFFER, b.buffer);
    glBufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    RegisterExternalAllocation(UniformBufferKey(b.buffer), size_t(b.data.size()), this, "", __LINE__);
    m_Buffers.push_back(std::move(b));
    return int(m_Buffers.size() - 1);
}

void ConstantBuffersGLES::ResetBindIndexes()
{
    for (Buffer& b : m_Buffers)
        b.bindIndex = -1;
}

void ConstantBuffersGLES::BindProgram(const GpuProgramParameters& params)
{
    // Without this, a buffer of the previous program could still claim a binding point that this
    // program gives to another block.
    ResetBindIndexes();
    for (const GpuProgramParameters::ConstantBuffer& block : params.GetConstantBuffers())
    {
        if (block.bindIndex < 0 || block.bindIndex >= int(sizeof(m_BindSlots) / sizeof(m_BindSlots[0])))
            continue; // no binding the device could bind
        const int position = FindOrCreate(block.nameID, block.size);
        m_Buffers[size_t(position)].bindIndex = int16_t(block.bindIndex);
    }
}

int ConstantBuffersGLES::FindBound(int nameID) const
{
    for (size_t i = 0; i < m_Buffers.size(); ++i)
        if (m_Buffers[i].nameID == nameID && m_Buffers[i].bindIndex >= 0)
            return int(i);
    return -1;
}

void ConstantBuffersGLES::SetBytes(int position, int offset, const void* bytes, int size)
{
    // The -1 that FindBound answers for a block the program lacks ends here, so such a write is
    // dropped silently.
    if (position < 0 || position >= int(m_Buffers.size()))
        return;
    Buffer& b = m_Buffers[size_t(position)];
    // Comparing against the difference avoids overflow in offset + size. In a 64-byte buffer, a
    // 16-byte write may start at 48 at the latest.
    if (offset < 0 || size < 0 || offset > b.size - size)
    {
        NORVO_ERROR("Uniform buffer write outside the buffer ignored");
        return;
    }
    uint8_t* target = b.data.data() + offset;
    // Writing the same bytes again leaves the dirty flag as it was and so causes no upload.
    if (std::memcmp(target, bytes, size_t(size)) == 0)
        return;
    std::memcpy(target, bytes, size_t(size));
    b.dirty = true;
}

void ConstantBuffersGLES::UploadAndBind()
{
    for (Buffer& b : m_Buffers)
    {
        // Uploading does not depend on a bind index, so a changed buffer that the current program
        // does not use is brought up to date as well.
        if (b.dirty)
        {
            glBindBuffer(GL_UNIFORM_BUFFER, b.buffer);
            glBufferData(GL_UNIFORM_BUFFER, b.size, b.data.data(), GL_DYNAMIC_DRAW);
        }
        if (b.bindIndex >= 0)
            glBindBufferBase(GL_UNIFORM_BUFFER, GLuint(b.bindIndex), b.buffer);
        b.dirty = false;
    }
}
