/*
 * Builds a real OpenGL ES 2.0 device for renderer tests, drawing into an off-screen target, and
 * takes it down again. The target comes first because the device's back buffer is set to the
 * framebuffer it leaves bound. The renderer registry starts after the device exists and stops
 * before it is destroyed. Skipped tests build nothing, so tear-down leaves those steps out.
 */
#include "Tests/Runtime/MeshRendering/Renderers/RendererGLESFixture.h"

#include <vector>

#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"
#include "Tests/Support/LogCapture.h"

void RendererGLESTest::SetUp()
{
    GLESTest::SetUp();
    if (IsSkipped())
        return;
    m_Target.reset(new ReadbackTarget(m_Width, m_Height));
    ASSERT_TRUE(m_Target->Complete());
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    {
        // Captures what device creation logs, for this block only.
        LogCapture quiet;
        m_Device.reset(static_cast<GfxDeviceGLES20*>(CreateGLES20Device()));
    }
    RenderSurfaceGLES2 color, depth;
    color.width = depth.width = m_Width;
    color.height = depth.height = m_Height;
    depth.dimensionOrDepthFormat = 1;
    m_Device->SetBackBufferSurfaces(color, depth, GLuint(framebuffer));
    m_Device->SetViewport(0, 0, m_Width, m_Height);
    StartRendererRegistry();
    SetGfxDevice(m_Device.get());
}

void RendererGLESTest::TearDown()
{
    if (!IsSkipped())
    {
        StopRendererRegistry();
        SetGfxDevice(nullptr);
        m_Device.reset();
        m_Target.reset();
    }
    GLESTest::TearDown();
}

Texture2D* RendererGLESTest::MakeSolidTexture(ColorRGBA32 color)
{
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    EXPECT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1, 0));
    // 16 pixels fill the 4 by 4 texture.
    std::vector<ColorRGBA32> pixels(16, color);
    texture->SetPixels32(0, pixels.data(), 16);
    texture->Apply(false, false);
    return texture;
}
