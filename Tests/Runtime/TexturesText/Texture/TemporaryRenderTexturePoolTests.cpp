/*
 * Exercises the pool that hands out temporary render textures, takes them back and reuses them
 * when a later request matches. A request passes through size resolution, where non-positive sizes
 * follow the camera callback installed by the fixture, then validation, then a search of the free
 * textures before a new one is made. Released textures age with each Cleanup call and are
 * destroyed once they pass the given limit. The tests use instance IDs to tell whether a texture
 * still exists, since a pointer to a destroyed one must not be used.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class TemporaryRenderTexturePoolTest : public TextureTest
{
  protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        // Only format 0 is enabled because the requests in these tests all ask for it.
        GetGraphicsCaps().hasRenderToTexture = 1;
        GetGraphicsCaps().supportsRenderTextureFormat[0] = 1;
        InitTemporaryRenderTexturePool();
        TexturesTextServices services;
        services.currentCameraPixelSize = [](int& width, int& height)
        {
            width = 1024;
            height = 768;
            return true;
        };
        SetTexturesTextServices(services);
    }

    // Fills in 24 bit depth, colour format 0 and one sample, so that calls differ just in size,
    // flags and the read/write mode.
    RenderTexture* Get(int width, int height, uint32_t flags = kTempBufferDiscardOnReuse, int readWrite = 0)
    {
        return GetTemporaryRenderTexturePool().GetTempBuffer(width, height, kDepthFormat24, 0, flags, readWrite, 1);
    }
};

TEST_F(TemporaryRenderTexturePoolTest, ScreenSizedRequestsFollowTheCurrentCamera)
{
    // A negative size divides the camera's: -2 gives 1024 / 2 = 512 and 768 / 2 = 384.
    RenderTexture* half = Get(-2, -2);
    ASSERT_NE(nullptr, half);
    EXPECT_EQ(512, half->GetWidth());
    EXPECT_EQ(384, half->GetHeight());
    EXPECT_STREQ("TempBuffer 1", half->GetName());
    EXPECT_EQ(4, half->GetHideFlags());
    // One zero is enough to make both sides follow the camera; the 100 is ignored.
    RenderTexture* full = Get(0, 100);
    ASSERT_NE(nullptr, full);
    EXPECT_EQ(1024, full->GetWidth());
    EXPECT_EQ(768, full->GetHeight());

    // Default services have no camera callback, so a screen-sized request has nothing to take its
    // size from and answers null.
    SetTexturesTextServices(TexturesTextServices());
    EXPECT_EQ(nullptr, Get(0, 0));
}

TEST_F(TemporaryRenderTexturePoolTest, ImpossibleRequestsAnswerNullQuietly)
{
    LogCapture log;
    TemporaryRenderTexturePool& pool = GetTemporaryRenderTexturePool();
    // Refused in turn: a screen-sized cube, a cube whose side is not a power of two, a cube that
    // is not square, and a sample count of 3.
    EXPECT_EQ(nullptr, pool.GetTempBuffer(0, 0, 0, 0, kTempBufferCube, 0, 1));
    EXPECT_EQ(nullptr, pool.GetTempBuffer(48, 48, 0, 0, kTempBufferCube, 0, 1));
    EXPECT_EQ(nullptr, pool.GetTempBuffer(64, 32, 0, 0, kTempBufferCube, 0, 1));
    EXPECT_EQ(nullptr, pool.GetTempBuffer(64, 64, 0, 0, 0, 0, 3));
    EXPECT_EQ(0u, log.Count());
    // Shows that the cube flag itself is accepted once the size is square and a power of two.
    RenderTexture* cube = pool.GetTempBuffer(64, 64, 0, 0, kTempBufferCube, 0, 1);
    ASSERT_NE(nullptr, cube);
    EXPECT_EQ(kTexDimensionCube, cube->GetDimension());
}

TEST_F(TemporaryRenderTexturePoolTest, ReleasedTexturesAreReusedThenExpireAfterFifteenFrames)
{
    TemporaryRenderTexturePool& pool = GetTemporaryRenderTexturePool();
    RenderTexture* first = Get(64, 64);
    // Activating makes sure the surfaces exist; switching back to null keeps the texture from
    // being the active target when it is released.
    ASSERT_TRUE(RenderTexture::SetActive(first));
    RenderTexture::SetActive(nullptr);
    pool.ReleaseTempBuffer(first);
    pool.Cleanup(15);
    m_Device.ClearCalls();
    EXPECT_EQ(first, Get(64, 64));
    // The default flag discards the old contents on reuse; this target has both colour and depth,
    // and two discards are expected.
    EXPECT_EQ(2u, CallsContaining("DiscardContents").size());
    EXPECT_EQ(1, pool.GetCreatedCount());

    const int id = first->GetInstanceID();
    pool.ReleaseTempBuffer(first);
    // Fifteen cleanups keep the texture and the sixteenth destroys it. The cleanup before the
    // reuse must not count: if age carried over, the texture would already be gone after this
    // loop.
    for (int frame = 0; frame < 15; ++frame)
        pool.Cleanup(15);
    EXPECT_NE(nullptr, Object::IDToPointer(id));
    pool.Cleanup(15);
    EXPECT_EQ(nullptr, Object::IDToPointer(id));
    EXPECT_EQ(0u, pool.GetFreeCount());
}

TEST_F(TemporaryRenderTexturePoolTest, RequestsDifferingInDepthOptionOrSRGBNeverShare)
{
    TemporaryRenderTexturePool& pool = GetTemporaryRenderTexturePool();
    RenderTexture* plain = Get(32, 32);
    pool.ReleaseTempBuffer(plain);
    RenderTexture* option = Get(32, 32, kTempBufferDepthSurfaceOption);
    EXPECT_NE(plain, option);
    EXPECT_TRUE(option->GetDepthSurfaceOption());
    // The released texture is still free after the mismatched request, so a matching one gets it
    // back.
    EXPECT_EQ(plain, Get(32, 32));

    // The query stays installed for both requests, so that read/write modes 1 and 2 are resolved
    // under the same colour space.
    SetActiveColorSpaceQuery([] { return 1; });
    RenderTexture* linear = Get(32, 32, 0, 1);
    // Released before the next request, so a search that ignored the sRGB setting would return
    // this very texture.
    pool.ReleaseTempBuffer(linear);
    RenderTexture* sRGB = Get(32, 32, 0, 2);
    SetActiveColorSpaceQuery(nullptr);
    EXPECT_NE(linear, sRGB);
    EXPECT_TRUE(sRGB->GetSRGBReadWrite());
    EXPECT_FALSE(linear->GetSRGBReadWrite());
}

TEST_F(TemporaryRenderTexturePoolTest, ReleasingTwiceOrAForeignTextureIsRefused)
{
    TemporaryRenderTexturePool& pool = GetTemporaryRenderTexturePool();
    RenderTexture* rt = Get(16, 16);
    pool.ReleaseTempBuffer(rt);
    LogCapture log;
    pool.ReleaseTempBuffer(rt);
    pool.ReleaseTempBuffer(nullptr);
    EXPECT_EQ(1u, log.CountContaining("Attempting to release RenderTexture that were not gotten as a temp buffer"));
    // The refused second release must not add another free entry, or one texture could be handed
    // to two users. The null release is silent, which leaves the message count at 1.
    EXPECT_EQ(1u, pool.GetFreeCount());
}

TEST_F(TemporaryRenderTexturePoolTest, ReleaseAllDestroysFreeAndUsedTextures)
{
    TemporaryRenderTexturePool& pool = GetTemporaryRenderTexturePool();
    // IDs are taken before ReleaseAll, since both pointers dangle afterwards, including the one
    // for a texture that was never released.
    const int used = Get(16, 16)->GetInstanceID();
    RenderTexture* freed = Get(8, 8);
    const int freeID = freed->GetInstanceID();
    pool.ReleaseTempBuffer(freed);
    pool.ReleaseAll();
    EXPECT_EQ(nullptr, Object::IDToPointer(used));
    EXPECT_EQ(nullptr, Object::IDToPointer(freeID));
}
} // namespace
