#pragma once
// Temporary bone matrices for bounds and baking: on the stack up to 31, on the heap beyond; 16-byte
// aligned as the matrix kernels read them. Private to the skinned mesh renderer.
#include <memory>

#include "Runtime/Foundation/Math/Matrix4x4f.h"

class BoneMatrixScratch
{
  public:
    explicit BoneMatrixScratch(int count)
    {
        if (count > kOnStack)
        {
            m_Heap.reset(new Matrix4x4f[size_t(count)]);
            m_Data = m_Heap.get();
        }
        else
            m_Data = m_Stack;
    }
    Matrix4x4f* Get() { return m_Data; }

  private:
    static constexpr int kOnStack = 31;
    alignas(16) Matrix4x4f m_Stack[kOnStack];
    std::unique_ptr<Matrix4x4f[]> m_Heap;
    Matrix4x4f* m_Data;
};
