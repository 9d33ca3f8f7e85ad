// Render textures on the real OpenGL ES 2.0 device over the headless EGL context.
#include <gtest/gtest.h>

#include <memory>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GLES/GLESGlobalsReset.h"
#include "Runtime/GfxDevices/GLES/GLESIncludes.h"
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GLES/InitGLESCaps.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/GLES/HeadlessGLContext.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Matches the kMemGfxDevice label in the macro, so m_Device can own the device through a
// unique_ptr without a plain delete.
struct DeleteDevice
{
    void operator()(GfxDevice* device) const { NORVO_DELETE(device, kMemGfxDevice); }
};

class RenderTextureGLESTest : public TextureTest
{
  protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        // GTEST_SKIP returns from SetUp and skips the test body, but TearDown still runs, then
        // with m_Device and m_Target both null.
        if (!HeadlessGLContext::Get().Valid())
            GTEST_SKIP() << "no headless GLES context: " << HeadlessGLContext::Get().Error();
        ResetGraphicsCaps();
        ResetGLESGlobals();
        m_Target.reset(new ReadbackTarget(kSize, kSize));
        ASSERT_TRUE(m_Target->Complete());
        // Whatever framebuffer is bound once m_Target exists is passed to the device as its back
        // buffer, which is why the test can read back buffer clears through m_Target.
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        {
            LogCapture quiet; // the detection prints the driver strings
            InitGLES20Caps(GetGraphicsCaps());
            m_Device.reset(static_cast<GfxDeviceGLES20*>(CreateGLES20Device()));
        }
        RenderSurfaceGLES2 color, depth;
        color.width = depth.width = color.height = depth.height = kSize;
        depth.dimensionOrDepthFormat = 1;
        m_Device->SetBackBufferSurfaces(color, depth, GLuint(framebuffer));
        SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        if (m_Device)
        {
            // The textures release their surfaces while the device still exists.
            std::vector<Object*> remaining;
            Object::FindObjectsOfType(0, &remaining, false);
            DeleteObjectBatch(remaining);
            // The global pointer is cleared before the device is destroyed, so it never refers to
            // a dead device.
            SetGfxDevice(nullptr);
            m_Device.reset();
            ResetGLESGlobals();
        }
        // Stays outside the device check because SetUp can stop after making the target but before
        // making the device.
        m_Target.reset();
        TextureTest::TearDown();
    }

    static constexpr int kSize = 16;
    std::unique_ptr<ReadbackTarget> m_Target;
    std::unique_ptr<GfxDeviceGLES20, DeleteDevice> m_Device;
};

TEST_F(RenderTextureGLESTest, ActivatingCreatesTheTextureAndDrawsIntoIt)
{
    RenderTexture* rt = Make<RenderTexture>();
    rt->SetWidth(32);
    rt->SetHeight(8);
    rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // No Create call comes first: SetActive has to build the surfaces itself.
    ASSERT_TRUE(RenderTexture::SetActive(rt));
    ASSERT_TRUE(rt->IsCreated());
    EXPECT_EQ(rt, RenderTexture::GetActive());
    int viewport[4];
    m_Device->GetViewport(viewport);
    EXPECT_EQ(32, viewport[2]);
    EXPECT_EQ(8, viewport[3]);

    const float green[4] = {0, 1, 0, 1};
    m_Device->Clear(kGfxClearColor, green, 1.0f, 0);
    uint32_t pixel = 0;
    // (31, 7) is the last texel of the 32 x 8 target, so the clear must have reached the far
    // corner. The bytes arrive as R, G, B, A; read as a little-endian integer, opaque green is
    // 0xFF00FF00.
    glReadPixels(31, 7, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    EXPECT_EQ(0xFF00FF00u, pixel);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    // Back on the back buffer, which the clear never reached.
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
    const float red[4] = {1, 0, 0, 1};
    m_Device->Clear(kGfxClearColor, red, 1.0f, 0);
    EXPECT_EQ(0xFF0000FFu, m_Target->Pixel(0, 0));
    // Released only after the back buffer is active again, so the texture being freed is not the
    // current target.
    rt->Release();
    EXPECT_FALSE(rt->IsCreated());
}
} // namespace
