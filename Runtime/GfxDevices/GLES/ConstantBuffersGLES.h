#pragma once
// The OpenGL ES 3 device's uniform buffers: one CPU copy and GL buffer per (block name id, size),
// uploaded only when a write changed its bytes, and bound to the block binding its program
// asked for. Owned by the device; main thread only.
//
//     buffers.BindProgram(params);                 // before a draw with that program
//     buffers.SetBytes(buffers.FindBound(blockID), offset, value, 16);
//     buffers.UploadAndBind();                     // right before the draw
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"

class GpuProgramParameters;

class ConstantBuffersGLES
{
  public:
    ConstantBuffersGLES() = default;
    ~ConstantBuffersGLES() { Clear(); }
    ConstantBuffersGLES(const ConstantBuffersGLES&) = delete;
    ConstantBuffersGLES& operator=(const ConstantBuffersGLES&) = delete;

    // Deletes every buffer.
    void Clear();
    // The context went with the GL buffers: each gets a new one, uploaded from its CPU copy at the
    // next UploadAndBind; the gone names are not deleted.
    void RecreateBuffers();
    // The buffer of this block, created zeroed on first request; returns its position.
    int FindOrCreate(int nameID, int size);
    // Position, or -1; a bind index that is not negative is stored for the next UploadAndBind.
    int Find(int nameID, int bindIndex, int size);
    void ResetBindIndexes();
    // Only the program's blocks stay bound: each gets its buffer (made when missing) at the
    // binding its program gave it.
    void BindProgram(const GpuProgramParameters& params);
    // The bound buffer of that block name, or -1 when the bound program has no such block.
    int FindBound(int nameID) const;
    // Writes size bytes at offset; bytes outside the buffer are refused with an error.
    void SetBytes(int position, int offset, const void* bytes, int size);
    // Uploads the changed buffers and binds every buffer that has a bind index.
    void UploadAndBind();

    size_t Count() const { return m_Buffers.size(); }
    bool IsDirty(int position) const { return m_Buffers[size_t(position)].dirty; }
    GLuint GetBuffer(int position) const { return m_Buffers[size_t(position)].buffer; }

  private:
    struct Buffer
    {
        int nameID;
        int size;
        std::vector<uint8_t> data;
        GLuint buffer;
        int16_t bindIndex; // -1: none
        bool dirty;
    };
    std::vector<Buffer> m_Buffers;
    GLuint m_BindSlots[16] = {};
};
