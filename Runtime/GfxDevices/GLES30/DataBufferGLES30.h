#pragma once
// One GL buffer object of the OpenGL ES 3 device, taken from and returned to the process-wide
// DataBufferPoolGLES30, which owns every record. The frames it remembers (pool frame numbers) tell
// the pool when the GPU may still read it. Main thread (GL context thread) only.
#include <cstdint>

#include "Runtime/GfxDevices/GLES30/GLES3Includes.h"

class DataBufferPoolGLES30;

// What a buffer is for; decides its GL target and usage.
enum DataBufferKindGLES30 : uint32_t
{
    kBufferStaticVertices = 0,
    kBufferDynamicVertices = 1,
    kBufferSkinningOutput = 2,
    kBufferStaticIndices = 3,
    kBufferDynamicIndices = 4,
    kBufferStaticUniforms = 5,
    kBufferDynamicUniforms = 6,
    kBufferKindCountGLES30 = 7,
};

class DataBufferGLES30
{
  public:
    // Generates the GL name; storage is specified by the first SetData, Upload or MapRange.
    DataBufferGLES30(DataBufferPoolGLES30& pool, int32_t size, uint32_t kind);
    ~DataBufferGLES30();
    DataBufferGLES30(const DataBufferGLES30&) = delete;
    DataBufferGLES30& operator=(const DataBufferGLES30&) = delete;

    // Specifies storage of `size` bytes (data may be null).
    void SetData(int32_t size, const void* data);
    // Specifies storage unless it exists and holds `size` bytes already.
    void EnsureStorage(int32_t size);
    void Upload(int32_t offset, int32_t size, const void* data);
    // Stays mapped until Unmap; may answer null.
    void* MapRange(int32_t offset, int32_t size, GLbitfield access);
    void FlushRange(int32_t offset, int32_t size);
    void Unmap();
    void MarkUpdated();
    void MarkUsed();
    // Drawn from in this or the previous frame.
    bool IsInUseByGPU() const;
    // The context that held the name is gone: nothing is deleted later.
    void ForgetName();

    GLuint GetName() const { return m_Name; }
    int32_t GetSize() const { return m_Size; }
    uint32_t GetKind() const { return m_Kind; }
    GLenum GetTarget() const { return m_Target; }
    GLenum GetUsage() const { return m_Usage; }
    bool IsAllocated() const { return m_Allocated; }
    uint32_t GetUsedFrame() const { return m_UsedFrame; }
    uint32_t GetUpdatedFrame() const { return m_UpdatedFrame; }

  private:
    void Bind() const;
    void Unbind() const;

    DataBufferPoolGLES30& m_Pool;
    GLuint m_Name = 0;
    int32_t m_Size = 0;
    uint32_t m_Kind = 0;
    GLenum m_Target = 0;
    GLenum m_Usage = 0;
    bool m_Allocated = false;
    uint32_t m_AllocatedFrame = 0;
    uint32_t m_UpdatedFrame = 0;
    uint32_t m_UsedFrame = 0;
};
