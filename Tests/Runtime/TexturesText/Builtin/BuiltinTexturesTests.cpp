#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextureTexels.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Texture/Cubemap.h"
#include "Runtime/TexturesText/Texture/DefaultTextures.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/Texture3D.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"

namespace
{
std::map<std::string, Texture*> gBound;

TEST(BuiltinTexels, HaloAttenuationAndDitherFollowTheirRules)
{
    EXPECT_EQ(0, BuiltinTexels::HaloFalloff(0, 0));
    EXPECT_EQ(255, BuiltinTexels::HaloFalloff(32, 32));
    EXPECT_EQ(0, BuiltinTexels::HaloFalloff(32, 0));
    EXPECT_EQ(255u, BuiltinTexels::AttenuationTexel(0, 255));
    EXPECT_EQ(65535u, BuiltinTexels::AttenuationTexel(0, 65535));
    EXPECT_EQ(19u, BuiltinTexels::AttenuationTexel(512, 255));
    EXPECT_EQ(4854u, BuiltinTexels::AttenuationTexel(512, 65535));
    EXPECT_EQ(0u, BuiltinTexels::AttenuationTexel(1023, 255));
    int set[16] = {};
    for (int slice = 0; slice < 16; ++slice)
        for (int j = 0; j < 16; ++j)
            set[slice] += BuiltinTexels::DitherMask(slice, j) == 255;
    EXPECT_EQ(0, set[0]);
    EXPECT_EQ(16, set[15]);
    EXPECT_EQ(9, set[8]);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(i, set[i]) << i;
}

TEST(BuiltinTexels, TheFirstRotationComesFromTheFirstGeneratorOutput)
{
    // t = 0 ^ (0 << 11) = 0; w = 1900727103 ^ (1900727103 >> 19) ^ 0 ^ 0.
    const uint32_t w = 1900727103u ^ (1900727103u >> 19);
    BuiltinTexels::RandomRotationSequence angles;
    EXPECT_NEAR(2.0 * 3.14159265 * (w & 0x7FFFFF) / 8388608.0, angles.NextAngle(), 1e-5);
}

class BuiltinTexturesTest : public TextureTest
{
  protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        gBound.clear();
        TexturesTextServices services;
        services.bindBuiltinTexture = [](const char* name, Texture* texture) { gBound[name] = texture; };
        SetTexturesTextServices(services);
    }
};

TEST_F(BuiltinTexturesTest, TexturesCarryTheirTexelsAndBindToTheirProperties)
{
    GetGraphicsCaps().supportsTextureFormat[kTexFormatLuminanceAlpha16] = 1;
    InitializeBuiltinTextures();
    Texture2D* bump = BuiltinTextures::GetBumpTexture();
    ASSERT_NE(nullptr, bump);
    const uint8_t* texel = bump->GetRawImageData();
    EXPECT_EQ(0x7F, texel[0]);
    EXPECT_EQ(0xFF, texel[2]);
    EXPECT_EQ(13, bump->GetHideFlags());
    EXPECT_EQ(0, bump->GetAnisoLevel());
    EXPECT_TRUE(BuiltinTextures::GetRedTexture()->HasMipMap());

    Texture2D* ramp = BuiltinTextures::GetGreyRampTexture();
    EXPECT_EQ(200, ramp->GetRawImageData()[200 * 4]);
    EXPECT_EQ(kTexWrapClamp, ramp->GetWrapMode());
    EXPECT_EQ(255, BuiltinTextures::GetHaloFalloffTexture()->GetRawImageData()[32 * 64 + 32]);

    Texture2D* attenuation = BuiltinTextures::GetAttenuationTexture();
    EXPECT_EQ(kTexFormatLuminanceAlpha16, attenuation->GetTextureFormat());
    const uint8_t* a = attenuation->GetRawImageData() + 512 * 2;
    EXPECT_EQ(4854, a[0] | a[1] << 8);

    Texture3D* dither = BuiltinTextures::GetDitherMaskTexture();
    ASSERT_NE(nullptr, dither);
    EXPECT_EQ(255, dither->GetRawData()[15 * 16]);
    EXPECT_EQ(kTexFilterNearest, dither->GetFilterMode());

    EXPECT_EQ(BuiltinTextures::GetNeutral2DTexture()->GetTextureID(), GetDefaultTextureID(kTexDimension2D));
    EXPECT_EQ(BuiltinTextures::GetNeutral2DTexture()->GetTextureID(), GetDefaultTextureID(5));
    EXPECT_EQ(BuiltinTextures::GetNeutralCubeTexture()->GetTextureID(), GetDefaultTextureID(kTexDimensionCube));
    EXPECT_EQ(BuiltinTextures::GetGreyTexture(), gBound["gray"]);
    EXPECT_EQ(BuiltinTextures::GetBlackTexture(), gBound["norvo_LightmapInd"]);
    EXPECT_EQ(dither, gBound["_DitherMaskLOD"]);

    // A second call makes nothing new.
    InitializeBuiltinTextures();
    EXPECT_EQ(bump, BuiltinTextures::GetBumpTexture());
}

TEST_F(BuiltinTexturesTest, WithoutVolumeSupportThereIsNoDitherMaskAndAnAlphaAttenuation)
{
    GetGraphicsCaps().has3DTexture = 0;
    GetGraphicsCaps().supportsTextureFormat[kTexFormatLuminanceAlpha16] = 0;
    InitializeBuiltinTextures();
    EXPECT_EQ(nullptr, BuiltinTextures::GetDitherMaskTexture());
    EXPECT_EQ(0, GetDefaultTextureID(kTexDimension3D));
    EXPECT_EQ(nullptr, gBound["_DitherMaskLOD"]);
    Texture2D* attenuation = BuiltinTextures::GetAttenuationTexture();
    EXPECT_EQ(kTexFormatAlpha8, attenuation->GetTextureFormat());
    EXPECT_EQ(19, attenuation->GetRawImageData()[512]);
}
} // namespace
