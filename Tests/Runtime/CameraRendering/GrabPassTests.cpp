/*
 * Applies grab passes against a recording device and checks when the screen is copied, where the
 * copy ends up and how long it lives. A pass finds its size through the current camera, takes a
 * render texture from the temporary pool and publishes it as a global shader texture. Unnamed
 * passes copy on each use, while passes with the same texture name share a copy until the grab
 * textures are released. The device's call list shows the copies made, and the pool's counters
 * show which textures are still held. Device, caps, pool and shading services are global, so the
 * fixture sets them up and takes them down in a fixed order.
 */
#include "Runtime/CameraRendering/CameraShadingServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/GfxDevices/GfxDevicesReset.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/GrabTextures.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/ShadingReset.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
// Owns one grab pass for the length of a test and gives up its reference in the destructor.
// Without a name the pass uses the shared texture.
struct GrabPass
{
    explicit GrabPass(const char* textureName = nullptr) : pass(new ShaderKit::Pass(ShaderKit::kPassGrab))
    {
        if (textureName)
            pass->grabTextureName = Property(textureName);
    }
    ~GrabPass() { pass->Release(); }
    // The tests expect null here: a grab pass supplies no vertex bindings to draw with.
    const VertexChannelBindings* Apply() const { return pass->ApplyPass(0, nullptr); }
    // Turns a name into its property index. The pass and the lookup in the global properties both
    // go through it, so they mean the same texture.
    static int Property(const char* name)
    {
        FastPropertyName id;
        id.Init(name);
        return id.index;
    }
    ShaderKit::Pass* pass;
};

class GrabPassTest : public CameraTest
{
  protected:
    // Globals are cleared before the base set-up, and the caps are filled in before the pool and
    // the services start, so the first grab already finds render textures supported.
    void SetUp() override
    {
        ResetShadingGlobals();
        ResetGfxDevicesGlobals();
        CameraTest::SetUp();
        m_Device = &MakeRecordingGfxDeviceCurrent();
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = 1;
        caps.npotRT = 1;
        caps.hasGrabPass = 1;
        caps.maxRenderTextureSize = 4096;
        for (auto& supported : caps.supportsRenderTextureFormat)
            supported = 1;
        InitTemporaryRenderTexturePool();
        InstallCameraShadingServices();
        m_Camera = MakeCamera();
        // The viewport covers half the screen each way, which gives the 512 x 384 copy expected
        // below on a screen of 1024 x 768.
        m_Camera->SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 0.5f));
    }
    void RegisterMoreClasses() override { RegisterTexturesTextClasses(); }
    void TearDown() override
    {
        // The grab textures go back to the pool before the pool itself is released, so nothing
        // keeps a pointer to a texture the pool has destroyed.
        ShaderKit::ReleaseGrabTextures();
        ReleaseTemporaryRenderTexturePool();
        ResetShadingGlobals();
        CameraTest::TearDown();
        ResetGfxDevicesGlobals();
    }

    // Counts the recorded calls that begin with the name: rfind from position 0 matches at the
    // start only, and each match adds 1.
    int ScreenCopies() const
    {
        int copies = 0;
        for (const std::string& call : m_Device->Calls())
            copies += call.rfind("GrabIntoRenderTexture", 0) == 0;
        return copies;
    }
    // Gives null when the property has no texture or when the texture is not a render texture, so
    // the callers test the result before using it.
    static RenderTexture* GlobalTexture(const char* name)
    {
        ShaderKit::TexEnv* env = GetGlobalProperties().GetTexEnv(GrabPass::Property(name));
        return env ? dynamic_cast<RenderTexture*>(env->GetTexture()) : nullptr;
    }

    RecordingGfxDevice* m_Device = nullptr;
    Camera* m_Camera = nullptr;
};

TEST_F(GrabPassTest, WithoutACurrentCameraNothingIsGrabbed)
{
    GetRenderManager().SetCurrentCamera(nullptr);
    GrabPass grab;
    EXPECT_EQ(nullptr, grab.Apply());
    EXPECT_EQ(0, ScreenCopies());
    EXPECT_EQ(0, GetTemporaryRenderTexturePool().GetCreatedCount());
}

TEST_F(GrabPassTest, UnnamedPassesCopyTheScreenEachTimeIntoTheSharedTexture)
{
    GetRenderManager().SetCurrentCamera(m_Camera);
    GrabPass first, second;
    EXPECT_EQ(nullptr, first.Apply());
    EXPECT_EQ(nullptr, second.Apply());
    EXPECT_EQ(2, ScreenCopies());

    RenderTexture* shared = GlobalTexture("_GrabTexture");
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(512, shared->GetWidth()) << "the camera's pixel rectangle";
    EXPECT_EQ(384, shared->GetHeight());
    // Created minus free is the number of textures still in use. One remains after two copies, so
    // the second grab did not leave the first one checked out.
    EXPECT_EQ(1,
              GetTemporaryRenderTexturePool().GetCreatedCount() - int(GetTemporaryRenderTexturePool().GetFreeCount()))
        << "the earlier copy went back to the pool";
}

TEST_F(GrabPassTest, NamedPassesShareOneCopyPerFrameUntilReleased)
{
    GetRenderManager().SetCurrentCamera(m_Camera);
    GrabPass a("_Backdrop"), b("_Backdrop"), other("_Other");
    a.Apply();
    b.Apply();
    EXPECT_EQ(1, ScreenCopies()) << "the second pass reuses the first copy";
    other.Apply();
    EXPECT_EQ(2, ScreenCopies());
    EXPECT_NE(GlobalTexture("_Backdrop"), GlobalTexture("_Other"));

    ShaderKit::ReleaseGrabTextures();
    // Both named copies are free again, and releasing also forgets the names; that is why the next
    // use of _Backdrop has to copy.
    EXPECT_EQ(2u, GetTemporaryRenderTexturePool().GetFreeCount());
    a.Apply();
    EXPECT_EQ(3, ScreenCopies()) << "a new camera's rendering copies again";
}

TEST_F(GrabPassTest, TheCopyIsSampledInScreenSpaceThroughTheProjection)
{
    GetRenderManager().SetCurrentCamera(m_Camera);
    GrabPass grab;
    grab.Apply();
    ShaderKit::TexEnv* env = GetGlobalProperties().GetTexEnv(GrabPass::Property("_GrabTexture"));
    ASSERT_NE(nullptr, env);
    EXPECT_EQ(3, env->GetTexGen()) << "eye linear";
    // Both matrices are stored by columns, so the element at a row and column is at column x 4 +
    // row. The bias turns clip coordinates from -1..1 into texture coordinates from 0..1; with the
    // flip, a y of 1 becomes -0.5 + 0.5 = 0.
    const float* p = m_Camera->GetProjectionMatrix().m_Data;
    const float* m = env->GetMatrix();
    // Row 0 of B × P is 0.5 × (row 0 + row 3) of P; row 1 flips with the texture origin.
    for (int column = 0; column < 4; ++column)
    {
        EXPECT_NEAR(0.5f * (p[column * 4 + 0] + p[column * 4 + 3]), m[column * 4 + 0], 1e-6f);
        EXPECT_NEAR(-0.5f * p[column * 4 + 1] + 0.5f * p[column * 4 + 3], m[column * 4 + 1], 1e-6f);
    }
    EXPECT_EQ(1, GlobalTexture("_GrabTexture")->GetFilterMode()) << "bilinear";
}

TEST_F(GrabPassTest, ACopyTheEmptiedPoolDestroyedIsNotReused)
{
    GetRenderManager().SetCurrentCamera(m_Camera);
    GrabPass grab("_Backdrop");
    grab.Apply();
    // This destroys the texture while the name _Backdrop is still on record, so the next grab has
    // to notice that the texture is gone and not trust the name alone.
    GetTemporaryRenderTexturePool().ReleaseAll();
    grab.Apply();
    EXPECT_EQ(2, ScreenCopies()) << "the lost copy is made again instead of dangling";
    EXPECT_NE(nullptr, GlobalTexture("_Backdrop"));
}
} // namespace
