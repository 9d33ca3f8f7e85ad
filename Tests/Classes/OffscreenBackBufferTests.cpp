#include <gtest/gtest.h>

#include <string>

#include "Classes/OffscreenBackBufferGLES.h"
#include "Classes/RenderingApiChoice.h"
#include "Platform/UIKit/PixelImage.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Tests/Support/LogCapture.h"

TEST(OffscreenBackBufferGLES, TheDevicesFramesLandInTheBufferTheWindowShows)
{
    std::string why;
    if (!GetDefaultRenderingApiProbes().gles(2, &why))
        GTEST_SKIP() << "no OpenGL ES 2 context here: " << why;
    OffscreenBackBufferGLES backBuffer;
    ASSERT_TRUE(backBuffer.Prepare(8, 4, 0x102030ffu));
    PixelImage read;
    ASSERT_TRUE(backBuffer.ReadPixels(read));
    EXPECT_EQ(read.Pixel(7, 3), 0x102030ffu) << "cleared to the colour given";

    GfxThreadableDevice* device = nullptr;
    {
        LogCapture quiet; // the detection prints the driver strings
        device = CreateGLES20Device();
    }
    ASSERT_TRUE(backBuffer.HandToDevice(*device));
    const float red[4] = {1, 0, 0, 1};
    device->Clear(kGfxClearColor, red, 1.0f, 0);
    ASSERT_TRUE(backBuffer.ReadPixels(read));
    EXPECT_EQ(read.width, 8);
    EXPECT_EQ(read.Pixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(read.Pixel(7, 3), 0xff0000ffu);

    ASSERT_TRUE(backBuffer.Prepare(16, 8, 0x000000ffu)) << "a resize keeps the framebuffer";
    ASSERT_TRUE(backBuffer.HandToDevice(*device));
    device->Clear(kGfxClearColor, red, 1.0f, 0);
    ASSERT_TRUE(backBuffer.ReadPixels(read));
    EXPECT_EQ(read.Pixel(15, 7), 0xff0000ffu);
    NORVO_DELETE(device, kMemGfxDevice);
}
