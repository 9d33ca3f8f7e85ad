/*
 * Checks how the device maps its texture ids to GL names and mirrors GL's texture units, so that
 * it can skip binds that change nothing. Uploading or setting parameters creates the name,
 * SetTexture or a combiner pass binds it and counts the unit, and deletion or invalidation must
 * clear the mirror again. The tests compare three views of one binding: the name map, the device's
 * state and what GL itself reports. Readback of the framebuffer into images is covered as well.
 */
#include <cmath>

#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Shading/TextureStage.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Tests/Runtime/GfxDevices/GLES/GLES20DeviceTest.h"

namespace
{
// Answers for the texture bound to the active unit, so the caller has to bind the one it means
// first.
GLint TexParameter(GLenum name)
{
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// Also depends on the active unit. The tests use it right after a device call, which leaves the
// unit it bound active.
GLint Bound2D()
{
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

class GLES20Textures : public GLES20Device
{
  protected:
    // A fresh 1×1 texture under the id.
    GLuint MakeTexture(TextureID id)
    {
        // One white texel is enough, as the tests look at names and bindings and not at the
        // content. The upload creates the GL name that the map then returns.
        const uint8_t pixel[4] = {255, 255, 255, 255};
        device->UploadTexture2D(id, 2, pixel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
        return GLuint(GetGLTextureNameMap().Find(id));
    }
};
} // namespace

TEST_F(GLES20Textures, SamplerStateFollowsFilterWrapAndMipmaps)
{
    const struct
    {
        int filter, wrap;
        bool mips;
        GLint min, mag, glWrap;
    } cases[] = {
        {0, 0, false, GL_NEAREST, GL_NEAREST, GL_REPEAT},
        {2, 1, false, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE}, // trilinear without mipmaps is bilinear
        {1, 1, true, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_CLAMP_TO_EDGE},
        {2, 0, true, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT},
        {0, 0, true, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, GL_REPEAT},
    };
    // Each case takes an id of its own, so its name is newly made and no filter or wrap setting
    // carries over from the case before.
    TextureID id = 20;
    for (const auto& c : cases)
    {
        device->SetTextureParams(id, 2, c.filter, c.wrap, 1, c.mips, 0);
        const GLuint name = GLuint(GetGLTextureNameMap().Find(id));
        ASSERT_NE(0u, name) << "the parameters make the name";
        // Afterwards unit 0 is active and holds name 0.
        EXPECT_EQ(0, Bound2D());
        EXPECT_EQ(0, device->GetState().activeTextureUnit);
        glBindTexture(GL_TEXTURE_2D, name);
        EXPECT_EQ(c.min, TexParameter(GL_TEXTURE_MIN_FILTER)) << c.filter << c.mips;
        EXPECT_EQ(c.mag, TexParameter(GL_TEXTURE_MAG_FILTER)) << c.filter;
        EXPECT_EQ(c.glWrap, TexParameter(GL_TEXTURE_WRAP_S));
        EXPECT_EQ(c.glWrap, TexParameter(GL_TEXTURE_WRAP_T));
        // Puts GL back to name 0 on this unit, as the device left it, so that its record of the
        // binding stays true.
        glBindTexture(GL_TEXTURE_2D, 0);
        ++id;
    }
}

TEST_F(GLES20Textures, BindingSkipsOnlyAUnitAlreadyCountedWithTheSameName)
{
    const GLuint name = MakeTexture(30);
    // Starts the count at 0. Binding only unit 2 then gives 3, because the count is the highest
    // unit in use plus one and not the number of textures bound.
    device->InvalidateState();
    device->SetTexture(kShaderFragment, 2, 2, 30, 2, INFINITY);
    EXPECT_EQ(3, device->GetState().textureUnitCount);
    // The state stores the GL name and not the id 30. It is signed because -1 stands for a unit
    // with no known texture.
    EXPECT_EQ(int32_t(name), device->GetState().textures[2].texture);
    EXPECT_EQ(GLint(name), Bound2D());
    // GL changed behind the device's back: an unchanged binding is not re-issued.
    glBindTexture(GL_TEXTURE_2D, 0);
    device->SetTexture(kShaderFragment, 2, 2, 30, 2, INFINITY);
    EXPECT_EQ(0, Bound2D());
    EXPECT_EQ(0, device->GetState().textures[2].texGen) << "an unset generation mode becomes none";
}

TEST_F(GLES20Textures, DeletingResetsEveryUnitThatHeldTheTexture)
{
    MakeTexture(40);
    device->SetTexture(kShaderFragment, 0, 0, 40, 2, INFINITY);
    device->SetTexture(kShaderFragment, 3, 3, 40, 2, INFINITY);
    device->DeleteTexture(40);
    for (int unit : {0, 3})
    {
        EXPECT_EQ(-1, device->GetState().textures[unit].texture) << unit;
        EXPECT_EQ(0, device->GetState().textures[unit].dimension) << unit;
    }
    // Made again (GL may hand out the same name): binding it on unit 3 binds.
    const GLuint again = MakeTexture(40);
    // If unit 3 still recorded the deleted name and GL reused it, this call would look redundant
    // and be skipped, leaving nothing bound.
    device->SetTexture(kShaderFragment, 3, 3, 40, 2, INFINITY);
    EXPECT_EQ(GLint(again), Bound2D());
}

TEST_F(GLES20Textures, ContextLossForgetsTheActiveUnit)
{
    MakeTexture(50);
    device->SetTexture(kShaderFragment, 1, 1, 50, 2, INFINITY);
    EXPECT_EQ(1, device->GetState().activeTextureUnit);
    device->InvalidateState();
    // -1 matches no real unit, so the next bind has to select its unit in GL again instead of
    // trusting the old record.
    EXPECT_EQ(-1, device->GetState().activeTextureUnit);
    EXPECT_EQ(0, device->GetState().textureUnitCount);
}

TEST_F(GLES20Textures, ReadbackGivesTheClearedColourInEachImageFormat)
{
    ClearTo(1.0f, 0.5f, 0.0f);
    {
        Image rgba(4, 2, kTexFormatRGBA32); // wider than the read: through the RGBA buffer
        ASSERT_TRUE(device->ReadbackImage(rgba, 0, 0, 2, 2, 1, 0));
        // The read goes to x = 1, so its second row starts 4 bytes into row 1. Green was cleared
        // to 0.5, which is 127.5 as a byte and may round either way, hence the tolerance of 1.
        const uint8_t* p = rgba.GetRowPtr(1) + 4;
        EXPECT_EQ(255, p[0]);
        EXPECT_NEAR(128, p[1], 1);
        EXPECT_EQ(0, p[2]);
        EXPECT_EQ(255, p[3]);
    }
    {
        Image rgb(3, 3, kTexFormatRGB24);
        ASSERT_TRUE(device->ReadbackImage(rgb, 0, 0, 3, 3, 0, 0));
        // The last pixel: row 2, two pixels of 3 bytes in. Rows of 9 bytes do not end on a 4-byte
        // boundary, so a row stride mistake would show here.
        const uint8_t* p = rgb.GetRowPtr(2) + 6;
        EXPECT_EQ(255, p[0]);
        EXPECT_NEAR(128, p[1], 1);
        EXPECT_EQ(0, p[2]);
    }
    {
        Image full(kSize, kSize, kTexFormatRGBA32); // rows line up: read straight in
        ASSERT_TRUE(device->ReadbackImage(full, 0, 0, kSize, kSize, 0, 0));
        EXPECT_EQ(255, full.GetRowPtr(kSize - 1)[(kSize - 1) * 4]);
    }
    Image unsupported(2, 2, kTexFormatRGBA4444);
    EXPECT_FALSE(device->ReadbackImage(unsupported, 0, 0, 2, 2, 0, 0));
    Image small(2, 2, kTexFormatRGBA32);
    LogCapture log;
    EXPECT_FALSE(device->ReadbackImage(small, 0, 0, 4, 4, 0, 0)) << "does not fit the image";
}

TEST_F(GLES20Textures, APassBindsItsUnitsAndLaterPassesCountOnlyTheirOwn)
{
    MakeTexture(60);
    MakeTexture(61);
    ShaderKit::TextureStage stages[2];
    TextureCombinersHandle two = device->CreateTextureCombiners(2, stages, nullptr, false, true);
    TextureCombinersHandle none = device->CreateTextureCombiners(0, nullptr, nullptr, false, true);
    ASSERT_NE(nullptr, two);
    ASSERT_NE(nullptr, none);
    TexEnvData env[2] = {};
    env[0].textureID = 60;
    env[1].textureID = 61;
    // The flags pack the texture dimension, 2, into the low bits, with the identity-matrix flag
    // and the generation mode above it.
    for (TexEnvData& e : env)
        e.flags = 2 | kTexEnvIdentityMatrix | 1 << kTexEnvTexGenShift; // sphere map: needs normals
    const float colors[2][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    device->SetTextureCombinersThreadable(two, env, colors);
    EXPECT_EQ(2, device->GetState().textureUnitCount);
    EXPECT_EQ(GLint(GetGLTextureNameMap().Find(61)), device->GetState().textures[1].texture);
    // Unit 1 takes the second colour, whose green is 1. Afterwards unit 0 is active again,
    // whichever unit was bound last.
    EXPECT_EQ(1.0f, device->GetState().textures[1].envColor[1]);
    EXPECT_EQ(0, device->GetState().activeTextureUnit);
    EXPECT_TRUE(device->IsNormalRequiredForTexGen());

    // An untextured pass afterwards: no unit of the earlier pass is left counting.
    device->SetTextureCombinersThreadable(none, env, colors);
    EXPECT_EQ(0, device->GetState().textureUnitCount);
    EXPECT_FALSE(device->IsNormalRequiredForTexGen());

    device->DeleteTextureCombiners(two);
    device->DeleteTextureCombiners(none);
    // Deletion takes the handle by reference and sets it to null.
    EXPECT_EQ(nullptr, two);
    // Texture stages compete with the other vertex attributes. With 16 attributes this asks for 13
    // stages, which is refused with a null handle; the array really has that many entries, so the
    // count alone is the reason.
    const int tooMany = GetGraphicsCapsGLES().maxVertexAttribs - 3;
    std::vector<ShaderKit::TextureStage> many(static_cast<size_t>(tooMany));
    EXPECT_EQ(nullptr, device->CreateTextureCombiners(tooMany, many.data(), nullptr, false, true));
}
