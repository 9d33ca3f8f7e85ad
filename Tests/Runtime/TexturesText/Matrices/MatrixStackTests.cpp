/*
 * Checks that matrices survive a push and pop, both on a single MatrixStack and through the device
 * functions, which save view, world and projection together. The device stacks are shared state,
 * so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/TexturesText/Matrices/MatrixStack.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
Matrix4x4f Translation(float x)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, 0, 0));
    return m;
}

bool SameMatrix(const float* a, const Matrix4x4f& b)
{
    // Compares bits, so 0 and -0 would differ; both sides should come from the same calculation.
    return std::memcmp(a, b.m_Data, sizeof(b.m_Data)) == 0;
}

class MatrixStackTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Clears whatever an earlier test left on the shared stacks, before the new device is
        // used.
        ResetMatrixStacks();
        device = &MakeRecordingGfxDeviceCurrent();
    }
    void TearDown() override
    {
        ResetMatrixStacks();
        ResetGfxDeviceGlobals();
    }
    RecordingGfxDevice* device = nullptr;
};
} // namespace

TEST_F(MatrixStackTest, PopRestoresTheMatricesOfThePushEvenAWorldSetAfterTheView)
{
    device->SetViewMatrix(Translation(1).m_Data);
    device->SetWorldMatrix(Translation(2).m_Data); // after the view, which resets the world matrix
    device->SetProjectionMatrix(Translation(3).m_Data);
    PushDeviceMatrices(*device);
    device->SetViewMatrix(Translation(10).m_Data);
    device->SetWorldMatrix(Translation(20).m_Data);
    device->SetProjectionMatrix(Translation(30).m_Data);
    PopDeviceMatrices(*device);
    EXPECT_TRUE(SameMatrix(device->GetViewMatrix(), Translation(1)));
    EXPECT_TRUE(SameMatrix(device->GetWorldMatrix(), Translation(2)));
    EXPECT_TRUE(SameMatrix(device->GetProjectionMatrix(), Translation(3)));
}

TEST_F(MatrixStackTest, FifteenPushesFitTheSixteenthAndAnEmptyPopAreRefused)
{
    MatrixStack stack;
    for (int i = 1; i <= 15; ++i)
        stack.Push(Translation(float(i)));
    // A new stack already has depth 1, so 15 pushes reach 16.
    EXPECT_EQ(stack.GetDepth(), 16);
    {
        LogCapture log;
        stack.Push(Translation(99));
        EXPECT_EQ(log.CountContaining("Matrix stack full depth reached"), 1u);
    }
    for (int i = 15; i >= 1; --i)
    {
        // Pops give back the pushed matrices in reverse order. The refused 99 must not show up, so
        // the first pop yields 15.
        stack.Pop();
        EXPECT_TRUE(SameMatrix(stack.GetTop().m_Data, Translation(float(i)))) << i;
    }
    LogCapture log;
    stack.Pop();
    EXPECT_EQ(log.CountContaining("Matrix stack empty"), 1u);
    EXPECT_TRUE(SameMatrix(stack.GetTop().m_Data, Translation(1))) << "the first push saved into slot 0";
    MatrixStack fresh;
    fresh.Pop();
    EXPECT_TRUE(SameMatrix(fresh.GetTop().m_Data, Matrix4x4f()));

    // A pop without a push reports once per stack and leaves the device on the identity tops.
    device->SetViewMatrix(Translation(5).m_Data);
    PopDeviceMatrices(*device);
    // Counts from where this log began: one from stack, one from fresh, and three from the
    // device's view, world and projection stacks.
    EXPECT_EQ(log.CountContaining("Matrix stack empty"), 5u);
    EXPECT_TRUE(SameMatrix(device->GetViewMatrix(), Matrix4x4f()));
}
