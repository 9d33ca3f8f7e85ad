/*
 * Checks the image layer that works on plain memory: the buffers of Image, the views of
 * ImageReference, and operations such as clipping, clearing, mip chains, edge padding and block
 * copies. Expected values are worked by hand or rebuilt with another operation. A mip chain lies
 * in one buffer with each level directly after the one before, and the vector sizes here rely on
 * that. Tests of refused input also check that the target memory stays as it was.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Tests/Support/LogCapture.h"

namespace
{
TEST(ImageReference, KeepsDataOnlyForImageLayerFormats)
{
    uint8_t bytes[64] = {};
    // Four floats take 16 bytes, so a row of two texels has 32 bytes.
    EXPECT_EQ(bytes, ImageReference(2, 2, 32, kTexFormatRGBAFloat, bytes).GetImageData());
    EXPECT_EQ(nullptr, ImageReference(2, 2, 4, kTexFormatLuminanceAlpha16, bytes).GetImageData());
    EXPECT_EQ(nullptr, ImageReference(4, 4, 0, kTexFormatDXT1, bytes).GetImageData());
    EXPECT_EQ(nullptr, ImageReference(0, 4, 0, kTexFormatRGBA32, bytes).GetImageData());
    // Only the data pointer is dropped for an empty size; the height and row bytes stay as given.
    const ImageReference kept(0, 4, 12, kTexFormatRGBA32, bytes);
    EXPECT_EQ(4, kept.GetHeight());
    EXPECT_EQ(12, kept.GetRowBytes());
}

TEST(Image, BuffersAndSetImageCapacity)
{
    // 4 * 4 * 4 = 64 bytes of pixels and 16 more. Empty and compressed images get no buffer at
    // all.
    EXPECT_EQ(80u, Image(4, 4, kTexFormatRGBA32).GetBufferSize());
    EXPECT_EQ(0u, Image(0, 4, kTexFormatRGBA32).GetBufferSize());
    EXPECT_EQ(0u, Image(4, 4, kTexFormatDXT1).GetBufferSize());
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(Image(3, 3, kTexFormatRGB24).GetImageData()) % 16);

    for (bool exact : {false, true})
    {
        Image image(4, 4, kTexFormatRGBA32);
        uint8_t* before = image.GetImageData();
        // Needs the same 64 bytes of pixels as 4 × 4 did, so even the exact mode keeps the buffer;
        // only the row grows, to 8 * 4 = 32 bytes.
        image.SetImage(8, 2, kTexFormatRGBA32, exact); // capacity 68 both ways
        EXPECT_EQ(before, image.GetImageData());
        EXPECT_EQ(32, image.GetRowBytes());
        image.SetImage(2, 2, kTexFormatRGB24, exact); // capacity 15
        // Exact mode reallocates to 2 * 2 * 3 + 16 = 28 bytes; otherwise the larger old buffer of
        // 80 stays.
        EXPECT_EQ(exact ? 28u : 80u, image.GetBufferSize()) << "exact " << exact;
        EXPECT_NE(nullptr, image.GetImageData());
    }

    // An image that had no buffer gets one even where the old capacity formula would keep "it".
    Image empty(0, 0, kTexFormatRGBAFloat);
    empty.SetImage(1, 1, kTexFormatAlpha8, false);
    EXPECT_NE(nullptr, empty.GetImageData());
    // Changing to a compressed format takes the pixel pointer away again.
    empty.SetImage(4, 4, kTexFormatDXT5, false);
    EXPECT_EQ(nullptr, empty.GetImageData());
}

TEST(Image, ReformatFromItself)
{
    Image image(2, 1, kTexFormatRGB24);
    const uint8_t pixels[] = {10, 20, 30, 40, 50, 60};
    std::memcpy(image.GetImageData(), pixels, sizeof(pixels));
    image.ReformatIfNeeded(2, 1, kTexFormatRGB24, 0);
    EXPECT_EQ(0, std::memcmp(image.GetImageData(), pixels, sizeof(pixels)));
    // The image is its own source, so the old pixels must outlive the change of buffer. Widening
    // from 2 to 4 in this mode repeats each pixel, and the new alpha is 255.
    image.ReformatIfNeeded(4, 1, kTexFormatRGBA32, 1);
    ASSERT_EQ(kTexFormatRGBA32, image.GetFormat());
    const uint8_t expected[] = {10, 20, 30, 255, 10, 20, 30, 255, 40, 50, 60, 255, 40, 50, 60, 255};
    EXPECT_EQ(0, std::memcmp(image.GetImageData(), expected, sizeof(expected)));
}

TEST(Image, ClipImage)
{
    Image image(10, 10, kTexFormatAlpha8);
    // The start x of -2 moves to 0 without shortening the width of 4. The height of 20 is cut to
    // the 10 - 3 = 7 rows that remain.
    const ImageReference clipped = ClipImage(image, -2, 3, 4, 20);
    EXPECT_EQ(4, clipped.GetWidth());
    EXPECT_EQ(7, clipped.GetHeight());
    // Three rows of ten one-byte texels.
    EXPECT_EQ(image.GetImageData() + 30, clipped.GetImageData());
    const ImageReference beyond = ClipImage(image, 12, 0, 4, 4);
    EXPECT_EQ(0, beyond.GetWidth());
    EXPECT_EQ(nullptr, beyond.GetImageData());
    // Here 5 + 0x7fffffff would overflow an int, so the clip must not depend on that sum; 10 - 5 =
    // 5 columns remain.
    EXPECT_EQ(0, ClipImage(image, 5, 5, 0x7fffffff, 0x7fffffff).GetWidth() - 5);
}

TEST(Image, ClearPacksTheColourWord)
{
    Image image(2, 2, kTexFormatBGRA32);
    ClearImage(image, ColorRGBA32(0x12, 0x34, 0x56, 0xff), 3);
    uint32_t word;
    // Byte 12 is the last of the four texels, so the clear has to reach the end of the image.
    std::memcpy(&word, image.GetImageData() + 12, 4);
    EXPECT_EQ(0xff123456u, word);
    FlipImageY(image); // equal rows: nothing to see, nothing to break
    std::memcpy(&word, image.GetImageData(), 4);
    EXPECT_EQ(0xff123456u, word);
}

TEST(Image, MipMaps2D)
{
    // 4×4 RGBA32 then 2×2 and 1×1 after it.
    std::vector<uint8_t> data(84, 0);
    for (int i = 0; i < 64; ++i)
        data[i] = uint8_t(i * 4);
    CreateMipMaps(data.data(), 4, 4, 1, kTexFormatRGBA32);
    for (int c = 0; c < 4; ++c)
    {
        // Halving is done along x and then along y, rounding down each time. For c = 0: (0 + 16) /
        // 2 = 8, (64 + 80) / 2 = 72, and (8 + 72) / 2 = 40.
        const int top = (data[c] + data[4 + c]) / 2, bottom = (data[16 + c] + data[20 + c]) / 2;
        EXPECT_EQ((top + bottom) / 2, data[64 + c]);
        const int t1 = (data[64 + c] + data[68 + c]) / 2, b1 = (data[72 + c] + data[76 + c]) / 2;
        EXPECT_EQ((t1 + b1) / 2, data[80 + c]);
    }

    // 5×5: level 1 is 2×2, sampled at 0.75 and 3.25.
    std::vector<uint8_t> odd(25 + 4 + 1, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            odd[y * 5 + x] = uint8_t(x * 40);
    // Texel i of level 1 is centred at (i + 0.5) * 2.5 - 0.5 in level 0, which gives the two
    // sample places.
    CreateMipMaps(odd.data(), 5, 5, 1, kTexFormatAlpha8);
    EXPECT_EQ(30, odd[25]);  // 0.75 between 0 and 40
    EXPECT_EQ(130, odd[26]); // 3.25 between 120 and 160
}

TEST(Image, MipMapsOfByteChannelFormatsAreTheBilinearShrink)
{
    // 8 x 6 of noise: levels 4 x 3, then 2 x 1 (odd height) and 1 x 1, each the mode-2 blit of the one before.
    for (TextureFormat format : {kTexFormatRGB24, kTexFormatRGBA32, kTexFormatARGB32, kTexFormatBGRA32})
    {
        const int bpp = GetBytesFromTextureFormat(format);
        std::vector<uint8_t> data(size_t(bpp) * (48 + 12 + 2 + 1), 0);
        uint32_t seed = 12345;
        // Only level 0 gets noise. The shift takes the middle bits of the generator, as its lowest
        // bits repeat after a few steps.
        for (size_t i = 0; i < size_t(bpp) * 48; ++i)
            data[i] = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
        std::vector<uint8_t> expected(data);
        const int sizes[4][2] = {{8, 6}, {4, 3}, {2, 1}, {1, 1}};
        uint8_t* level = expected.data();
        for (int i = 0; i < 3; ++i)
        {
            // The next level starts right behind this one, and each pass reads what the pass
            // before wrote.
            uint8_t* next = level + bpp * sizes[i][0] * sizes[i][1];
            BlitImage(ImageReference(sizes[i + 1][0], sizes[i + 1][1], sizes[i + 1][0] * bpp, format, next),
                      ImageReference(sizes[i][0], sizes[i][1], sizes[i][0] * bpp, format, level), 2);
            level = next;
        }
        CreateMipMaps(data.data(), 8, 6, 1, format);
        // Compares the whole buffer, so level 0 must also come through unchanged.
        EXPECT_EQ(expected, data) << "format " << format;
    }
}

TEST(Image, MipMapsOfAnEmptyLevelWriteNothing)
{
    uint8_t byte = 0x5a;
    CreateMipMaps(&byte, 0, 4, 1, kTexFormatAlpha8);
    CreateMipMaps(&byte, 4, 0, 1, kTexFormatAlpha8);
    // A depth of zero counts as empty too. With a single byte as target, a written texel would
    // replace 0x5a.
    CreateMipMaps(&byte, 4, 4, 0, kTexFormatAlpha8);
    EXPECT_EQ(0x5a, byte);
}

TEST(Image, MipMaps3DAverageSlicePairs)
{
    // 4×4×3 Alpha8: level 1 is 2×2×1 from slices 0 and 1; slice 2 does not contribute.
    std::vector<uint8_t> data(48 + 4 + 1, 0);
    std::memset(data.data(), 100, 16);
    std::memset(data.data() + 16, 50, 16);
    std::memset(data.data() + 32, 255, 16);
    CreateMipMaps(data.data(), 4, 4, 3, kTexFormatAlpha8);
    // (100 + 50) / 2 = 75; a share of the 255 in slice 2 would raise it.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(75, data[48 + i]);
    EXPECT_EQ(75, data[52]);
}

TEST(Image, PadEdges)
{
    Image image(3, 3, kTexFormatAlpha8);
    std::memset(image.GetImageData(), 0, 9);
    image.GetImageData()[0] = 1;
    image.GetImageData()[1] = 2;
    image.GetImageData()[3] = 3;
    image.GetImageData()[4] = 4;
    // Only the top left 2 × 2 is taken as filled. Its last column is repeated to the right and its
    // last row downwards, corner included.
    PadImageEdges(image, 2, 2);
    const uint8_t expected[] = {1, 2, 2, 3, 4, 4, 3, 4, 4};
    EXPECT_EQ(0, std::memcmp(image.GetImageData(), expected, 9));
    LogCapture log;
    // A used width of 0, or of 4 in an image 3 wide, is refused with one message each.
    PadImageEdges(image, 0, 2);
    PadImageEdges(image, 4, 2);
    EXPECT_EQ(2u, log.CountContaining("PadImageEdges"));
    EXPECT_EQ(0, std::memcmp(image.GetImageData(), expected, 9));
}

TEST(Image, CompressedBlockCopies)
{
    std::vector<uint8_t> block(8, 0xab), padded(32, 0xcc);
    // A DXT1 block is 8 bytes for 4 × 4 texels, so the 8 × 8 target has four blocks. The last
    // argument asks for the uncovered ones to be zeroed.
    CopyCompressedImagePadded(kTexFormatDXT1, block.data(), 4, 4, padded.data(), 8, 8, true);
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.end()),
              std::vector<uint8_t>(padded.begin(), padded.begin() + 8));
    EXPECT_EQ(std::vector<uint8_t>(24, 0), std::vector<uint8_t>(padded.begin() + 8, padded.end()));

    std::vector<uint8_t> kept(32, 0xcc);
    CopyCompressedImagePadded(kTexFormatDXT1, block.data(), 4, 4, kept.data(), 8, 8, false);
    EXPECT_EQ(0xcc, kept[8]);

    LogCapture log;
    std::vector<uint8_t> small(8, 0);
    CopyCompressedImagePadded(kTexFormatDXT5, padded.data(), 8, 4, small.data(), 4, 4, true);
    EXPECT_TRUE(log.Contains("smaller than the source"));
    CopyCompressedImagePadded(kTexFormatDXT5, padded.data(), 4, 4, small.data(), -4, 4, true);
    EXPECT_TRUE(log.Contains("sizes must not be negative"));
    ExpandDXT1ToOpaqueAlphaBlocks(padded.data(), 8, 4, small.data(), 4);
    EXPECT_TRUE(log.Contains("at least as wide as the source"));
    // None of the three refused calls above may have written here.
    EXPECT_EQ(std::vector<uint8_t>(8, 0), small);

    std::vector<uint8_t> dxt1 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, expanded(32 * 2, 0);
    ExpandDXT1ToOpaqueAlphaBlocks(dxt1.data(), 8, 4, expanded.data(), 16);
    // Each 8-byte DXT1 block becomes 16 bytes: eight of 0xff for opaque alpha, then the colour
    // block. The colours so land at 8 and 24, and the rest of the 16-texel row stays untouched.
    EXPECT_EQ(std::vector<uint8_t>(8, 0xff), std::vector<uint8_t>(expanded.begin(), expanded.begin() + 8));
    EXPECT_EQ(1, expanded[8]);
    EXPECT_EQ(9, expanded[24]);
    EXPECT_EQ(0, expanded[32]);
}
} // namespace
