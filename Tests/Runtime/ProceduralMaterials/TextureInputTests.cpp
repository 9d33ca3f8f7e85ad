// Image inputs: the kit's texture-input request answered from the slot of the input it names, the
// refused formats, the reuse of a slot for the same request, 16-bit widening, the fills when there is
// no usable source, and an image input driving a computed output end to end.
#include <gtest/gtest.h>

#include <cstring>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/ProceduralMaterials/ProceduralMaterialsTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Chosen apart from the fixture's indices 0 to 2 and from the input's own position 3 in the list,
// so a lookup by position instead of by internalIndex would miss it.
const uint32_t kImageIndex = 7;

// The caller's array must hold at least as many bytes as the complete image for the given format
// and size, since that many are copied. With null pixels the texture keeps whatever InitTexture
// left in it.
Texture2D* MakeSource(TextureFormat format, int width, int height, const uint8_t* pixels)
{
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    EXPECT_TRUE(texture->InitTexture(width, height, format, 0, 1, 0));
    if (pixels)
        std::memcpy(texture->GetRawImageData(), pixels, static_cast<size_t>(texture->GetCompleteImageSize()));
    return texture;
}

// A material whose one image input has kit index kImageIndex and the given source; resolved, so its
// slot exists and the source is taken.
ProceduralMaterial* WithImageInput(ProceduralMaterial* material, Texture2D* source)
{
    SubstanceInput input;
    input.name = "picture";
    input.type = 8;
    input.internalType = kSubstanceInputTypeImage;
    input.internalIndex = kImageIndex;
    input.value.texture = PPtr<Texture2D>(source);
    // The input has to be in the list before the two resolve calls, because they work from that
    // list: the first prepares the slot and the second fetches its source.
    material->GetInputs().push_back(input);
    material->ResolveReferences(false);
    material->ResolveTextureInputSources();
    return material;
}

// Plays the kit's side of the exchange. Zeroing the whole record first means that a non-null
// pixels pointer seen later was put there by ApplyTextureInput. The value 0x5A is an arbitrary
// mark that must come back in echo.
PKTextureInput Request(uint32_t width, uint32_t height, uint8_t format)
{
    PKTextureInput request;
    std::memset(&request, 0, sizeof(request));
    request.requestedWidth = width;
    request.requestedHeight = height;
    request.requestedFormat = format;
    request.requestedExtra = 0x5A;
    return request;
}
} // namespace

TEST_F(ProceduralMaterialsTest, ARequestForAnInputNoInputHasOrAFormatOutOfTheTableIsRefused)
{
    // The slot is there even though the input has no source, and the assertion lets the lines
    // below index it.
    ProceduralMaterial* material = WithImageInput(MakeMaterial(MakeArchive()), nullptr);
    ASSERT_EQ(material->GetTextureInputSlots().size(), 1u);
    LogCapture log;
    PKTextureInput request = Request(2, 2, 0);
    // The inputs have the indices 0, 1, 2 and 7, so 99 matches none of them.
    material->ApplyTextureInput(99, &request);
    EXPECT_EQ(log.CountContaining("Failed to push Substance texture input"), 1u);
    EXPECT_EQ(material->GetTextureInputSlots()[0].image, nullptr) << "no slot changed";
    EXPECT_EQ(request.pixels, nullptr);

    // The log is cleared in each round so that every format has to produce its own message. The
    // cast in the failure text prints the format as a number, since uint8_t would be streamed as a
    // character.
    for (uint8_t format : {2, 10, 13, 18, 25})
    {
        log.Clear();
        PKTextureInput refused = Request(2, 2, format);
        material->ApplyTextureInput(kImageIndex, &refused);
        EXPECT_TRUE(log.Contains("Failed to push Substance texture input : unsupported format")) << int(format);
        EXPECT_EQ(material->GetTextureInputSlots()[0].image, nullptr);
    }
}

TEST_F(ProceduralMaterialsTest, SixteenBitFormatsWidenEachByteAndTheSameRequestReusesTheSlot)
{
    // Four different bytes, so a swapped channel would show. Widening repeats the byte in both
    // halves, which is a multiplication by 257: 0x12 becomes 0x1212, 0 stays 0 and 255 becomes
    // 65535, so the full range is kept.
    const uint8_t pixels[] = {0x12, 0x34, 0x56, 0x78};
    ProceduralMaterial* material =
        WithImageInput(MakeMaterial(MakeArchive()), MakeSource(kTexFormatRGBA32, 1, 1, pixels));
    PKTextureInput request = Request(1, 1, 16);
    material->ApplyTextureInput(kImageIndex, &request);
    // Held by reference, so the later checks see what each further call does to the same slot.
    SubstanceTextureInputSlot& slot = material->GetTextureInputSlots()[0];
    ASSERT_NE(slot.buffer, nullptr);
    EXPECT_EQ(request.pixels, slot.buffer) << "the kit reads the 16-bit buffer";
    EXPECT_EQ(request.width, 1);
    EXPECT_EQ(request.format, 16);
    EXPECT_EQ(request.zero, 0);
    EXPECT_EQ(request.echo, 0x5A);
    const uint16_t* wide = static_cast<const uint16_t*>(request.pixels);
    EXPECT_EQ(wide[0], 0x1212);
    EXPECT_EQ(wide[1], 0x3434);
    EXPECT_EQ(wide[2], 0x5656);
    EXPECT_EQ(wide[3], 0x7878);

    // The addresses are noted before the request is repeated; finding them unchanged is the sign
    // that neither the image nor the buffer was made anew.
    const Image* image = slot.image;
    const uint16_t* buffer = slot.buffer;
    material->ApplyTextureInput(kImageIndex, &request);
    EXPECT_EQ(slot.image, image);
    EXPECT_EQ(slot.buffer, buffer) << "same size and format: kept";

    // Another size and format, so the slot must be rebuilt. With three channels per pixel, element
    // 3 is the red of the second pixel, and it equals element 0 because the single source pixel is
    // stretched over all four.
    PKTextureInput bigger = Request(2, 2, 24);
    material->ApplyTextureInput(kImageIndex, &bigger);
    EXPECT_EQ(slot.image->GetWidth(), 2);
    EXPECT_EQ(slot.image->GetFormat(), kTexFormatRGB24);
    EXPECT_EQ(bigger.pixels, slot.buffer);
    EXPECT_EQ(static_cast<const uint16_t*>(bigger.pixels)[0], 0x1212) << "three channels, scaled up";
    EXPECT_EQ(static_cast<const uint16_t*>(bigger.pixels)[3], 0x1212);
}

TEST_F(ProceduralMaterialsTest, NoSourceGivesTransparentBlackAndAnUndecodableOneOpaqueRedWithItsMessages)
{
    ProceduralMaterial* empty = WithImageInput(MakeMaterial(MakeArchive()), nullptr);
    PKTextureInput request = Request(2, 1, 0);
    empty->ApplyTextureInput(kImageIndex, &request);
    ASSERT_NE(request.pixels, nullptr);
    const uint8_t* black = static_cast<const uint8_t*>(request.pixels);
    // Two pixels of four bytes make the eight bytes checked, alpha included, which is what makes
    // the fill transparent and not merely black.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(black[i], 0) << i;

    // This format stores a 4 x 4 block at 4 bits per pixel, so 16 pixels take 8 bytes, exactly
    // what MakeSource copies for this size.
    std::vector<uint8_t> blocks(8, 0x55);
    Texture2D* compressed = MakeSource(kTexFormatATC_RGB4, 4, 4, blocks.data());
    ProceduralMaterial* material = WithImageInput(MakeMaterial(MakeArchive()), compressed);
    LogCapture log;
    PKTextureInput red = Request(2, 1, 0);
    material->ApplyTextureInput(kImageIndex, &red);
    EXPECT_TRUE(log.Contains("Incorrect ProceduralMaterial input"));
    EXPECT_TRUE(log.Contains("ProceduralMaterial: Texture input is compressed in undecompressable format, you should "
                             "switch it to RAW, then reimport the material"));
    ASSERT_NE(red.pixels, nullptr);
    const uint8_t* pixel = static_cast<const uint8_t*>(red.pixels);
    // The first pixel stands for the fill: red and alpha full, green and blue zero.
    EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4), (std::vector<uint8_t>{255, 0, 0, 255}));

    // Freeing drops the image but keeps the slot in the list, so indexing it afterwards is still
    // valid.
    material->FreeTextureInputs();
    EXPECT_EQ(material->GetTextureInputSlots()[0].image, nullptr);
    EXPECT_NE(material->GetTextureInputSlots()[0].record, nullptr) << "the record stays";
}

TEST_F(ProceduralMaterialsTest, AnImageInputsSourceIsComputedIntoTheOutput)
{
    // This package declares no seed and no level, and its picture input has the identifier 13 and
    // comes second. The graph keeps the name Checker because MakeMaterial sets that as the
    // prototype.
    static const char kSource[] = "graph Checker\n"
                                  "input 10 $outputsize int2 1 1\n"
                                  "input 13 picture image\n"
                                  "node pic image image=@picture\n"
                                  "output 20 pic\n";
    // Rows bottom-up in the texture; the material flips them for the kit.
    const uint8_t pixels[] = {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120, 255};
    Texture2D* source = MakeSource(kTexFormatRGBA32, 2, 2, pixels);
    ProceduralMaterial* material = MakeMaterial(MakeArchive(kSource));
    // Leaves $outputsize alone in the list, since the other two inputs of the fixture do not exist
    // in this package.
    material->GetInputs().erase(material->GetInputs().begin() + 1, material->GetInputs().end());
    material->GetInputs()[0].value.scalar[0] = material->GetInputs()[0].value.scalar[1] = 1; // 2 x 2
    SubstanceInput picture;
    picture.name = "picture";
    picture.type = 8;
    picture.internalType = kSubstanceInputTypeImage;
    // Identifier and index both have to agree with the package text: 13 is the number on its input
    // line, and 1 is its place after $outputsize.
    picture.internalIdentifier = 13;
    picture.internalIndex = 1;
    picture.value.texture = PPtr<Texture2D>(source);
    picture.alteredTexturesUID.insert(kCheckerOutputUID);
    material->GetInputs().push_back(picture);
    ProceduralTexture* texture = material->GetTexturePPtrs()[0];
    // MakeMaterial leaves the material asleep, which is what allowed the inputs to be exchanged
    // above. Awakening it comes last, when the list is complete.
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Fatal on a time-out, because back() on an empty list of uploads would be undefined.
    ASSERT_TRUE(PumpUntil([&] { return texture->HasBeenGenerated(); }));
    const RecordedUpload upload = UploadsOf(*texture).back();
    // 2 x 2 pixels of 4 bytes. The size must be certain before the ranges below are cut out of the
    // vector.
    ASSERT_EQ(upload.bytes.size(), 16u);
    // The source's second row, starting with 70, comes out first, and its first row, starting with
    // 10, begins at byte 8 after one row of two pixels. The rows are therefore turned over once
    // between source and upload.
    EXPECT_EQ(std::vector<uint8_t>(upload.bytes.begin(), upload.bytes.begin() + 4),
              (std::vector<uint8_t>{70, 80, 90, 255}));
    EXPECT_EQ(std::vector<uint8_t>(upload.bytes.begin() + 8, upload.bytes.begin() + 12),
              (std::vector<uint8_t>{10, 20, 30, 255}));
}
