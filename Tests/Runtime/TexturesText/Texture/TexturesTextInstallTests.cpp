/*
 * Checks that installing the texture services fills the tables through which the player and the
 * graphics device reach this code. The tests call the table entries rather than the functions
 * behind them, then look at the pool, the render textures, the builtin textures or the lightmap
 * settings for the effect. Installation happens in the fixture's SetUp, on top of the host and
 * device that the base fixture starts, and the tables are emptied before that base is torn down.
 */
#include "Runtime/TexturesText/Texture/TexturesTextInstall.h"

#include <gtest/gtest.h>

#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class TexturesTextInstallTest : public TextureTest
{
  protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        // These capabilities are set after the base SetUp, which resets them. They let the tests
        // below create render textures of format 0.
        GetGraphicsCaps().hasRenderToTexture = 1;
        GetGraphicsCaps().supportsRenderTextureFormat[0] = 1;
        InstallTexturesTextServices();
    }
    void TearDown() override
    {
        // The tables go first, so no installed service remains reachable while the base fixture
        // takes down the device and the host.
        ClearPlayerServiceTables();
        TextureTest::TearDown();
    }
    const RenderingServices& Rendering() const { return GetRenderingServices(); }
};

TEST_F(TexturesTextInstallTest, ThePlayerDrivesThePoolFromStartUpToShutdown)
{
    Rendering().renderTexturePoolGarbageCollect(15); // before start-up: nothing to age
    Rendering().releaseRenderTexturePoolTextures();
    Rendering().createRenderTexturePool();
    ASSERT_TRUE(HasTemporaryRenderTexturePool());

    RenderTexture* rt = GetTemporaryRenderTexturePool().GetTempBuffer(64, 64, kDepthFormat24, 0, 0, 0, 1);
    ASSERT_NE(rt, nullptr);
    // The instance id is kept because the object may be deleted later. Looking up the id shows
    // whether it still exists without touching a dangling pointer.
    const int id = rt->GetInstanceID();
    GetTemporaryRenderTexturePool().ReleaseTempBuffer(rt);
    // Each collection ages the released texture by one frame. With a limit of 15 it survives
    // fifteen calls and goes on the sixteenth, so the limit itself is still allowed.
    for (int frame = 0; frame < 15; ++frame)
        Rendering().renderTexturePoolGarbageCollect(15);
    EXPECT_NE(Object::IDToPointer(id), nullptr) << "fifteen frames old is not too old";
    Rendering().renderTexturePoolGarbageCollect(15);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);

    // This texture is never handed back with ReleaseTempBuffer, so it is still in use when the
    // pool is emptied. Callers must drop their pointers before that service runs.
    rt = GetTemporaryRenderTexturePool().GetTempBuffer(64, 64, kDepthFormat24, 0, 0, 0, 1);
    const int inUse = rt->GetInstanceID();
    Rendering().releaseRenderTexturePoolTextures();
    EXPECT_EQ(Object::IDToPointer(inUse), nullptr) << "textures in use die too";

    Rendering().destroyRenderTexturePool();
    EXPECT_FALSE(HasTemporaryRenderTexturePool());
    Rendering().renderTexturePoolGarbageCollect(0); // after shutdown: ignored
}

TEST_F(TexturesTextInstallTest, ADeviceReleasesRenderTexturesOnlyAfterReturningToTheBackBuffer)
{
    RenderTexture* active = Make<RenderTexture>();
    RenderTexture* other = Make<RenderTexture>();
    for (RenderTexture* rt : {active, other})
    {
        rt->SetWidth(16);
        rt->SetHeight(16);
        // Make only applies defaults, so the size is set and the object awakened by hand before
        // Create.
        rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        ASSERT_TRUE(rt->Create());
    }
    ASSERT_TRUE(RenderTexture::SetActive(active));
    LogCapture log;
    // The release has to switch away from the active texture first. The missing warning shows that
    // order was kept, and the null active texture shows the switch took place.
    GetGfxDeviceServices().releaseAllRenderTextures();
    EXPECT_FALSE(log.Contains("Releasing render texture that is set to be RenderTexture.active!"));
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
    EXPECT_FALSE(active->IsCreated());
    EXPECT_FALSE(other->IsCreated());
}

TEST_F(TexturesTextInstallTest, GraphicsStartUpMakesTheBuiltinTexturesOnce)
{
    Rendering().initializeClassesGraphics();
    Texture2D* white = BuiltinTextures::GetWhiteTexture();
    ASSERT_NE(white, nullptr);
    // A second start-up must return the same white texture, so pointers taken after the first one
    // stay valid.
    Rendering().initializeClassesGraphics();
    EXPECT_EQ(BuiltinTextures::GetWhiteTexture(), white);
}

TEST_F(TexturesTextInstallTest, AnAdditiveLoadReachesTheLightmapSettings)
{
    LightmapSettings* current = Make<LightmapSettings>();
    LightmapSettings* loaded = Make<LightmapSettings>();
    loaded->SetLightmaps(std::vector<LightmapData>(3));
    ASSERT_TRUE(loaded->SetLightmapsMode(kLightmapsModeDirectional));
    EXPECT_EQ(Rendering().lightmapCount(loaded), 3);
    EXPECT_EQ(Rendering().lightmapsMode(loaded), kLightmapsModeDirectional);
    // The three loaded entries are appended to settings that were given none, which makes 3. A
    // null settings pointer counts as 0 lightmaps.
    Rendering().appendLightmaps(current, loaded);
    EXPECT_EQ(Rendering().lightmapCount(current), 3);
    EXPECT_EQ(Rendering().lightmapCount(nullptr), 0);
}
} // namespace
