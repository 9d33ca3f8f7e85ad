#pragma once
// Every buffer object of the OpenGL ES 3 device comes from this one pool, which recycles them by
// kind and size. A released buffer the GPU may still read (drawn from this frame or the last) waits
// until two frames have ended; free buffers that stay idle are deleted by a collection every tenth
// frame, large ones sooner than small ones. The pool owns every record it hands out: a user holds
// a buffer from Acquire until Release. Main thread only, no lock.
//
//   DataBufferGLES30* buffer = DataBufferPoolGLES30::GetPool().Acquire(bytes, kBufferDynamicIndices);
//   buffer->SetData(bytes, indices); /* draw */ buffer->MarkUsed();
//   DataBufferPoolGLES30::GetPool().Release(buffer);
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/GfxDevices/GLES30/DataBufferGLES30.h"

class DataBufferPoolGLES30
{
  public:
    static DataBufferPoolGLES30& GetPool();

    // The smallest free buffer of the kind holding at least `size` bytes, unless it is twice as big
    // or more: then (or without one) a new buffer of exactly `size`, without storage yet.
    DataBufferGLES30* Acquire(int32_t size, uint32_t kind);
    void Release(DataBufferGLES30* buffer);
    // Called at the end of every frame by the device.
    void OnFrameEnd();
    void CollectGarbage();
    // After a context loss: every record is freed without deleting its (gone) GL name.
    void ForgetAll();
    // Frees every record and deletes its GL name; needs the context current.
    void DeleteAll();
    // ForgetAll, and the frame count back to 0 (engine reset).
    void Reset();

    uint32_t GetFrame() const { return m_Frame; }
    size_t GetPendingCount() const { return m_Pending.size(); }
    size_t GetFreeCount(uint32_t kind) const;

    DataBufferPoolGLES30() = default;
    DataBufferPoolGLES30(const DataBufferPoolGLES30&) = delete;
    DataBufferPoolGLES30& operator=(const DataBufferPoolGLES30&) = delete;

  private:
    void InsertFree(DataBufferGLES30* buffer);
    void FreeAll(bool deleteNames);

    uint32_t m_Frame = 0;
    std::vector<DataBufferGLES30*> m_Pending;
    std::multimap<int32_t, DataBufferGLES30*> m_Free[kBufferKindCountGLES30];
};
