/*
 * Drives texture uploads, render surfaces and native textures through the Metal device, then
 * checks what ends up under each texture ID. Most tests upload, look the ID up again with
 * GetNativeTextureMetal or FindMetalTexture, and compare size, pixel format or stored bytes.
 * Others use Count on the recorded Metal calls, because a skipped bind or a zero row size shows
 * only there. Two sets of books are checked: the table from texture ID to Metal texture, and the
 * allocation registry that totals the bytes. Uploading twice to one ID either reuses the texture
 * or replaces it, and several tests depend on that.
 */
#include <vector>

#include "MetalDeviceTest.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevices/Metal/MetalTextureUpload.h"
#include "Runtime/GfxDevices/Metal/MetalTextures.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using MetalTexturesTest = MetalDeviceTest;

const TextureID kTexture = 41;

std::vector<uint8_t> ChainBytes(int width, int height, int format, int levels)
{
    // The size is exact, so a test can drop a single byte to fall short. For 8 x 8 RGBA32 with 4
    // levels it is 256 + 64 + 16 + 4 = 340 bytes.
    return std::vector<uint8_t>((size_t)CalculateMipChainSize(width, height, format, levels), 0x11);
}

void Upload2D(GfxDevice& device, TextureID id, int width, int height, int format, int levels, int skip,
              const std::vector<uint8_t>& data)
{
    // The last argument is 0 here; the RGB24 test passes 1 in that place and gets an sRGB pixel
    // format.
    device.UploadTexture2D(id, 2, data.data(), (int)data.size(), width, height, format, levels, 0, skip, 0, 0);
}

TEST_F(MetalTexturesTest, SkippedLevelsStopBeforeALevelSmallerThanEight)
{
    // The levels are 16, 8, 4, 2 and 1 texels wide. Skipping two would start at 4 x 4, which is
    // below eight, so only one is skipped and the four levels from 8 x 8 down remain.
    Upload2D(*device, kTexture, 16, 16, kTexFormatRGBA32, 5, 2, ChainBytes(16, 16, kTexFormatRGBA32, 5));
    const MTLTexture* texture = GetNativeTextureMetal(kTexture);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(8u, texture->width());
    EXPECT_EQ(8u, texture->height());
    EXPECT_EQ(4u, texture->mipmapLevelCount());
}

TEST_F(MetalTexturesTest, ATextureTooLargeAtEveryLevelBecomesTheOneTexelReplacement)
{
    const std::vector<uint8_t> data(16, 0);
    // The 16 bytes come nowhere near the 8192 x 8192 x 4 that this level would need. The
    // replacement is expected all the same, so the result does not depend on complete data.
    device->UploadTexture2D(kTexture, 2, data.data(), (int)data.size(), 8192, 8192, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    const MTLTexture* texture = GetNativeTextureMetal(kTexture);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(1u, texture->width());
    EXPECT_EQ(MTLPixelFormatRGBA8Unorm, texture->pixelFormat());
    // FF 80 80 FF as ARGB, stored as RGBA.
    EXPECT_EQ((std::vector<uint8_t>{0x80, 0x80, 0xFF, 0xFF}), texture->levelBytes(0));
}

TEST_F(MetalTexturesTest, AChangedSizeOrFormatMakesANewTextureAndTheSameOneReusesIt)
{
    Upload2D(*device, kTexture, 4, 4, kTexFormatRGBA32, 1, 0, ChainBytes(4, 4, kTexFormatRGBA32, 1));
    // Kept only to compare addresses. A later upload may release this texture, so nothing is read
    // through the pointer.
    const MTLTexture* first = GetNativeTextureMetal(kTexture);
    Upload2D(*device, kTexture, 4, 4, kTexFormatRGBA32, 1, 0, ChainBytes(4, 4, kTexFormatRGBA32, 1));
    EXPECT_EQ(first, GetNativeTextureMetal(kTexture));
    Upload2D(*device, kTexture, 8, 4, kTexFormatRGBA32, 1, 0, ChainBytes(8, 4, kTexFormatRGBA32, 1));
    ASSERT_NE(first, GetNativeTextureMetal(kTexture));
    EXPECT_EQ(8u, GetNativeTextureMetal(kTexture)->width());
    // The size stays 8 x 4 and only the format changes, which must be enough to replace the
    // texture.
    Upload2D(*device, kTexture, 8, 4, kTexFormatAlpha8, 1, 0, ChainBytes(8, 4, kTexFormatAlpha8, 1));
    EXPECT_EQ(MTLPixelFormatA8Unorm, GetNativeTextureMetal(kTexture)->pixelFormat());
    // Every upload used the same ID, so the replaced textures leave no entries behind.
    EXPECT_EQ(1, GetMetalTextureCount());
}

TEST_F(MetalTexturesTest, DataShorterThanItsLevelsIsRefusedAndRegistersNothing)
{
    LogCapture log;
    std::vector<uint8_t> data = ChainBytes(8, 8, kTexFormatRGBA32, 4);
    // One byte short of 340, the smallest shortage there can be. The refusal must come before an
    // entry is made, because the lookup below expects none.
    data.pop_back();
    Upload2D(*device, kTexture, 8, 8, kTexFormatRGBA32, 4, 0, data);
    EXPECT_EQ(nullptr, FindMetalTexture(kTexture));
    EXPECT_TRUE(log.Contains("levels need 340 bytes but 339 were given"));
    // Cube faces too short for their levels, and a null pointer.
    UploadTextureCubeMetal(kTexture, data.data(), (int)data.size(), 16, 8, kTexFormatRGBA32, 1, 0);
    // The stated 1000 bytes would be plenty for 2 x 2 x 2 texels of four bytes, so the null
    // pointer alone has to cause the refusal.
    UploadTexture3DMetal(kTexture, nullptr, 1000, 2, 2, 2, kTexFormatRGBA32, 1);
    EXPECT_EQ(nullptr, FindMetalTexture(kTexture));
}

TEST_F(MetalTexturesTest, FormatsMetalLacksAreConvertedOrRegisteredWithoutATexture)
{
    const std::vector<uint8_t> rgb = {1, 2, 3, 4, 5, 6};
    // Two RGB24 texels in a 2 x 1 image. The final 1 asks for sRGB, so this upload covers both the
    // widening to four bytes and the choice of the sRGB format.
    device->UploadTexture2D(kTexture, 2, rgb.data(), 6, 2, 1, kTexFormatRGB24, 1, 0, 0, 0, 1);
    const MTLTexture* texture = GetNativeTextureMetal(kTexture);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(MTLPixelFormatRGBA8Unorm_sRGB, texture->pixelFormat());
    // Each three-byte texel gains an alpha of 255, so 1 2 3 becomes 1 2 3 255.
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}), texture->levelBytes(0));

    // A 4 x 4 DXT1 image is a single block of 8 bytes, so the data is complete and only the format
    // stands in the way.
    const std::vector<uint8_t> dxt(8, 0);
    device->UploadTexture2D(kTexture + 1, 2, dxt.data(), 8, 4, 4, kTexFormatDXT1, 1, 0, 0, 0, 0);
    ASSERT_NE(nullptr, FindMetalTexture(kTexture + 1));
    // The entry exists but holds no texture. Code that finds an entry must still test its texture
    // pointer before use.
    EXPECT_EQ(nullptr, FindMetalTexture(kTexture + 1)->texture);
    // Binding an ID whose entry has no texture must not reach the encoder.
    device->SetTexture(kShaderFragment, 0, 0, kTexture + 1, 2, 0);
    EXPECT_EQ(0u, Count("setFragmentTexture"));
}

TEST_F(MetalTexturesTest, PvrtcLevelsPassNoRowOrImageSize)
{
    const std::vector<uint8_t> data = ChainBytes(8, 8, kTexFormatPVRTC_RGB4, 1);
    Upload2D(*device, kTexture, 8, 8, kTexFormatPVRTC_RGB4, 1, 0, data);
    // Metal requires zero for both sizes when the pixel format is PVRTC, since its blocks are not
    // stored in rows. Passing a computed row size would break the upload.
    EXPECT_EQ(1u, Count("replaceRegion x=0 y=0 z=0 w=8 h=8 level=0 slice=0 bytesPerRow=0 bytesPerImage=0"));
}

TEST_F(MetalTexturesTest, CubeFacesAndVolumeSlicesGoToTheirPlaces)
{
    // Six faces of 2 x 2 RGBA32 texels, 16 bytes each. Every face is filled with its own index, so
    // reading back sixteen fives from slice 5 proves the last face landed in its place.
    std::vector<uint8_t> faces(6 * 16);
    for (size_t i = 0; i < faces.size(); ++i)
        faces[i] = (uint8_t)(i / 16);
    device->UploadTextureCube(kTexture, faces.data(), (int)faces.size(), 16, 2, kTexFormatRGBA32, 1, 0, 0);
    const MTLTexture* cube = GetNativeTextureMetal(kTexture);
    ASSERT_NE(nullptr, cube);
    EXPECT_EQ(MTLTextureTypeCube, cube->descriptor().textureType);
    EXPECT_EQ(std::vector<uint8_t>(16, 5), cube->levelBytes(0, 5));

    // Level 0 is 1 x 1 x 2 texels, or 8 bytes. Level 1 halves the depth to one slice and takes the
    // last 4. Counting upwards through all 12 bytes shows where each level was read from.
    std::vector<uint8_t> volume(2 * 4 + 4);
    for (size_t i = 0; i < volume.size(); ++i)
        volume[i] = (uint8_t)i;
    device->UploadTexture3D(kTexture + 1, volume.data(), (int)volume.size(), 1, 1, 2, kTexFormatRGBA32, 2, 0);
    const MTLTexture* texture = GetNativeTextureMetal(kTexture + 1);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(MTLTextureType3D, texture->descriptor().textureType);
    EXPECT_EQ((std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}), texture->levelBytes(0));
    EXPECT_EQ((std::vector<uint8_t>{8, 9, 10, 11}), texture->levelBytes(1));
}

TEST_F(MetalTexturesTest, TextureMemoryIsEnteredInTheAllocationRegistryUntilTheTextureIsDeleted)
{
    // Entries made before this test may already count towards the total, so every expectation
    // below is relative to this value.
    const size_t before = GetRegisteredExternalAllocationTotal();
    Upload2D(*device, kTexture, 4, 4, kTexFormatRGBA32, 1, 0, ChainBytes(4, 4, kTexFormatRGBA32, 1));
    // 4 x 4 texels at four bytes each make 64.
    EXPECT_EQ(before + 64, GetRegisteredExternalAllocationTotal());
    Upload2D(*device, kTexture, 4, 4, kTexFormatRGBA32, 1, 0, ChainBytes(4, 4, kTexFormatRGBA32, 1));
    EXPECT_EQ(before + 64, GetRegisteredExternalAllocationTotal()) << "the reused texture is not counted twice";
    // A new texture replaces the entry: 8 x 8 at four bytes for the 24-bit format, a third more for mips.
    Upload2D(*device, kTexture, 8, 8, kTexFormatRGB24, 4, 0, ChainBytes(8, 8, kTexFormatRGB24, 4));
    // 256 x 1.33 is 340.48, cut to 340. The earlier 64 bytes must be gone from the total.
    EXPECT_EQ(before + size_t(256 * 1.33), GetRegisteredExternalAllocationTotal());

    std::vector<uint8_t> faces(6 * 16);
    device->UploadTextureCube(kTexture + 1, faces.data(), (int)faces.size(), 16, 2, kTexFormatRGBA32, 1, 0, 0);
    // The cube adds 6 x 16 = 96 bytes to the 340 of the first texture, since the entries of
    // different IDs add up.
    EXPECT_EQ(before + size_t(256 * 1.33) + 6 * 16, GetRegisteredExternalAllocationTotal()) << "six faces";

    // Each deletion must take out exactly what its upload entered, 340 and then 96 bytes, or the
    // total would not return to its starting value.
    device->DeleteTexture(kTexture);
    device->DeleteTexture(kTexture + 1);
    EXPECT_EQ(before, GetRegisteredExternalAllocationTotal());
    EXPECT_EQ(nullptr, GetNativeTextureMetal(kTexture));
}

TEST_F(MetalTexturesTest, ClearingTheRegistryWithTheDeviceTakesItsTexturesOutOfTheAllocationRegistry)
{
    const size_t before = GetRegisteredExternalAllocationTotal();
    Upload2D(*device, kTexture, 4, 4, kTexFormatRGBA32, 1, 0, ChainBytes(4, 4, kTexFormatRGBA32, 1));
    // The placeholder has an entry under its ID but adds nothing to the allocation total, which
    // stays at 64 bytes. Clearing has to cope with both kinds of entry.
    BindPlaceholderTexture(kTexture + 1);
    ASSERT_EQ(before + 64, GetRegisteredExternalAllocationTotal());
    // No DeleteTexture comes before this, so the clear itself must withdraw the 64 bytes.
    ClearMetalTextures();
    EXPECT_EQ(before, GetRegisteredExternalAllocationTotal());
}

TEST_F(MetalTexturesTest, TexturesWithTheSameSettingsShareOneSampler)
{
    Upload2D(*device, kTexture, 4, 4, kTexFormatRGBA32, 1, 0, ChainBytes(4, 4, kTexFormatRGBA32, 1));
    Upload2D(*device, kTexture + 1, 4, 4, kTexFormatRGBA32, 1, 0, ChainBytes(4, 4, kTexFormatRGBA32, 1));
    // An anisotropy of 32 is requested, but the sampler below is created with 16, the highest that
    // Metal accepts.
    device->SetTextureParams(kTexture, 2, 2, 1, 32, true, 0);
    device->SetTextureParams(kTexture + 1, 2, 2, 1, 32, true, 0);
    device->SetTexture(kShaderFragment, 0, 0, kTexture, 2, 0);
    device->SetTexture(kShaderFragment, 1, 1, kTexture + 1, 2, 0);
    device->SetTexture(kShaderFragment, 1, 1, kTexture + 1, 2, 0); // already bound
    // Both textures ask for equal settings, so the second finds the first one's sampler in the
    // cache.
    EXPECT_EQ(1u, device->GetSamplerCache().GetCount());
    EXPECT_EQ(1u, Count("newSampler min=1 mag=1 mip=2 s=0 t=0 r=0 aniso=16"));
    // Three SetTexture calls give two binds, because the third repeats what unit 1 already holds.
    EXPECT_EQ(2u, Count("setFragmentTexture"));
    EXPECT_EQ(2u, Count("setFragmentSamplerState"));
    // A default key has wrap 0, which becomes address mode 2, Metal's repeat. The textures above
    // used wrap 1 and got mode 0, clamp to edge.
    const MTLSamplerDescriptor repeat = MetalSamplerDescriptorFor(MetalSamplerKey());
    EXPECT_EQ(2u, repeat.sAddressMode);
    EXPECT_EQ("Sampler_flt0_wrap0", repeat.label);
}

TEST_F(MetalTexturesTest, AnUnregisteredTextureBindsNothingAndIsTriedAgain)
{
    // The failed bind must not be remembered as the unit's current texture. Otherwise the
    // identical call after the upload would be skipped as already bound.
    device->SetTexture(kShaderVertex, 0, 0, kTexture, 2, 0);
    EXPECT_EQ(0u, Count("setVertexTexture"));
    Upload2D(*device, kTexture, 4, 4, kTexFormatRGBA32, 1, 0, ChainBytes(4, 4, kTexFormatRGBA32, 1));
    device->SetTexture(kShaderVertex, 0, 0, kTexture, 2, 0);
    EXPECT_EQ(1u, Count("setVertexTexture"));
    device->DeleteTexture(kTexture);
    EXPECT_EQ(nullptr, device->GetNativeTexturePointer(kTexture));
    // Deleting also removes the ID from the name map, where a lookup then gives 0.
    EXPECT_EQ(0u, GetGLTextureNameMap().Find(kTexture));
}

TEST_F(MetalTexturesTest, ARenderTextureIdNamesItsMultisampledTextureAndLeavesWithItsSurface)
{
    // Two samples are requested, so the surface gets a multisampled texture to draw into and a
    // plain one for the resolved image.
    RenderSurfaceHandle target = device->CreateRenderColorSurface(kTexture, 16, 16, 2, 0, 2, 0, 0);
    const RenderSurfaceMetal* surface = static_cast<RenderSurfaceMetal*>(target);
    ASSERT_NE(nullptr, surface->secondTexture);
    EXPECT_EQ(MTLTextureType2DMultisample, surface->texture->descriptor().textureType);
    EXPECT_EQ(MTLTextureType2D, surface->secondTexture->descriptor().textureType);
    EXPECT_EQ(surface->texture.get(), GetNativeTextureMetal(kTexture));

    RenderSurfaceHandle shown = device->CreateRenderColorSurface(kTexture + 1, 16, 16, 1, 0, 2, 0, 0);
    // The resolve shows up as a change of pointer: the ID of shown now yields the plain texture of
    // target.
    device->ResolveColorSurface(target, shown);
    EXPECT_EQ(surface->secondTexture.get(), GetNativeTextureMetal(kTexture + 1));

    // The handle is passed by reference and comes back null. From here on surface points at the
    // destroyed object and must not be read.
    device->DestroyRenderSurface(target);
    EXPECT_EQ(nullptr, target);
    EXPECT_EQ(nullptr, FindMetalTexture(kTexture));

    // The back buffer belongs to the render context. Destroying it through a handle must do
    // nothing, so the handle keeps its value.
    RenderSurfaceHandle backBuffer = &GetMetalRenderContext().backBufferColor;
    device->DestroyRenderSurface(backBuffer);
    EXPECT_EQ(&GetMetalRenderContext().backBufferColor, backBuffer);
}

TEST_F(MetalTexturesTest, NativeTexturesAndThePlaceholderAreRegisteredUnderTheirIds)
{
    MTLTextureDescriptor descriptor;
    // The test holds its own reference in native, apart from the registration under the ID.
    MTLTextureRef native = GetMetalRenderContext().device->newTextureWithDescriptor(descriptor);
    device->RegisterNativeTexture(kTexture, (intptr_t)native.get());
    EXPECT_EQ(native.get(), device->GetNativeTexturePointer(kTexture));
    device->SetTextureName(kTexture, "Sky");
    // The name reaches the Metal object itself as its label, not just the entry.
    EXPECT_EQ("Sky", native->label());
    device->UnregisterNativeTexture(kTexture);
    EXPECT_EQ(nullptr, FindMetalTexture(kTexture));

    // The ID was freed by the unregistering above, so it can be taken again.
    BindPlaceholderTexture(kTexture);
    const MetalTextureEntry* entry = FindMetalTexture(kTexture);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(MTLPixelFormatBGRA8Unorm, entry->texture->pixelFormat());
    EXPECT_EQ(1, entry->sampler.filter);
    EXPECT_EQ(1, entry->sampler.wrap);
}
} // namespace
