/*
 * Checks how pictures get into textures and back out, against files written and read by libpng and
 * libjpeg directly, so that a mistake shared by the engine's own encoder and decoder can't hide.
 * Most tests take one path: rows in file order go through a fixture writer, the bytes go to
 * Texture2D::LoadImage, and texels are compared. Files hold the top row first and texture data the
 * bottom row first, so file row r of a picture of height h is data row h - 1 - r. The encoder
 * tests run the other way and read the result back with ReadPNGFixture.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/ImageFile/ImageEncoding.h"
#include "Runtime/TexturesText/ImageFile/TextureImageLoading.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/TexturesText/ImageFile/ImageFileFixtures.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class ImageFile : public TextureTest
{
  protected:
    // Texel (x, y) of level 0 of a loaded texture.
    const uint8_t* Texel(const Texture2D& texture, int x, int y) const
    {
        // Works for formats with whole bytes per texel and rows without padding. In a 16 wide
        // RGB24 texture, texel (3, 15) starts at byte (15 * 16 + 3) * 3 = 729.
        const int bpp = GetBytesFromTextureFormat(texture.GetTextureFormat());
        return texture.GetRawImageData() + (y * texture.GetDataWidth() + x) * bpp;
    }
};

void ExpectPlaceholder(const Texture2D& texture)
{
    // The size and format have to be settled first, because the compares below read up to byte 176
    // of the 192 that 8 × 8 RGB24 holds. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    ASSERT_EQ(8, texture.GetDataWidth());
    ASSERT_EQ(8, texture.GetDataHeight());
    ASSERT_EQ(kTexFormatRGB24, texture.GetTextureFormat());
    const uint8_t* data = texture.GetRawImageData();
    const uint8_t white[3] = {255, 255, 255};
    const uint8_t red[3] = {255, 0, 0};
    EXPECT_EQ(0, std::memcmp(data, white, 3));                 // row 0, x 0
    EXPECT_EQ(0, std::memcmp(data + 3 * 3, red, 3));           // row 0, x 3
    EXPECT_EQ(0, std::memcmp(data + (7 * 8 + 2) * 3, red, 3)); // row 7, x 2
}

TEST_F(ImageFile, UndecodableDataBecomesThePlaceholderWithAWarning)
{
    // A complete PNG of which the first half is used: its signature is right, but the stream ends
    // early.
    const std::vector<uint8_t> png = WritePNGFixture(MakePNGFixture(4, 4, 8, 2, std::vector<uint8_t>(4 * 4 * 3, 7)));
    const std::vector<uint8_t> truncatedPNG(png.begin(), png.begin() + png.size() / 2);
    // Covers input shorter than a signature, longer input with no known signature, a PNG cut
    // short, and the first four of the eight signature bytes.
    const std::vector<std::vector<uint8_t>> inputs = {
        {1, 2, 3, 4, 5, 6, 7}, std::vector<uint8_t>(300, 0x5A), truncatedPNG, {0x89, 'P', 'N', 'G'}};
    for (const std::vector<uint8_t>& input : inputs)
    {
        Texture2D* texture = Make<Texture2D>();
        LogCapture log;
        // Cleared after the texture is made, so the count below holds only what LoadImage uploads.
        m_Device.uploads.clear();
        // The result is true although nothing could be decoded: the texture did get contents. Only
        // the warning and the pixels tell a placeholder from a real picture.
        EXPECT_TRUE(Texture2D::LoadImage(*texture, input.data(), input.size(), false, false));
        EXPECT_TRUE(log.Contains("neither a PNG nor a JPEG")) << log.All();
        ExpectPlaceholder(*texture);
        EXPECT_EQ(1u, m_Device.uploads.size());
    }
}

TEST_F(ImageFile, JPEGLoadsAsRGB24BottomRowFirstAndKeepsTheMipFlag)
{
    // 16 × 16: the top half reddish, the bottom half bluish (whole blocks, so the codec keeps them).
    std::vector<uint8_t> rows;
    for (int row = 0; row < 16; ++row)
        for (int x = 0; x < 16; ++x)
            rows.insert(rows.end(), row < 8 ? std::initializer_list<uint8_t>{200, 40, 40}
                                            : std::initializer_list<uint8_t>{40, 40, 200});
    const std::vector<uint8_t> jpeg = WriteJPEGFixture(16, 16, rows, 100);
    // Starts with another size and with mips, so the load has to resize the texture and still keep
    // its mip flag.
    Texture2D* texture = MakePatternTexture(8, 8, true);
    ASSERT_TRUE(Texture2D::LoadImage(*texture, jpeg.data(), jpeg.size(), false, false));
    EXPECT_EQ(kTexFormatRGB24, texture->GetTextureFormat());
    EXPECT_EQ(16, texture->GetDataWidth());
    EXPECT_TRUE(texture->HasMipMap());
    // Data row 0 is the bottom of the picture; tolerance for the lossy codec.
    EXPECT_NEAR(40, Texel(*texture, 3, 0)[0], 10);
    EXPECT_NEAR(200, Texel(*texture, 3, 0)[2], 10);
    // Data row 15 is file row 0, from the reddish half. Red and blue are both checked, so a swap
    // of channels fails as well as a missing flip.
    EXPECT_NEAR(200, Texel(*texture, 3, 15)[0], 10);
    EXPECT_NEAR(40, Texel(*texture, 3, 15)[2], 10);
}

TEST_F(ImageFile, GreyJPEGFillsAllThreeChannels)
{
    // One component per pixel: 64 bytes are the whole 8 × 8 picture.
    const std::vector<uint8_t> jpeg = WriteJPEGFixture(8, 8, std::vector<uint8_t>(64, 90), 100, 1);
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(Texture2D::LoadImage(*texture, jpeg.data(), jpeg.size(), false, false));
    ASSERT_EQ(kTexFormatRGB24, texture->GetTextureFormat());
    const uint8_t* texel = Texel(*texture, 5, 5);
    EXPECT_NEAR(90, texel[0], 2);
    // Exact, unlike the check above: the codec's loss falls on the single grey value before it is
    // spread over the channels.
    EXPECT_EQ(texel[0], texel[1]);
    EXPECT_EQ(texel[0], texel[2]);
}

TEST_F(ImageFile, InterlacedPNGDecodesLikeAPlainOne)
{
    std::vector<uint8_t> rows;
    // Neither 9 nor 7 is a multiple of 8, so the Adam7 passes end in partial 8 × 8 tiles. The
    // index i stays below 63, so no channel wraps and each pixel is distinct.
    for (int i = 0; i < 9 * 7; ++i)
        rows.insert(rows.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), uint8_t(100 + i)});
    PNGFixture plain = MakePNGFixture(9, 7, 8, 6, rows);
    PNGFixture interlaced = plain;
    interlaced.interlaced = true;
    const std::vector<uint8_t> plainBytes = WritePNGFixture(plain), interlacedBytes = WritePNGFixture(interlaced);
    Texture2D* a = Make<Texture2D>();
    Texture2D* b = Make<Texture2D>();
    ASSERT_TRUE(Texture2D::LoadImage(*a, plainBytes.data(), plainBytes.size(), false, false));
    ASSERT_TRUE(Texture2D::LoadImage(*b, interlacedBytes.data(), interlacedBytes.size(), false, false));
    ASSERT_EQ(9, b->GetDataWidth());
    EXPECT_EQ(0, std::memcmp(a->GetRawImageData(), b->GetRawImageData(), 9 * 7 * 4));
    // Pixel 0 was written as R 0, G 255, B 0, A 100; the loaded texture puts alpha first.
    const uint8_t topLeft[4] = {100, 0, 255, 0}; // ARGB of the file's first pixel, in the last data row
    EXPECT_EQ(0, std::memcmp(topLeft, Texel(*b, 0, 6), 4));
}

TEST_F(ImageFile, TruncatedJPEGStillDecodesToItsFullSize)
{
    std::vector<uint8_t> rows;
    // A busy pattern compresses badly, which keeps the headers a small part of the file, so the
    // cut at two thirds falls in the picture data.
    for (int i = 0; i < 64 * 64; ++i)
        rows.insert(rows.end(), {uint8_t(i * 7), uint8_t(i * 13), uint8_t(i)});
    std::vector<uint8_t> jpeg = WriteJPEGFixture(64, 64, rows, 90);
    jpeg.resize(jpeg.size() * 2 / 3);
    Texture2D* texture = Make<Texture2D>();
    LogCapture log;
    ASSERT_TRUE(Texture2D::LoadImage(*texture, jpeg.data(), jpeg.size(), false, false));
    EXPECT_FALSE(log.Contains("placeholder")) << log.All();
    // The placeholder is RGB24 too, so it is the width of 64 instead of 8 that shows the picture
    // was decoded.
    EXPECT_EQ(64, texture->GetDataWidth());
    EXPECT_EQ(kTexFormatRGB24, texture->GetTextureFormat());
}

TEST_F(ImageFile, GreyFourBitWithTransparencyBecomesARGB32)
{
    // Two pixels per byte: grey 0x3 and 0xC; grey 0x3 is transparent.
    PNGFixture fixture = MakePNGFixture(2, 1, 4, 0, {0x3C});
    // The transparent grey is given at the file's own depth, as 3 and not as the widened 0x33.
    fixture.trns = {0x00, 0x03};
    const std::vector<uint8_t> png = WritePNGFixture(fixture);
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(Texture2D::LoadImage(*texture, png.data(), png.size(), false, false));
    ASSERT_EQ(kTexFormatARGB32, texture->GetTextureFormat());
    // Four-bit grey widens by a factor of 17: 3 becomes 0x33 and 0xC becomes 0xCC. The transparent
    // pixel keeps its grey and loses only its alpha.
    const uint8_t first[4] = {0, 0x33, 0x33, 0x33};
    const uint8_t second[4] = {255, 0xCC, 0xCC, 0xCC};
    EXPECT_EQ(0, std::memcmp(first, Texel(*texture, 0, 0), 4));
    EXPECT_EQ(0, std::memcmp(second, Texel(*texture, 1, 0), 4));
}

TEST_F(ImageFile, PaletteLoadsIntoAMatchingTextureWithoutReinitialising)
{
    PNGFixture fixture = MakePNGFixture(256, 256, 8, 3, std::vector<uint8_t>(256 * 256, 1));
    // Two entries: index 0 is (10, 20, 30) and index 1, used by nearly the whole picture, is (40,
    // 50, 60).
    fixture.palette = {10, 20, 30, 40, 50, 60};
    fixture.rows[0] = 0; // top-left pixel uses the first entry
    const std::vector<uint8_t> png = WritePNGFixture(fixture);
    Texture2D* texture = Make<Texture2D>();
    // Has the size and format that the palette picture loads as, so the existing buffer fits.
    ASSERT_TRUE(texture->InitTexture(256, 256, kTexFormatARGB32, 0, 1, 0));
    const uint8_t* before = texture->GetRawImageData();
    ASSERT_TRUE(Texture2D::LoadImage(*texture, png.data(), png.size(), false, false));
    // An unchanged address shows that the pixels were written into the old buffer.
    EXPECT_EQ(before, texture->GetRawImageData());
    const uint8_t topLeft[4] = {255, 10, 20, 30};
    const uint8_t other[4] = {255, 40, 50, 60};
    EXPECT_EQ(0, std::memcmp(topLeft, Texel(*texture, 0, 255), 4));
    EXPECT_EQ(0, std::memcmp(other, Texel(*texture, 0, 0), 4));
}

TEST_F(ImageFile, SixteenBitRGBIsStrippedToEightBitsWithOpaqueAlpha)
{
    // PNG stores 16-bit samples high byte first, so red is 0x1234 and its kept high byte is 0x12.
    const std::vector<uint8_t> png = WritePNGFixture(MakePNGFixture(1, 1, 16, 2, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}));
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(Texture2D::LoadImage(*texture, png.data(), png.size(), false, false));
    const uint8_t expected[4] = {255, 0x12, 0x56, 0x9A};
    EXPECT_EQ(0, std::memcmp(expected, Texel(*texture, 0, 0), 4));
}

TEST_F(ImageFile, WebImagesLargerThanTheCapAreRefused)
{
    // One row is enough: the width alone takes the picture over the cap.
    const std::vector<uint8_t> png = WritePNGFixture(MakePNGFixture(5000, 1, 8, 0, std::vector<uint8_t>(5000, 9)));
    Texture2D* texture = Make<Texture2D>();
    LogCapture log;
    ASSERT_TRUE(Texture2D::LoadImage(*texture, png.data(), png.size(), false, false, kWebImageMaxSize));
    ExpectPlaceholder(*texture);
    // The same bytes load at full width once the cap argument is left out, so the refusal came
    // from the cap and not from the data.
    ASSERT_TRUE(Texture2D::LoadImage(*texture, png.data(), png.size(), false, false));
    EXPECT_EQ(5000, texture->GetDataWidth());
}

TEST_F(ImageFile, EncodersWriteTheLastDataRowFirstAndRoundTrip)
{
    // The checks below rely on the pattern holding x in red and y in green.
    Texture2D* texture = MakePatternTexture(5, 3);
    texture->GetRawImageData()[3] = 128; // alpha of texel (0, 0)
    std::vector<uint8_t> png;
    ASSERT_TRUE(texture->EncodeToPNG(png));
    DecodedPNG decoded;
    ASSERT_TRUE(ReadPNGFixture(png, decoded));
    EXPECT_EQ(6, decoded.colorType);
    ASSERT_EQ(5, decoded.width);
    // The file's first row is data row 2; its last row holds texel (0, 0).
    EXPECT_EQ(2, decoded.rgba[1]);
    // Skips two rows of five pixels at four bytes each, to byte 40; one more is the green of texel
    // (0, 0).
    EXPECT_EQ(0, decoded.rgba[(2 * 5) * 4 + 1]);
    EXPECT_EQ(128, decoded.rgba[(2 * 5) * 4 + 3]);

    Texture2D* back = Make<Texture2D>();
    ASSERT_TRUE(Texture2D::LoadImage(*back, png.data(), png.size(), false, false));
    std::vector<ColorRGBA32> original(15), loaded(15);
    // Raw bytes can't be compared: the source holds alpha in byte 3, while a loaded RGBA picture
    // holds it in byte 0. GetPixels32 brings both to one layout.
    ASSERT_TRUE(texture->GetPixels32(0, original.data()));
    ASSERT_TRUE(back->GetPixels32(0, loaded.data()));
    EXPECT_EQ(0, std::memcmp(original.data(), loaded.data(), 15 * 4));

    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(texture->EncodeToJPG(jpeg, 100));
    // Loads over the ARGB32 contents of the round trip above, so the texture also has to change
    // format; JPEG has no alpha.
    ASSERT_TRUE(Texture2D::LoadImage(*back, jpeg.data(), jpeg.size(), false, false));
    EXPECT_EQ(kTexFormatRGB24, back->GetTextureFormat());
    // Texel (4, 2) is the top right corner. The encoder's flip and the loader's flip cancel out,
    // so it is back in its old place.
    EXPECT_NEAR(4, Texel(*back, 4, 2)[0], 8);
    EXPECT_NEAR(2, Texel(*back, 4, 2)[1], 8);
}

TEST_F(ImageFile, PNGFilesAreWrittenAndUnwritablePathsFail)
{
    Image image(4, 2, kTexFormatRGB24);
    std::memset(image.GetImageData(), 200, 4 * 2 * 3);
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/norvo-png-test-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string path = folder + "/shot.png";
    ASSERT_TRUE(ConvertImageToPNGFile(image, path));
    std::vector<uint8_t> bytes;
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(nullptr, file);
        // An int, so that a data byte of 0xFF stays distinct from EOF.
        int c;
        while ((c = std::fgetc(file)) != EOF)
            bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(file);
    }
    DecodedPNG decoded;
    ASSERT_TRUE(ReadPNGFixture(bytes, decoded));
    EXPECT_EQ(2, decoded.colorType);
    EXPECT_EQ(200, decoded.rgba[0]);
    // The folder "missing" doesn't exist and the writer doesn't create it, so the file can't be
    // opened.
    EXPECT_FALSE(ConvertImageToPNGFile(image, folder + "/missing/shot.png"));
    // The file goes first, since rmdir removes only empty folders.
    std::remove(path.c_str());
    rmdir(folder.c_str());
}

TEST_F(ImageFile, AlphaImagesEncodeAsRGBAAndCompressedTexturesRefuse)
{
    Image alpha(3, 2, kTexFormatAlpha8);
    std::memset(alpha.GetImageData(), 77, 6);
    std::vector<uint8_t> png;
    ASSERT_TRUE(ConvertImageToPNGBuffer(alpha, png));
    DecodedPNG decoded;
    ASSERT_TRUE(ReadPNGFixture(png, decoded));
    EXPECT_EQ(6, decoded.colorType);
    // The single source channel must arrive as alpha, the fourth byte of the pixel.
    EXPECT_EQ(77, decoded.rgba[3]);

    Texture2D* dxt = Make<Texture2D>();
    ASSERT_TRUE(dxt->InitTexture(8, 8, kTexFormatDXT5, 0, 1, 0));
    LogCapture log;
    std::vector<uint8_t> out;
    // Block-compressed data is refused with an error and not decompressed on the way.
    EXPECT_FALSE(dxt->EncodeToPNG(out));
    EXPECT_TRUE(log.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"));
}
} // namespace
