#pragma once
// The renderer registry over an OpenGL ES 2.0 device that draws into an off-screen target of the
// given size, read back pixel by pixel. Skipped where no ES 2 context can be made.
#include <memory>

#include "Runtime/Foundation/Math/ColorRGBA32.h"

#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Tests/Runtime/GfxDevices/GLES/GLES20DeviceTest.h"

class Texture2D;

class RendererGLESTest : public GLESTest
{
  protected:
    RendererGLESTest(int width, int height) : m_Width(width), m_Height(height) {}
    void SetUp() override;
    // Objects left by a test go while their device exists.
    void TearDown() override;
    // A 4 × 4 RGBA texture of one colour, uploaded.
    static Texture2D* MakeSolidTexture(ColorRGBA32 color);

    const int m_Width, m_Height;
    std::unique_ptr<ReadbackTarget> m_Target;
    std::unique_ptr<GfxDeviceGLES20, DeleteGfxDevice> m_Device;
};
