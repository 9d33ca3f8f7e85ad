/*
 * Checks the render texture life cycle against a recording device: settings are chosen, Create or
 * SetActive turns them into surfaces, and Release gives them back. The fixture first fills in the
 * graphics caps, since they decide whether a request is accepted, shrunk or refused; single tests
 * then tighten one cap. Results are read from the texture's getters, from the device's recorded
 * calls and frame statistics, and from captured log messages. The active target is shared static
 * state, so several tests switch back to the back buffer or check that it became active. A short
 * second fixture covers the blit texture that has no pixel data.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Foundation/Memory/MemoryLabels.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/TexturesText/Texture/LowerResBlitTexture.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class RenderTextureTest : public TextureTest
{
  protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        // The caps are opened wide here so that a refusal in a test comes from the request itself
        // or from a cap which that test lowers.
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = 1;
        caps.hasRenderToCubemap = 1;
        caps.maxRenderTextureSize = 1024;
        caps.npotRT = kNPOTFull;
        for (int format = 0; format < kRTFormatCount; ++format)
            caps.supportsRenderTextureFormat[format] = 1;
    }

    // Sets the size before waking the object and does not call Create, so tests can still change
    // format, depth or antialiasing without hitting the checks for created textures.
    RenderTexture* MakeRT(int width, int height)
    {
        RenderTexture* rt = Make<RenderTexture>();
        rt->SetWidth(width);
        rt->SetHeight(height);
        rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return rt;
    }
};

// Pins the values a new texture has before any setter or awake call.
TEST_F(RenderTextureTest, DefaultsAreA256SquareColourTargetWithDepthThatIsNotCreated)
{
    RenderTexture* rt = Make<RenderTexture>();
    EXPECT_EQ(256, rt->GetWidth());
    EXPECT_EQ(256, rt->GetHeight());
    EXPECT_EQ(0, rt->GetColorFormat());
    EXPECT_EQ(kDepthFormat24, rt->GetDepthFormat());
    EXPECT_EQ(1, rt->GetAntiAliasing());
    EXPECT_FALSE(rt->GetMipMap());
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_EQ(ClassID::kRenderTexture, rt->GetClassID());
}

TEST_F(RenderTextureTest, CreateMakesColourAndDepthSurfacesAndAccountsTheirMemory)
{
    RenderTexture* rt = MakeRT(64, 32);
    ASSERT_TRUE(rt->Create());
    ASSERT_NE(nullptr, rt->GetColorSurfaceHandle());
    // Without multisampling the colour surface itself carries the texture ID, so no resolve
    // surface is needed.
    EXPECT_EQ(rt->GetTextureID(), rt->GetColorSurfaceHandle()->textureID);
    EXPECT_EQ(nullptr, rt->GetResolveSurfaceHandle());
    // 4 colour bytes + 4 depth bytes per pixel.
    EXPECT_EQ(64 * 32 * 8, rt->GetMemorySize());
    // The device statistic must rise by the same 16,384 bytes that the texture reports, and fall
    // back to 0 on release.
    EXPECT_EQ(64 * 32 * 8, m_Device.GetFrameStats().renderTextureBytes);
    EXPECT_FLOAT_EQ(1.0f / 64, rt->GetTexelSizeX());
    rt->Release();
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_EQ(0, m_Device.GetFrameStats().renderTextureBytes);
}

TEST_F(RenderTextureTest, CreateRefusesBadRequestsWithOneMessage)
{
    struct Case
    {
        int width, height, dimension;
        const char* message;
    } cases[] = {
        {0, 10, kTexDimension2D, "RenderTexture.Create failed: width & height must be larger than 0"},
        {300, 300, kTexDimensionCube,
         "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        {1500, 8, kTexDimension2D, "RenderTexture.Create failed: requested size is too large."},
    };
    // The second case is square, so only the power-of-two rule can reject it. The third exceeds
    // the cap of 1024 and is not a power of two, so it is refused instead of being halved.
    for (const Case& c : cases)
    {
        RenderTexture* rt = Make<RenderTexture>();
        rt->SetWidth(c.width);
        rt->SetHeight(c.height);
        rt->SetDimension(c.dimension);
        // A new capture for each case makes the count of 1 apply to that case alone.
        LogCapture log;
        EXPECT_FALSE(rt->Create()) << c.message;
        EXPECT_EQ(1u, log.Count()) << log.All();
        EXPECT_TRUE(log.Contains(c.message)) << log.All();
        EXPECT_FALSE(rt->IsCreated());
    }
}

TEST_F(RenderTextureTest, OversizedPowerOfTwoRequestsAreHalvedUntilAccepted)
{
    // Each side is halved on its own until it fits: 4096 takes ten halvings to reach 4, while 16
    // takes two. The texture's own width and height change to the accepted size.
    GetGraphicsCaps().maxRenderTextureSize = 4;
    RenderTexture* rt = MakeRT(4096, 16);
    ASSERT_TRUE(rt->Create());
    EXPECT_EQ(4, rt->GetWidth());
    EXPECT_EQ(4, rt->GetHeight());
}

TEST_F(RenderTextureTest, ASampleableDepthTargetWithoutDepthBufferGetsSixteenBits)
{
    RenderTexture* rt = MakeRT(16, 16);
    rt->SetColorFormat(kRTFormatDepthTexture);
    // Depth is the very thing a depth texture is sampled for, so Create replaces the missing depth
    // buffer with a 16 bit one and logs the change.
    rt->SetDepthFormat(kDepthFormatNone);
    LogCapture log;
    ASSERT_TRUE(rt->Create());
    EXPECT_TRUE(log.Contains("Changing to a 16 bit depth buffer."));
    EXPECT_EQ(kDepthFormat16, rt->GetDepthFormat());
    EXPECT_EQ(rt->GetTextureID(), rt->GetDepthSurfaceHandle()->textureID);
    // The colour surface handle still exists, but its texture ID is 0 because the ID belongs to
    // the depth surface.
    EXPECT_EQ(0, rt->GetColorSurfaceHandle()->textureID);
}

TEST_F(RenderTextureTest, MultisampledColourResolvesIntoItsOwnSurface)
{
    GetGraphicsCaps().hasMultiSampleAutoResolve = 1;
    RenderTexture* rt = MakeRT(32, 32);
    rt->SetAntiAliasing(4);
    ASSERT_TRUE(rt->Create());
    EXPECT_EQ(4, rt->GetColorSurfaceHandle()->samples);
    ASSERT_NE(nullptr, rt->GetResolveSurfaceHandle());
    // Sampling reads the resolved image, so the texture ID sits on the resolve surface and not on
    // the 4-sample colour surface.
    EXPECT_EQ(rt->GetTextureID(), rt->GetResolveSurfaceHandle()->textureID);
    // A multisampled colour surface without a texture id renders only.
    EXPECT_EQ(0u, rt->GetColorSurfaceHandle()->createFlags & 0x40u);

    // Leaving the multisampled target resolves it.
    RenderTexture::SetActive(rt);
    // Cleared after activation, so the single resolve counted below can only come from leaving the
    // target.
    m_Device.ClearCalls();
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(1u, CallsContaining("ResolveColorSurface").size());
}

TEST_F(RenderTextureTest, SettersOfACreatedTextureLogAndKeepTheirValue)
{
    RenderTexture* rt = MakeRT(32, 32);
    ASSERT_TRUE(rt->Create());
    {
        LogCapture log;
        rt->SetWidth(64);
        EXPECT_TRUE(log.Contains("Resizing of render texture that is loaded not supported!"));
        EXPECT_EQ(32, rt->GetWidth());
        // 4 differs from the current format 0, so this is a real change and is refused; the getter
        // must still answer 0.
        rt->SetColorFormat(4);
        EXPECT_TRUE(log.Contains("Changing format of render texture that is loaded not supported!"));
        EXPECT_EQ(0, rt->GetColorFormat());
    }
    {
        // The value check comes before the created check; an unchanged value says nothing.
        LogCapture log;
        rt->SetAntiAliasing(3);
        EXPECT_TRUE(log.Contains("Invalid antiAliasing value (must be 1, 2, 4 or 8)"));
        // 1 is already the current value, so the setter stays silent although the texture is
        // created. The count of 1 below is the message from the rejected 3.
        rt->SetAntiAliasing(1);
        EXPECT_EQ(1u, log.Count());
    }
    // Release lifts the restriction: the same SetWidth(64) that was refused above now takes effect
    // without a message.
    rt->Release();
    LogCapture log;
    rt->SetWidth(64);
    EXPECT_EQ(0u, log.Count());
    EXPECT_EQ(64, rt->GetWidth());
}

TEST_F(RenderTextureTest, SetActiveCreatesTheTextureAndSetsItsViewport)
{
    RenderTexture* rt = MakeRT(128, 64);
    // The texture has not been created yet, so a true result covers both building the surfaces and
    // the switch, and the viewport follows the texture's 128 x 64.
    EXPECT_TRUE(RenderTexture::SetActive(rt));
    EXPECT_TRUE(rt->IsCreated());
    EXPECT_EQ(rt, RenderTexture::GetActive());
    int viewport[4];
    m_Device.GetViewport(viewport);
    EXPECT_EQ(128, viewport[2]);
    EXPECT_EQ(64, viewport[3]);
    EXPECT_FALSE(m_Device.GetInvertProjectionMatrix());
    // The same target again changes nothing.
    EXPECT_FALSE(RenderTexture::SetActive(rt));
}

TEST_F(RenderTextureTest, TheBackBufferGetsTheWindowViewportAndNeverInverts)
{
    // The back buffer has no texture to take a size from, so its viewport comes from this
    // callback. The rectangle must reach the device unchanged, offset included.
    TexturesTextServices services;
    services.currentWindowViewport = [](int rect[4])
    {
        rect[0] = 5;
        rect[1] = 6;
        rect[2] = 300;
        rect[3] = 200;
    };
    SetTexturesTextServices(services);
    RenderTexture* rt = MakeRT(16, 16);
    // Setting the target that is already active reports no change, so a render texture goes first
    // to make the return to the back buffer a real switch.
    RenderTexture::SetActive(rt);
    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
    int viewport[4];
    m_Device.GetViewport(viewport);
    EXPECT_EQ(5, viewport[0]);
    EXPECT_EQ(6, viewport[1]);
    EXPECT_EQ(300, viewport[2]);
    EXPECT_EQ(200, viewport[3]);
    EXPECT_FALSE(m_Device.GetInvertProjectionMatrix());
}

TEST_F(RenderTextureTest, ReleasingTheActiveTextureSaysSoAndClearsIt)
{
    RenderTexture* rt = MakeRT(16, 16);
    RenderTexture::SetActive(rt);
    LogCapture log;
    // Releasing the current target is allowed but logged, and the active pointer must become null
    // so that it does not keep naming a texture without surfaces.
    rt->Release();
    EXPECT_TRUE(log.Contains("Releasing render texture that is set to be RenderTexture.active!"));
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
}

TEST_F(RenderTextureTest, SwitchingRenderTexturesOffReleasesThemAndFallsBackToTheBackBuffer)
{
    RenderTexture* rt = MakeRT(16, 16);
    ASSERT_TRUE(RenderTexture::SetActive(rt));
    // Switching off acts at once on textures that already exist, including the active one.
    RenderTexture::SetEnabled(false);
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
    LogCapture log;
    // While switched off, Create fails without a message, unlike the bad requests above that log
    // one each.
    EXPECT_FALSE(rt->Create());
    EXPECT_EQ(0u, log.Count());
    // A texture that cannot be created is not activated, so the back buffer stays the target.
    RenderTexture::SetActive(rt);
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
}

TEST_F(RenderTextureTest, GrabbingCreatesTheTextureAndClipsTheRegion)
{
    RenderTexture* rt = MakeRT(32, 16);
    m_Device.ClearCalls();
    // Clipping turns x = -4 into 0 and limits 100 x 100 to the texture's 32 x 16. The y offset of
    // 2 is kept and does not shorten the height.
    rt->GrabPixels(-4, 2, 100, 100);
    EXPECT_TRUE(rt->IsCreated());
    const std::vector<std::string> grabs = CallsContaining("GrabIntoRenderTexture");
    ASSERT_EQ(1u, grabs.size());
    EXPECT_NE(std::string::npos, grabs[0].find(", 0, 2, 32, 16)")) << grabs[0];
}

TEST_F(RenderTextureTest, OnlyUpsideDownTargetsSignTheirTexelHeight)
{
    RenderTexture* rt = MakeRT(64, 32);
    rt->CorrectVerticalTexelSize(false);
    EXPECT_FLOAT_EQ(1.0f / 32, rt->GetTexelSizeY()) << "OpenGL ES targets keep texture orientation";

    // A second device with another renderer type replaces the fixture's, because the sign depends
    // on which renderer is current.
    RecordingGfxDevice metal(kGfxRendererMetal);
    SetGfxDevice(&metal);
    rt->CorrectVerticalTexelSize(false);
    EXPECT_FLOAT_EQ(-1.0f / 32, rt->GetTexelSizeY());
    // Passing true restores the positive height even on this renderer, and the horizontal texel
    // size is left alone.
    rt->CorrectVerticalTexelSize(true);
    EXPECT_FLOAT_EQ(1.0f / 32, rt->GetTexelSizeY());
    EXPECT_FLOAT_EQ(1.0f / 64, rt->GetTexelSizeX());
    // The fixture's device must be put back before the local one is destroyed at the end of the
    // scope.
    SetGfxDevice(&m_Device);
}

TEST_F(RenderTextureTest, MemorySizeOfHugeTargetsDoesNotWrap)
{
    // Never created, so the size follows from the settings alone and the 1024 cap does not matter.
    RenderTexture* rt = MakeRT(16384, 16384);
    rt->SetColorFormat(11); // 16 bytes per pixel
    rt->SetAntiAliasing(8);
    // The cast on the first factor keeps the whole product in 64 bits: 268,435,456 texels * 20
    // bytes * 8 samples = 42,949,672,960 bytes. That is exactly ten times 2^32, so plain
    // truncation to 32 bits would report 0.
    const int64_t expected = int64_t(16384) * 16384 * (16 + 4) * 8;
    EXPECT_EQ(expected, rt->GetMemorySize64());
    // The 32-bit getter saturates instead of wrapping.
    EXPECT_EQ(INT32_MAX, rt->GetMemorySize());
}
} // namespace

namespace
{
// Needs no render target caps, so the base fixture is used as it is.
class LowerResBlitTextureTest : public TextureTest
{
};

TEST_F(LowerResBlitTextureTest, StandsForADeviceSurfaceWithoutDataOfItsOwn)
{
    LowerResBlitTexture* blit = LowerResBlitTexture::Create(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemTexture);
    ASSERT_NE(nullptr, blit);
    // Create also registers the object, so it can be found by its instance ID.
    EXPECT_EQ(blit, Object::IDToPointer(blit->GetInstanceID()));
    EXPECT_EQ(ClassID::kTexture, blit->GetClassID());
    blit->SetSize(320, 240);
    EXPECT_EQ(320, blit->GetDataWidth());
    EXPECT_EQ(240, blit->GetDataHeight());
    m_Device.ClearCalls();
    blit->ApplySettings();
    // With no uploaded texture behind it, applying the settings must not reach the device.
    EXPECT_TRUE(m_Device.Calls().empty());
    EXPECT_FALSE(blit->HasMipMap());
}
} // namespace
