#include <GLES3/gl3.h>

#include "Runtime/GfxDevices/GLES/UnseenPictureGLES.h"
#include "Runtime/GfxDevices/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"

namespace
{
const uint8_t kRed[4] = {255, 0, 0, 255};
const uint8_t kGreen[4] = {0, 255, 0, 255};
const uint32_t kRedPixel = 0xFF0000FFu, kGreenPixel = 0xFF00FF00u;
} // namespace

// Frames whose picture nobody sees: the back buffer's pixels are left out, everything else is drawn.
class GLES30UnseenPicture : public GLES30Device
{
  protected:
    void TearDown() override
    {
        if (!IsSkipped())
        {
            BindBack();
            for (RenderSurfaceHandle& texture : textures)
                device->DestroyRenderSurface(texture);
        }
        GLES30Device::TearDown();
    }

    // One frame: the back buffer cleared blue with a red quad over it, between which one render texture
    // is cleared green and another has a green quad drawn into it, and a last red quad.
    void DrawFrame()
    {
        for (int i = 0; i < 2; ++i)
            if (textures[i] == nullptr)
                textures[i] = device->CreateRenderColorSurface(kTextures[i], kSize, kSize, 1, 0, 2, 0, 0);
        device->BeginFrame();
        BindBack();
        // Untextured passes: making a render texture bound it on unit 0.
        device->SetTextureCombinersThreadable(nullptr, nullptr, nullptr);
        ClearTo(0, 0, 1);
        Draw(*Quad(0, kRed));
        Bind(textures[0]);
        ClearTo(0, 1, 0);
        BindBack();
        Draw(*Quad(0, kRed));
        Bind(textures[1]);
        Draw(*Quad(0, kGreen));
        BindBack();
        Draw(*Quad(0, kRed));
        device->EndFrame();
    }
    void Bind(RenderSurfaceHandle texture)
    {
        device->SetRenderTargets(1, &texture, nullptr, 0, -1);
        device->SetViewport(0, 0, kSize, kSize);
    }
    void BindBack()
    {
        RenderSurfaceHandle back = device->GetBackBufferColorSurface();
        device->SetRenderTargets(1, &back, device->GetBackBufferDepthSurface(), 0, -1);
        device->SetViewport(0, 0, kSize, kSize);
    }
    uint32_t TexturePixel(int i) const
    {
        return ReadTexturePixels(GLuint(GetGLTextureNameMap().Find(kTextures[i])), 0, kSize, kSize)[5 * kSize + 5];
    }
    // Both render textures cleared white, so a frame that left either out would show.
    void WhitenTextures()
    {
        for (RenderSurfaceHandle texture : textures)
        {
            Bind(texture);
            ClearTo(1, 1, 1);
        }
        BindBack();
    }

    const TextureID kTextures[2] = {121, 122};
    RenderSurfaceHandle textures[2] = {};
};

TEST_F(GLES30UnseenPicture, AnUnseenFrameLeavesOutOnlyTheBackBufferAndTheNextSeenOneIsWhole)
{
    DrawFrame();
    ASSERT_EQ(kRedPixel, target->Pixel(5, 5));
    const std::vector<uint32_t> seen = ReadAll();

    WhitenTextures();
    ClearTo(1, 1, 0); // what the back buffer held before: kept, as no pixel of it is drawn
    const uint32_t before = target->Pixel(5, 5);
    device->SetFramePictureUnseen(true);
    DrawFrame();
    EXPECT_NE(kRedPixel, target->Pixel(5, 5)) << "the unseen frame's quad was drawn";
    EXPECT_EQ(before, target->Pixel(5, 5));
    EXPECT_EQ(kGreenPixel, TexturePixel(0)) << "a render texture is cleared in an unseen frame too";
    EXPECT_EQ(kGreenPixel, TexturePixel(1)) << "a render texture is drawn in an unseen frame too";
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_RASTERIZER_DISCARD)) << "the discard outlived the frame";

    device->SetFramePictureUnseen(false);
    DrawFrame();
    EXPECT_EQ(seen, ReadAll()) << "a seen frame after unseen ones is the picture it always was";
}

// A read of the back buffer in an unseen frame cannot be answered truly: it is said, and every later
// frame is drawn whole.
TEST_F(GLES30UnseenPicture, AReadOfAnUnseenPictureIsReportedAndEveryLaterFrameIsDrawn)
{
    const struct
    {
        const char* name;
        void (*read)(GfxDeviceGLES20& device, RenderSurfaceHandle into);
    } reads[] = {
        {"A grab of the screen", [](GfxDeviceGLES20& device, RenderSurfaceHandle into)
         { device.GrabIntoRenderTexture(nullptr, into, 0, 0, 8, 8); }},
        {"A read-back of the screen",
         [](GfxDeviceGLES20& device, RenderSurfaceHandle)
         {
             Image image(8, 8, kTexFormatRGBA32);
             device.ReadbackImage(image, 0, 0, 8, 8, 0, 0);
         }},
        {"A screenshot",
         [](GfxDeviceGLES20& device, RenderSurfaceHandle)
         {
             std::vector<uint8_t> rgba(8 * 8 * 4);
             device.CaptureScreenshot(0, 0, 8, 8, rgba.data());
         }},
    };
    for (const auto& read : reads)
    {
        SCOPED_TRACE(read.name);
        for (RenderSurfaceHandle& texture : textures)
            device->DestroyRenderSurface(texture);
        SwitchTo(CreateGLES30Device);
        DrawFrame();
        ClearTo(1, 1, 0);
        device->SetFramePictureUnseen(true);
        DrawFrame();
        ASSERT_NE(kRedPixel, target->Pixel(5, 5));
        {
            LogCapture log;
            BindBack();
            read.read(*device, textures[0]);
            EXPECT_TRUE(log.Contains(std::string(read.name) + " read the picture of a frame that was not drawn"))
                << log.All();
        }
        DrawFrame();
        EXPECT_EQ(kRedPixel, target->Pixel(5, 5)) << "the frame after the read was left out";
    }
}

// The OpenGL ES 2.0 device has no discard: told a frame is unseen, it draws it whole.
TEST_F(GLES30UnseenPicture, TheGLES20DeviceDrawsUnseenFrames)
{
    SwitchTo(CreateGLES20Device);
    device->SetFramePictureUnseen(true);
    device->BeginFrame();
    ClearTo(0, 0, 1);
    Draw(*Quad(0, kRed));
    device->EndFrame();
    EXPECT_EQ(kRedPixel, target->Pixel(5, 5));
}
