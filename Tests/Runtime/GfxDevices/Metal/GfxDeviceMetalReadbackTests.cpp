#include <cstring>
#include <vector>

#include "MetalDeviceTest.h"
#include "Runtime/GfxDevices/Metal/MetalRenderPasses.h"
#include "Runtime/TexturesText/Image/ImageReference.h"

namespace
{
using GfxDeviceMetalReadbackTest = MetalDeviceTest;

// Fills the surface's texture with rows whose blue byte is the row, top row 0, as BGRA.
void FillRows(RenderSurfaceHandle handle)
{
    MTLTexture& texture = *static_cast<RenderSurfaceMetal*>(handle)->texture;
    std::vector<uint8_t> rows((size_t)texture.width() * texture.height() * 4, 0xFF);
    for (uint32_t y = 0; y < texture.height(); ++y)
        for (uint32_t x = 0; x < texture.width(); ++x)
            rows[(y * texture.width() + x) * 4] = (uint8_t)y;
    texture.replaceRegion({0, 0, 0, texture.width(), texture.height(), 1}, 0, 0, rows.data(), texture.width() * 4, 0);
}

TEST_F(GfxDeviceMetalReadbackTest, AScreenshotDuringAPassWaitsForTheGpuAndComesOutUpright)
{
    RenderSurfaceMetal& backBuffer = GetMetalRenderContext().backBufferColor;
    backBuffer.texture = static_cast<RenderSurfaceMetal*>(color)->texture;
    FillRows(color);
    device->BeginFrame();
    MetalEnsurePass();
    std::vector<uint8_t> out(2 * 3 * 4);
    ASSERT_TRUE(device->CaptureScreenshot(1, 0, 2, 3, out.data()));
    const std::vector<std::string> commits = MetalCallLog::LinesContaining("commit");
    EXPECT_EQ(1u, commits.size()) << commits.back();
    EXPECT_EQ(kMetalPassPending, GetMetalRenderContext().passState);
    // Row 0 of the result is the bottom row of the surface (row 31 from the top), as RGBA.
    EXPECT_EQ((std::vector<uint8_t>{255, 255, 31, 255}), std::vector<uint8_t>(out.begin(), out.begin() + 4));
    EXPECT_EQ(29, out[2 * 2 * 4 + 2]);
    // The next pass is a second encoder that keeps (loads) what the first drew.
    MetalEnsurePass();
    EXPECT_EQ(2u, Count("renderCommandEncoder color0=" + backBuffer.texture->logName() + " load=1"));
    backBuffer.texture.reset();
}

TEST_F(GfxDeviceMetalReadbackTest, AReadPastTheSurfaceIsClippedAndTheRestLeftZero)
{
    FillRows(color);
    std::vector<uint8_t> pixels(4 * 4 * 4, 0x77);
    ImageReference image(4, 4, 16, 4, pixels.data());
    ASSERT_TRUE(device->ReadbackImage(image, 62, -2, 4, 4, 0, 0));
    // Columns 62 and 63 of the bottom two rows arrive at (0..1, 2..3); the rest stays.
    EXPECT_EQ(31, pixels[2 * 16 + 2]);
    EXPECT_EQ(30, pixels[3 * 16 + 4 + 2]);
    EXPECT_EQ(0x77, pixels[2 * 16 + 8]);
    EXPECT_EQ(0x77, pixels[0]);
    EXPECT_FALSE(device->CaptureScreenshot(0, 0, 4, 4, nullptr));
}

TEST_F(GfxDeviceMetalReadbackTest, AGrabCopiesOnlyBetweenEqualFormatsInsideAPass)
{
    FillRows(color);
    RenderSurfaceHandle same = device->CreateRenderColorSurface(0, 8, 8, 1, 0, 2, 0, 0);
    RenderSurfaceHandle other = device->CreateRenderColorSurface(0, 8, 8, 1, 0, 2, 7, 0);
    device->GrabIntoRenderTexture(same, nullptr, 0, 0, 8, 8);
    EXPECT_EQ(0u, Count("copyFromTexture"));
    MetalEnsurePass();
    device->GrabIntoRenderTexture(other, nullptr, 0, 0, 8, 8);
    EXPECT_EQ(0u, Count("copyFromTexture"));
    EXPECT_EQ(kMetalPassOpen, GetMetalRenderContext().passState);
    device->GrabIntoRenderTexture(same, nullptr, 2, 3, 100, 100);
    EXPECT_EQ(1u, Count("copyFromTexture"));
    EXPECT_EQ(kMetalPassPending, GetMetalRenderContext().passState);
    EXPECT_EQ(nullptr, GetMetalRenderContext().renderEncoder);
    EXPECT_EQ(3, static_cast<RenderSurfaceMetal*>(same)->texture->levelBytes(0)[0]);
}
} // namespace
