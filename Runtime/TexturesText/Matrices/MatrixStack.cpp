/*
 * Saves and restores three device matrices on three parallel stacks. PushDeviceMatrices and
 * PopDeviceMatrices move all three together, so calls must be paired to keep saved state matched.
 */
#include "Runtime/TexturesText/Matrices/MatrixStack.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"

namespace
{
MatrixStack s_ViewStack;
MatrixStack s_WorldStack;
MatrixStack s_ProjectionStack;
} // namespace

void MatrixStack::Reset()
{
    m_Depth = 1;
    m_Matrices[0].SetIdentity();
}

void MatrixStack::Push(const Matrix4x4f& matrix)
{
    if (m_Depth >= kMaxDepth)
    {
        NORVO_ERROR("Matrix stack full depth reached");
        return;
    }
    // The matrix goes into the current top slot, so the Pop that undoes this Push makes it the top
    // again.
    m_Matrices[m_Depth - 1] = matrix;
    ++m_Depth;
}

void MatrixStack::Pop()
{
    // Depth never falls below 1, which keeps GetTop's index valid.
    if (m_Depth <= 1)
    {
        NORVO_ERROR("Matrix stack empty");
        return;
    }
    --m_Depth;
}

MatrixStack& GetViewMatrixStack()
{
    return s_ViewStack;
}

MatrixStack& GetWorldMatrixStack()
{
    return s_WorldStack;
}

MatrixStack& GetProjectionMatrixStack()
{
    return s_ProjectionStack;
}

void ResetMatrixStacks()
{
    s_ViewStack.Reset();
    s_WorldStack.Reset();
    s_ProjectionStack.Reset();
}

void PushDeviceMatrices(GfxDevice& device)
{
    s_ViewStack.Push(Matrix4x4f(device.GetViewMatrix()));
    s_WorldStack.Push(Matrix4x4f(device.GetWorldMatrix()));
    s_ProjectionStack.Push(Matrix4x4f(device.GetProjectionMatrix()));
}

void PopDeviceMatrices(GfxDevice& device)
{
    s_WorldStack.Pop();
    s_ViewStack.Pop();
    s_ProjectionStack.Pop();
    // The tops are read after popping. An unmatched call at depth 1 therefore still sets the
    // device, from whatever slot 0 holds.
    device.SetViewMatrix(s_ViewStack.GetTop().m_Data);
    device.SetWorldMatrix(s_WorldStack.GetTop().m_Data);
    device.SetProjectionMatrix(s_ProjectionStack.GetTop().m_Data);
}
