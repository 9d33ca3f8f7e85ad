// A camera with image filters on the OpenGL ES 2.0 device: the scene is drawn into the chain's
// intermediate texture, each filter reads what the one before left (read back inside the filter)
// and the screen shows what the last filter wrote.
#include "Runtime/CameraRendering/CameraTextureServices.h"
#include "Runtime/CameraRendering/ImageFilters/ImageFilters.h"
#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"
#include "Tests/Runtime/MeshRendering/Renderers/ForwardFrameGLESFixture.h"

namespace
{
struct FilterSeen
{
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
    uint32_t centre = 0;
    uint32_t corner = 0;
};
std::vector<FilterSeen> s_Seen;
// What each filter clears its destination to, in call order.
std::vector<ColorRGBAf> s_Output;

// What the render texture holds, once the device has carried out the draws and clears it keeps
// pending.
std::vector<uint32_t> ReadTexture(RenderTexture& texture)
{
    static_cast<GfxDeviceGLES20&>(GetGfxDevice()).FlushPendingState();
    const GLuint name = GLuint(GetGLTextureNameMap().Find(texture.GetTextureID()));
    return ReadTexturePixels(name, 0, texture.GetWidth(), texture.GetHeight());
}

void ReadAndFill(Norvo::Component&, RenderTexture* source, RenderTexture* destination)
{
    FilterSeen seen;
    seen.source = source;
    seen.destination = destination;
    if (source)
    {
        const std::vector<uint32_t> pixels = ReadTexture(*source);
        seen.centre = pixels[size_t(source->GetHeight() / 2 * source->GetWidth() + source->GetWidth() / 2)];
        seen.corner = pixels[size_t(source->GetWidth() + 1)];
    }
    const ColorRGBAf color = s_Output[s_Seen.size() % s_Output.size()];
    s_Seen.push_back(seen);
    RenderTexture::SetActive(destination);
    const float c[4] = {color.r, color.g, color.b, color.a};
    GetGfxDevice().Clear(kGfxClearColor, c, 1.0f, 0);
}

class ImageFilterFrameGLES : public ForwardFrameGLES
{
  protected:
    void SetUp() override
    {
        ForwardFrameGLES::SetUp();
        if (IsSkipped())
            return;
        if (GetGraphicsCaps().npotRT == kNPOTNone || !RenderTexture::IsEnabled())
            GTEST_SKIP() << "the driver renders into no non-power-of-two textures";
        InitTemporaryRenderTexturePool();
        InstallCameraTextureServices(); // temporaries of the current camera's size
        // Transforms of objects of their own stand for the script behaviours.
        for (int i = 0; i < 2; ++i)
            behaviours.push_back(Norvo::CreateGameObjectUnchecked("Filter", "Transform", nullptr)->GetTransform());
        s_Seen.clear();
        s_Output.clear();
        settings->SetAmbientLight(ColorRGBAf(1, 1, 1, 1));
        LitQuad(ColorRGBAf(0, 0.5f, 0, 1), 5);
    }
    void TearDown() override
    {
        if (!IsSkipped())
        {
            RenderTexture::SetActive(nullptr);
            GetTemporaryRenderTexturePool().ReleaseAll();
            ReleaseTemporaryRenderTexturePool();
        }
        ForwardFrameGLES::TearDown();
    }
    void AddFilter(Norvo::Component* behaviour, bool afterOpaque)
    {
        camera->ImageFilterAddHook(ImageFilter{behaviour, &ReadAndFill, false, afterOpaque});
    }
    const ImageFilters& Chain() { return *camera->GetRenderLoop().imageFilters; }

    std::vector<Norvo::Component*> behaviours;
};
} // namespace

TEST_F(ImageFilterFrameGLES, AFinalFilterReadsTheSceneAndWritesTheScreen)
{
    AddFilter(behaviours[0], false);
    s_Output = {ColorRGBAf(1, 0, 0, 1)};
    EXPECT_TRUE(camera->NeedsIntermediateTarget());
    EXPECT_FALSE(camera->RendersDirectlyToTargetBuffers(true));
    RenderFrame();
    ASSERT_EQ(1u, s_Seen.size());
    ASSERT_NE(nullptr, s_Seen[0].source);
    EXPECT_EQ(nullptr, s_Seen[0].destination);
    EXPECT_EQ(kSize, s_Seen[0].source->GetWidth());
    // The scene went into the chain's texture, not the screen.
    ExpectColor(s_Seen[0].centre, 0, Byte(0.5f), 0, 3);
    ExpectColor(s_Seen[0].corner, 0, 0, 255, 3);
    ExpectColor(target->Pixel(8, 8), 255, 0, 0, 3);
    ExpectColor(target->Pixel(1, 1), 255, 0, 0, 3);
    // The chain's textures are handed back with the render.
    EXPECT_EQ(nullptr, Chain().GetFirstTarget());
}

TEST_F(ImageFilterFrameGLES, AnOpaqueStageFilterHandsItsImageToTheFinalFilter)
{
    AddFilter(behaviours[1], false);
    AddFilter(behaviours[0], true);
    s_Output = {ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 1, 0, 1)};
    RenderFrame();
    ASSERT_EQ(2u, s_Seen.size());
    // After the opaque queue: the opaque scene in, a chain texture (not the screen) out.
    ExpectColor(s_Seen[0].centre, 0, Byte(0.5f), 0, 3);
    ASSERT_NE(nullptr, s_Seen[0].destination);
    EXPECT_NE(s_Seen[0].source, s_Seen[0].destination);
    // The final filter reads what the first one wrote.
    EXPECT_EQ(s_Seen[0].destination, s_Seen[1].source);
    ExpectColor(s_Seen[1].centre, 255, 0, 0, 3);
    EXPECT_EQ(nullptr, s_Seen[1].destination);
    ExpectColor(target->Pixel(8, 8), 0, 255, 0, 3);
}

TEST_F(ImageFilterFrameGLES, ARemovedFilterLeavesTheSceneOnTheScreen)
{
    AddFilter(behaviours[0], false);
    camera->ImageFilterRemoveHook(ImageFilter{behaviours[0], &ReadAndFill, false, false});
    EXPECT_FALSE(camera->NeedsIntermediateTarget());
    RenderFrame();
    EXPECT_TRUE(s_Seen.empty());
    ExpectColor(target->Pixel(8, 8), 0, Byte(0.5f), 0, 3);
    ExpectColor(target->Pixel(1, 1), 0, 0, 255, 3);
}
