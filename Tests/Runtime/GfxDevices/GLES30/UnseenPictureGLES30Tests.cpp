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
            RenderSurfaceHandle back = device->GetBackBufferColorSurface();
            device->SetRenderTargets(1, &back, device->GetBackBufferDepthSurface(), 0, -1);
            device->DestroyRenderSurface(texture);
        }
        GLES30Device::TearDown();
    }

    // One frame: green into a render texture, then the back buffer cleared blue and a red quad over it.
    void DrawFrame()
    {
        if (texture == nullptr)
            texture = device->CreateRenderColorSurface(kTexture, kSize, kSize, 1, 0, 2, 0, 0);
        device->BeginFrame();
        device->SetRenderTargets(1, &texture, nullptr, 0, -1);
        device->SetViewport(0, 0, kSize, kSize);
        device->SetTextureCombinersThreadable(nullptr, nullptr, nullptr);
        ClearTo(0, 0, 0);
        Draw(*Quad(0, kGreen));
        RenderSurfaceHandle back = device->GetBackBufferColorSurface();
        device->SetRenderTargets(1, &back, device->GetBackBufferDepthSurface(), 0, -1);
        device->SetViewport(0, 0, kSize, kSize);
        ClearTo(0, 0, 1);
        Draw(*Quad(0, kRed));
        device->EndFrame();
    }
    uint32_t TexturePixel() const
    {
        return ReadTexturePixels(GLuint(GetGLTextureNameMap().Find(kTexture)), 0, kSize, kSize)[5 * kSize + 5];
    }
    // The render texture's pixel is cleared to white, so a frame that left it out would show.
    void WhitenTexture()
    {
        device->SetRenderTargets(1, &texture, nullptr, 0, -1);
        ClearTo(1, 1, 1);
        RenderSurfaceHandle back = device->GetBackBufferColorSurface();
        device->SetRenderTargets(1, &back, device->GetBackBufferDepthSurface(), 0, -1);
    }

    static const TextureID kTexture = 121;
    RenderSurfaceHandle texture = nullptr;
};

TEST_F(GLES30UnseenPicture, AnUnseenFrameLeavesOutOnlyTheBackBufferAndTheNextSeenOneIsWhole)
{
    DrawFrame();
    ASSERT_EQ(kRedPixel, target->Pixel(5, 5));
    const std::vector<uint32_t> seen = ReadAll();

    WhitenTexture();
    ClearTo(1, 1, 0); // what the back buffer held before: kept, as no pixel of it is drawn
    const uint32_t before = target->Pixel(5, 5);
    device->SetFramePictureUnseen(true);
    DrawFrame();
    EXPECT_NE(kRedPixel, target->Pixel(5, 5)) << "the unseen frame's quad was drawn";
    EXPECT_EQ(before, target->Pixel(5, 5));
    EXPECT_EQ(kGreenPixel, TexturePixel()) << "a render texture is drawn in an unseen frame too";
    EXPECT_FALSE(Device3().GetUnseenPicture().IsDiscarding()) << "the discard outlived the frame";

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
        {"A grab of the screen",
         [](GfxDeviceGLES20& device, RenderSurfaceHandle into) { device.GrabIntoRenderTexture(nullptr, into, 0, 0, 8, 8); }},
        {"A read-back of the screen",
         [](GfxDeviceGLES20& device, RenderSurfaceHandle) {
             Image image(8, 8, kTexFormatRGBA32);
             device.ReadbackImage(image, 0, 0, 8, 8, 0, 0);
         }},
        {"A screenshot",
         [](GfxDeviceGLES20& device, RenderSurfaceHandle) {
             std::vector<uint8_t> rgba(8 * 8 * 4);
             device.CaptureScreenshot(0, 0, 8, 8, rgba.data());
         }},
    };
    for (const auto& read : reads)
    {
        SCOPED_TRACE(read.name);
        SwitchTo(CreateGLES30Device);
        texture = nullptr;
        DrawFrame();
        ClearTo(1, 1, 0);
        device->SetFramePictureUnseen(true);
        DrawFrame();
        ASSERT_NE(kRedPixel, target->Pixel(5, 5));
        {
            LogCapture log;
            RenderSurfaceHandle back = device->GetBackBufferColorSurface();
            device->SetRenderTargets(1, &back, device->GetBackBufferDepthSurface(), 0, -1);
            read.read(*device, texture);
            EXPECT_TRUE(log.Contains(std::string(read.name) + " read the picture of a frame that was not drawn"))
                << log.All();
        }
        DrawFrame();
        EXPECT_EQ(kRedPixel, target->Pixel(5, 5)) << "the frame after the read was left out";
        device->DestroyRenderSurface(texture);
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
