#pragma once
// A fixed-depth stack of matrices, and the three that save and restore the device's view, world and
// projection matrices around immediate-mode drawing (the scripts' GL.PushMatrix / GL.PopMatrix).
// Depth starts at 1 with an identity top; Push stores the given matrix below a new top that it does
// not write, so 15 nested pushes fit. Main thread only.
#include "Runtime/Foundation/Math/Matrix4x4f.h"

class GfxDevice;

class MatrixStack
{
  public:
    static constexpr int kMaxDepth = 16;

    MatrixStack() { Reset(); }
    void Reset();
    // Full: logs "Matrix stack full depth reached" and changes nothing.
    void Push(const Matrix4x4f& matrix);
    // At depth 1: logs "Matrix stack empty" and changes nothing.
    void Pop();
    const Matrix4x4f& GetTop() const { return m_Matrices[m_Depth - 1]; }
    int GetDepth() const { return m_Depth; }

  private:
    Matrix4x4f m_Matrices[kMaxDepth];
    int m_Depth = 1;
};

MatrixStack& GetViewMatrixStack();
MatrixStack& GetWorldMatrixStack();
MatrixStack& GetProjectionMatrixStack();
// The engine reset: all three back to depth 1.
void ResetMatrixStacks();

// Saves the device's view, world and projection matrices.
void PushDeviceMatrices(GfxDevice& device);
// Restores them: the view first, since setting it resets the device's world matrix.
void PopDeviceMatrices(GfxDevice& device);
