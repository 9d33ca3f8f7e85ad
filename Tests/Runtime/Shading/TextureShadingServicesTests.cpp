/*
 * Checks two callbacks that InstallTextureShadingServices puts into the table returned by
 * GetTexturesTextServices: one applies a pass of the clear shader, the other binds a texture to a
 * built-in property by name. The fixture installs them on top of the shader asset setup. The clear
 * test reads its results from the text log of m_CombinerDevice: it looks up the name a state got
 * when it was created and compares it with the name later passed to a set call.
 */
#include "Runtime/Shading/TextureShadingServices.h"

#include <string>

#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/SubShader.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/TexturesText/Texture/LowerResBlitTexture.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"
#include "Tests/Runtime/Shading/ShaderAssetTest.h"

namespace
{
class TextureShadingServicesTest : public ShaderAssetTest
{
  protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        InstallTextureShadingServices();
    }
    void TearDown() override
    {
        // An empty table replaces the installed callbacks while the base fixture is still up, so
        // none of them stays reachable after this test.
        SetTexturesTextServices(TexturesTextServices());
        ShaderAssetTest::TearDown();
    }

    // The state name a creation call starting with `prefix` answered ("... -> name").
    std::string CreatedName(const std::string& prefix) const
    {
        // rfind with position 0 can match only at the start of the call, and the first match wins.
        // The + 3 skips the arrow and its space, leaving the bare name.
        for (const std::string& call : m_CombinerDevice.Calls())
            if (call.rfind(prefix, 0) == 0)
                return call.substr(call.find("-> ") + 3);
        return "none";
    }
    // The argument of the last call named `name` ("name(argument...").
    std::string LastArgument(const std::string& name) const
    {
        std::string found;
        // There is no early return, so a later match overwrites an earlier one. For
        // "SetDepthState(ds1, 0)" the name has 13 characters, the argument starts at 14, the comma
        // is at 17, and 17 - 13 - 1 = 3 characters give "ds1". Without a match the result is
        // empty.
        for (const std::string& call : m_CombinerDevice.Calls())
            if (call.rfind(name + "(", 0) == 0)
                found = call.substr(name.size() + 1, call.find_first_of(",)") - name.size() - 1);
        return found;
    }
};

TEST_F(TextureShadingServicesTest, TheClearShaderHasOnePassPerCombinationOfClearFlags)
{
    const auto apply = GetTexturesTextServices().applyInternalClearPass;
    ASSERT_NE(apply, nullptr);
    Shader* clear = Shader::GetClearShader();
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->IsSupported());
    EXPECT_EQ(clear->GetShaderKitShader()->GetActiveSubShader()->passes.size(), 8u);

    // The space after the digit ends the first argument, so a longer number starting with the same
    // digit does not match.
    const std::string writesDepth = CreatedName("CreateDepthState(1 ");
    const std::string keepsDepth = CreatedName("CreateDepthState(0 ");
    ASSERT_NE(writesDepth, "none");
    ASSERT_NE(keepsDepth, "none");
    EXPECT_TRUE(apply(1));
    EXPECT_EQ(LastArgument("SetDepthState"), keepsDepth) << "colour only leaves depth alone";
    const std::string colourBlend = LastArgument("SetBlendState");
    EXPECT_TRUE(apply(2));
    EXPECT_EQ(LastArgument("SetDepthState"), writesDepth) << "a depth clear writes depth";
    EXPECT_NE(LastArgument("SetBlendState"), colourBlend) << "and masks colour";
    // Flags combine as bits: 3 is colour and depth together, so the blend state of pass 1 must
    // come back.
    EXPECT_TRUE(apply(3));
    EXPECT_EQ(LastArgument("SetBlendState"), colourBlend);
    // Eight passes cover the flags 0 to 7, so 8 and -1 are the nearest values outside the range.
    EXPECT_FALSE(apply(8));
    EXPECT_FALSE(apply(-1));
}

TEST_F(TextureShadingServicesTest, BuiltinTexturesBindByPropertyName)
{
    const auto bind = GetTexturesTextServices().bindBuiltinTexture;
    ASSERT_NE(bind, nullptr);
    LowerResBlitTexture* texture = LowerResBlitTexture::Create(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemTexture);
    // Zero is what an unbound slot reports below, so the texture needs a non-zero ID for the
    // comparison to mean anything.
    ASSERT_NE(texture->GetTextureID(), 0);
    bind("grey", texture);
    EXPECT_EQ(GetBuiltinTexEnv(4).GetTextureID(), static_cast<int>(texture->GetTextureID()));
    EXPECT_EQ(GetBuiltinTexEnv(3).GetTextureID(), 0) << "\"gray\" is a property of its own";
    bind("no such property", texture); // ignored
    // Binding null empties the slot again.
    bind("grey", nullptr);
    EXPECT_EQ(GetBuiltinTexEnv(4).GetTextureID(), 0);
}
} // namespace
