/*
 * Covers pixel access on the CPU side of a texture: single texels, bilinear samples, blocks,
 * 32-bit colours and readback from the device. Most cases look at the edges, such as an image
 * index past the end, coordinates outside the picture, missing data, formats without a decoder and
 * regions that need clipping. Reads that fail answer white or false, and failed writes leave the
 * stored bytes alone, so the tests check the result, the log and the raw data. The pattern
 * textures hold x in red and y in green, which lets an expected value be read straight from a
 * coordinate.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class Texture2DPixels : public TextureTest
{
};

// Exact comparison is fine here because the fallback colour is the constant 1 in each channel and
// not a computed value.
bool IsWhite(const ColorRGBAf& c)
{
    return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
}

TEST_F(Texture2DPixels, UndefinedImagesAreReportedWithTheLastValidIndex)
{
    Texture2D* texture = MakePatternTexture(4, 4);
    ColorRGBAf out[1];
    const ColorRGBAf red(1, 0, 0, 1);
    struct Case
    {
        const char* name;
        // Each accessor takes the image index at a different position, so a closure hides the
        // signature and passes index 1 to a texture that has only image 0.
        std::function<void()> call;
    } cases[] = {
        {"GetPixel", [&] { EXPECT_TRUE(IsWhite(texture->GetPixel(1, 0, 0))); }},
        {"SetPixel", [&] { texture->SetPixel(1, 0, 0, red); }},
        {"GetPixelBilinear", [&] { EXPECT_TRUE(IsWhite(texture->GetPixelBilinear(1, 0, 0))); }},
        {"SetPixels", [&] { texture->SetPixels(0, 0, 1, 1, 1, &red, 0, 1); }},
        {"GetPixels", [&] { EXPECT_FALSE(texture->GetPixels(0, 0, 1, 1, 0, out, 1)); }},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        c.call();
        EXPECT_TRUE(log.Contains(std::string(c.name) + " called on an undefined image (valid values are 0 - 0"))
            << c.name << ": " << log.All();
    }
    // The pattern stores 0 in the first byte; a write of red that got through would have left 255.
    EXPECT_EQ(0, texture->GetRawImageData()[0]); // nothing written
}

TEST_F(Texture2DPixels, AddressingFollowsTheWrapMode)
{
    Texture2D* texture = MakePatternTexture(4, 4);
    // With repeat, x = -1 wraps to column 3 of the four, whose red is 3. With clamp it stays at
    // column 0, whose red is 0.
    EXPECT_FLOAT_EQ(3 / 255.0f, texture->GetPixel(0, -1, 0).r);
    texture->SetWrapMode(kTexWrapClamp);
    EXPECT_FLOAT_EQ(0.0f, texture->GetPixel(0, -1, 0).r);

    Texture2D* small = MakePatternTexture(2, 2);
    const ColorRGBAf sample = small->GetPixelBilinear(0, 0.5f, 0.5f);
    // 1/255 is the value of texel (1, 1); an unrounded mean of the four texels would be 0.5/255.
    EXPECT_FLOAT_EQ(1 / 255.0f, sample.r);
    EXPECT_FLOAT_EQ(1 / 255.0f, sample.g);
}

TEST_F(Texture2DPixels, MissingDataIsReportedByReadability)
{
    // Never initialised, so it has no data at all; this gets a different message from data that
    // was given up later.
    Texture2D* empty = Make<Texture2D>();
    empty->SetName("Empty");
    {
        LogCapture log;
        EXPECT_TRUE(IsWhite(empty->GetPixel(0, 0, 0)));
        EXPECT_TRUE(log.Contains("Texture 'Empty' has no data"));
    }
    Texture2D* gone = MakePatternTexture(4, 4);
    gone->SetName("Gone");
    // The second argument makes the texture unreadable and frees its pixels.
    gone->Apply(false, true);
    LogCapture log;
    ColorRGBAf out[1];
    EXPECT_FALSE(gone->GetPixels(0, 0, 1, 1, 0, out, 0));
    EXPECT_TRUE(log.Contains("Texture 'Gone' is not readable"));
}

TEST_F(Texture2DPixels, Pixels32DecodeCompressedLevelsAndRefuseFormatsWithoutDecoder)
{
    Texture2D* pvrtc = Make<Texture2D>();
    ASSERT_TRUE(pvrtc->InitTexture(8, 8, kTexFormatPVRTC_RGB4, kTexInitMipMap, 1, 0));
    // The second element is a guard: level 3 of an 8 x 8 texture is one texel, so the decoder must
    // not write past the first element, even though it works on larger blocks.
    ColorRGBA32 out[2] = {ColorRGBA32(1, 2, 3, 4), ColorRGBA32(1, 2, 3, 4)};
    ASSERT_TRUE(pvrtc->GetPixels32(3, out)); // the 1 × 1 level
    EXPECT_NE(ColorRGBA32(1, 2, 3, 4), out[0]);
    EXPECT_EQ(ColorRGBA32(1, 2, 3, 4), out[1]);

    Texture2D* dxt = Make<Texture2D>();
    ASSERT_TRUE(dxt->InitTexture(4, 4, kTexFormatDXT1, 0, 1, 0));
    // The first two bytes form 0x07E0 in little-endian order, which is RGB565 with all six green
    // bits set. Zero indices pick that colour for all 16 texels, so the last one proves the whole
    // block was decoded.
    const uint8_t green[8] = {0xE0, 0x07, 0, 0, 0, 0, 0, 0};
    std::memcpy(dxt->GetRawImageData(), green, 8);
    ColorRGBA32 block[16];
    ASSERT_TRUE(dxt->GetPixels32(0, block));
    EXPECT_EQ(ColorRGBA32(0, 255, 0, 255), block[15]);

    Texture2D* atc = Make<Texture2D>();
    ASSERT_TRUE(atc->InitTexture(4, 4, kTexFormatATC_RGB4, 0, 1, 0));
    // No decoder exists for this format, so the call must report failure to the caller.
    EXPECT_FALSE(atc->GetPixels32(0, block));
}

TEST_F(Texture2DPixels, SetPixels32NeedsExactlyOneColourPerTexel)
{
    Texture2D* texture = MakePatternTexture(2, 2);
    const ColorRGBA32 colors[4] = {ColorRGBA32(9, 9, 9, 9), ColorRGBA32(9, 9, 9, 9), ColorRGBA32(9, 9, 9, 9),
                                   ColorRGBA32(9, 9, 9, 9)};
    LogCapture log;
    // Three colours for four texels are ignored as a whole and without a message, not written in
    // part.
    texture->SetPixels32(0, colors, 3);
    EXPECT_EQ(0u, log.Count());
    EXPECT_EQ(0, texture->GetRawImageData()[0]);
    texture->SetPixels32(0, colors, 4);
    EXPECT_EQ(9, texture->GetRawImageData()[0]);
}

TEST_F(Texture2DPixels, ReadPixelsClipsTheSourceAndTheDestination)
{
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(128, 128, kTexFormatARGB32, 0, 1, 0));
    m_Device.BeginFrame();
    m_Device.ClearCalls();
    // Source x = -10 cuts ten columns off the left, which leaves 90 starting at 0. In the next
    // call the destination starts at 60, so only 128 - 60 = 68 columns fit.
    texture->ReadPixels(0, -10, 0, 100, 10, 0, 0, false, false);
    texture->ReadPixels(0, 0, 0, 100, 10, 60, 0, false, false);
    const std::vector<std::string> expected = {"ReadbackImage(0, 0, 90, 10, 0, 0) -> false",
                                               "ReadbackImage(0, 0, 68, 10, 60, 0) -> false"};
    EXPECT_EQ(expected, CallsContaining("ReadbackImage"));

    LogCapture log;
    // Column 128 is the first one past the right edge, so nothing is left after clipping and the
    // call is reported.
    texture->ReadPixels(0, 0, 0, 4, 4, 128, 0, false, false);
    EXPECT_TRUE(log.Contains("Trying to read pixels out of bounds"));
    // Pattern textures are RGBA32, which is not among the formats that readback accepts.
    Texture2D* rgba = MakePatternTexture(4, 4);
    rgba->ReadPixels(0, 0, 0, 4, 4, 0, 0, false, false);
    EXPECT_TRUE(log.Contains("Unsupported image format - the texture needs to be ARGB32 or RGB24"));
}
} // namespace
