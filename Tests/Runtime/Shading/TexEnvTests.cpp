/*
 * Exercises texture environments, which turn a texture, its scale and offset and a texgen mode
 * into the data handed to the device. An environment also registers itself with its texture, and
 * the texture uses that list to pass on its mip bias and to announce its destruction. The tests
 * cover this two-way link, the defaults that stand in when no texture is set, and the matrix taken
 * from a property sheet.
 */
#include "Runtime/Shading/TexEnv.h"

#include <cstring>

#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TextureDimension.h"
#include "Runtime/TexturesText/Texture/DefaultTextures.h"
#include "Runtime/TexturesText/Texture/Texture.h"
#include "ShadingTest.h"
#include "Tests/Support/LogCapture.h"

using ShaderKit::TexEnv;

namespace
{
class TexEnvTest : public ShadingTest
{
};

TEST_F(TexEnvTest, ScaleAndOffsetWithinEpsilonKeepTheIdentity)
{
    struct Case
    {
        float scaleX, scaleY, offsetX, offsetY;
        bool identity;
        float storedScaleX, storedOffsetX;
    };
    // A difference of 0.0000001 is snapped, so exactly 1 or 0 is stored and the identity stays. A
    // difference of 0.00001 is already outside the tolerance.
    const Case cases[] = {
        {1.0000001f, 1, 0, 0, true, 1, 0}, {1, 1, 0.0000001f, 0, true, 1, 0}, {1, 1, 0.5f, 0, false, 1, 0.5f},
        {2, 1, 0, 0, false, 2, 0},         {1, 1.00001f, 0, 0, false, 1, 0},
    };
    for (const Case& c : cases)
    {
        TexEnv env;
        env.SetScale(c.scaleX, c.scaleY);
        env.SetOffset(c.offsetX, c.offsetY);
        EXPECT_EQ(c.identity, env.IsIdentityMatrix()) << c.scaleX << " " << c.scaleY << " " << c.offsetX;
        EXPECT_EQ(c.storedScaleX, env.GetScale()[0]);
        EXPECT_EQ(c.storedOffsetX, env.GetOffset()[0]);
        // The matrix follows each change: the scale sits in elements 0 and 5, and the offset along
        // x in element 12.
        EXPECT_EQ(env.GetScale()[0], env.GetMatrix()[0]);
        EXPECT_EQ(env.GetScale()[1], env.GetMatrix()[5]);
        EXPECT_EQ(env.GetOffset()[0], env.GetMatrix()[12]);
    }
    TexEnv env;
    env.SetScaleOffsetComponent(3, 0.0f);
    EXPECT_FALSE(env.IsIdentityMatrix()) << "a component write always leaves the identity";
}

TEST_F(TexEnvTest, PrepareDataOfTheAnyDefaultBindsTheDefaultTextureAs2D)
{
    SetDefaultTextureID(kTexDimAny, 77);
    TexEnv& any = GetDefaultTexEnv(kTexDimAny);
    TexEnvData data;
    // The -1 names no overriding matrix property, so no sheet is needed here.
    any.PrepareData(12, -1, nullptr, data);
    EXPECT_EQ(77, data.textureID);
    EXPECT_EQ(12, data.nameID);
    EXPECT_EQ(kTexDim2D, data.flags & kTexEnvDimensionMask);
    EXPECT_TRUE(data.flags & kTexEnvIdentityMatrix);
    EXPECT_EQ(1.0f, data.matrix[0]);
    EXPECT_EQ(77, any.GetEffectiveTextureID());
    EXPECT_EQ(kTexDim2D, any.GetAssignedDimension());
}

TEST_F(TexEnvTest, UVScaleScalesTheMatrixRowsAndClearsTheIdentity)
{
    Texture padded;
    padded.SetTextureID(3);
    padded.SetUVScale(0.5f, 1.0f);
    TexEnv env;
    env.SetTexture(3, kTexDim2D, &padded, nullptr);
    env.SetTexGen(kTexGenSphereMap);
    TexEnvData data;
    env.PrepareData(1, -1, nullptr, data);
    // The environment's own scale and offset are still the identity; the texture's UV scale alone
    // clears the flag.
    EXPECT_FALSE(data.flags & kTexEnvIdentityMatrix);
    // The texgen mode is packed into the flags and has to be masked and shifted back.
    EXPECT_EQ(kTexGenSphereMap, (data.flags & kTexEnvTexGenMask) >> kTexEnvTexGenShift);
    const float expected[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(0, std::memcmp(expected, data.matrix, sizeof(expected)));

    env.SetOffset(0.2f, 0.4f);
    env.PrepareData(1, -1, nullptr, data);
    // The UV scale applies to the offset as well: 0.2 * 0.5 = 0.1 and 0.4 * 1 = 0.4.
    EXPECT_FLOAT_EQ(0.1f, data.matrix[12]);
    EXPECT_FLOAT_EQ(0.4f, data.matrix[13]);
}

TEST_F(TexEnvTest, MatrixPropertyComesFromTheSheet)
{
    SheetRef sheet;
    float matrix[16] = {};
    // The identity has 1 in this place, so a 3 can only have come from the sheet.
    matrix[0] = 3.0f;
    sheet->SetMatrix(GetPropertyID("_TexMatrix"), 16, matrix);
    TexEnv env("_TexMatrix", "", kTexDim2D, kTexGenNone);
    EXPECT_FALSE(env.IsIdentityMatrix());
    float out[16];
    // With -1 the environment reads its own property, _TexMatrix, while another ID takes
    // precedence over it. The result is false in both cases, since a matrix from a property is not
    // treated as the identity.
    EXPECT_FALSE(env.PrepareMatrix(-1, &*sheet, out));
    EXPECT_EQ(3.0f, out[0]);
    // A missing matrix property reads the identity.
    EXPECT_FALSE(env.PrepareMatrix(GetPropertyID("_Missing"), &*sheet, out));
    EXPECT_EQ(1.0f, out[0]);
    // An explicit matrix ends the tie to the property, so the name goes back to -1.
    env.SetMatrix(matrix);
    EXPECT_EQ(-1, env.GetMatrixName());
}

TEST_F(TexEnvTest, DefaultTexturePropertyStandsInForAMissingTexture)
{
    Texture fallback;
    fallback.SetTextureID(21);
    GetGlobalProperties().SetTexture(GetPropertyID("_Fallback"), &fallback);
    TexEnv env("", "_Fallback", kTexDim2D, kTexGenNone);
    // Texture ID 0 counts as missing, which sends the lookup to the property named at
    // construction.
    env.SetTexture(0, kTexDim2D, nullptr, nullptr);
    EXPECT_EQ(21, env.GetEffectiveTextureID());

    GetBuiltinTexEnv(2).SetTexture(33, kTexDim2D, nullptr, nullptr);
    // The name red leads to built-in environment 2 and therefore to its texture 33.
    TexEnv builtin("", "red", kTexDim2D, kTexGenNone);
    builtin.SetTexture(0, kTexDim2D, nullptr, nullptr);
    EXPECT_EQ(33, builtin.GetEffectiveTextureID());
}

TEST_F(TexEnvTest, DimensionMessageNamesBothDimensions)
{
    Texture flat;
    flat.SetDimension(kTexDim2D);
    TexEnv env("", "", kTexDimCube, kTexGenNone);
    LogCapture capture;
    env.SetTexture(4, kTexDim2D, &flat, nullptr);
    EXPECT_TRUE(capture.Contains("Error assigning 2D texture to cubemap texture property: Dimensions must match"))
        << capture.All();
    // The mismatch is only reported; the texture is assigned all the same.
    EXPECT_EQ(4, env.GetTextureID());
    EXPECT_EQ(&flat, env.GetTexture());
}

TEST_F(TexEnvTest, CopiesRegisterWithTheTextureAndUnregisterOnlyThemselves)
{
    Texture texture;
    TexEnv* first = new TexEnv();
    first->SetTexture(1, kTexDim2D, &texture, nullptr);
    TexEnv* second = new TexEnv(*first);
    TexEnv* third = new TexEnv(*first);
    EXPECT_EQ(3, texture.GetUserCount());
    // Users are listed in the order they registered: first at 0, second at 1, third at 2.
    EXPECT_EQ(2, third->GetUserIndex());

    delete first; // the last listed environment takes the freed place
    EXPECT_EQ(2, texture.GetUserCount());
    // The third moved from place 2 to 0. Its stored index has to move with it, or its own removal
    // would later hit the wrong entry.
    EXPECT_EQ(0, third->GetUserIndex());
    // The texture passes the new bias to its listed users, so this shows that both remaining ones
    // are still reachable.
    texture.SetMipBias(1.5f);
    EXPECT_EQ(1.5f, second->GetMipBias());
    EXPECT_EQ(1.5f, third->GetMipBias());

    delete third;
    EXPECT_EQ(1, texture.GetUserCount());
    EXPECT_EQ(0, second->GetUserIndex());
    delete second;
    EXPECT_EQ(0, texture.GetUserCount());
}

TEST_F(TexEnvTest, AnEnvironmentOutlivingItsTextureForgetsIt)
{
    TexEnv env;
    {
        // The inner scope destroys the texture first. It must clear the environment's pointer, or
        // the environment would later unregister from a dead object.
        Texture texture;
        env.SetTexture(1, kTexDim2D, &texture, nullptr);
        EXPECT_EQ(&texture, env.GetTexture());
    }
    EXPECT_EQ(nullptr, env.GetTexture());
    EXPECT_EQ(-1, env.GetUserIndex());
    Texture next;
    env.SetTexture(2, kTexDim2D, &next, nullptr);
    EXPECT_EQ(1, next.GetUserCount());
}

TEST_F(TexEnvTest, TexelSizeReachesTheBuiltinVector)
{
    Texture texture;
    texture.SetTextureID(6);
    texture.SetDataSize(128, 64);
    TexEnv env;
    float out[4] = {};
    env.SetTextureWithTexelSize(&texture, out, 86);
    // The vector begins with 1 / width and ends with the height. The same four values also go to
    // the built-in vector at the given index.
    EXPECT_FLOAT_EQ(1.0f / 128, out[0]);
    EXPECT_FLOAT_EQ(64.0f, out[3]);
    EXPECT_EQ(0, std::memcmp(out, Builtins().vectors[86], sizeof(out)));
    EXPECT_EQ(6, env.GetTextureID());
    // A null output and an index of -1 are accepted together with a null texture, which sets the
    // ID to 0.
    env.SetTextureWithTexelSize(nullptr, nullptr, -1);
    EXPECT_EQ(0, env.GetTextureID());
}

TEST_F(TexEnvTest, Only3DDependsOnTheCapabilities)
{
    GetGraphicsCaps().has3DTexture = 0;
    EXPECT_FALSE(IsTextureDimensionSupported(0, kTexDim3D, kTexGenNone));
    EXPECT_TRUE(IsTextureDimensionSupported(3, kTexDimCube, kTexGenCubeReflect));
    // The capability is read at each query, so the same question now gets the opposite answer.
    GetGraphicsCaps().has3DTexture = 1;
    EXPECT_TRUE(IsTextureDimensionSupported(0, kTexDim3D, kTexGenNone));
}
} // namespace
