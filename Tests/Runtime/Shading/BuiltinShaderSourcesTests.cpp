/*
 * Each shader source is looked up by file name and parsed by the shader class; the tests then
 * check what came out of the parse. One test watches the log while it parses, and the other two
 * create a material from the parsed shader and read its queue, pass count and properties.
 */
#include "Runtime/Shading/BuiltinShaderSources.h"

#include <gtest/gtest.h>

#include <string>

#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Tests/Runtime/Shading/ShaderAssetTest.h"
#include "Tests/Support/LogCapture.h"

typedef ShaderAssetTest BuiltinShaderSourcesTest;

TEST_F(BuiltinShaderSourcesTest, EveryBuiltinSourceParsesCleanly)
{
    for (const char* name :
         {"Internal-ErrorShader.shader", "Internal-Clear.shader", "Sprites-Default.shader", "Normal-VertexLit.shader",
          "Font.shader", "Internal-GUITexture.shader", "UI-Default.shader", "UI-DefaultFont.shader"})
    {
        SCOPED_TRACE(name);
        const char* source = FindBuiltinShaderSource(name);
        // An assertion that stops the test is needed here, because the pointer goes straight into
        // SetScript on the next steps.
        ASSERT_NE(source, nullptr);
        // A new capture for each source keeps a message logged by one shader from counting against
        // the next.
        LogCapture log;
        Shader* shader = Make<Shader>();
        EXPECT_TRUE(shader->SetScript(source));
        EXPECT_TRUE(shader->IsSupported());
        EXPECT_EQ(log.Count(), 0u) << log.All();
    }
    // The whole name, extension included, has to match: a ".mat" name with the stem of a known
    // shader still yields null.
    EXPECT_EQ(FindBuiltinShaderSource("Sprites-Default.mat"), nullptr);
}

TEST_F(BuiltinShaderSourcesTest, SpriteShaderIsTransparentWithTextureAndTint)
{
    Shader* shader = MakeShader(FindBuiltinShaderSource("Sprites-Default.shader"));
    EXPECT_STREQ(shader->GetName(), "Sprites/Default");
    Norvo::Material* material = Norvo::Material::CreateMaterial(*shader, 0);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetRenderQueue(), 3000);
    EXPECT_EQ(material->GetPassCount(), 1);
    EXPECT_TRUE(material->HasProperty(GetPropertyID("_MainTex")));
    EXPECT_TRUE(material->HasProperty(GetPropertyID("_Color")));
}

TEST_F(BuiltinShaderSourcesTest, UIShadersCarryTheStencilPropertiesAndTheGlobalDepthTest)
{
    for (const char* name : {"UI-Default.shader", "UI-DefaultFont.shader"})
    {
        SCOPED_TRACE(name);
        Shader* shader = MakeShader(FindBuiltinShaderSource(name));
        Norvo::Material* material = Norvo::Material::CreateMaterial(*shader, 0);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetRenderQueue(), 3000);
        for (const char* property : {"_MainTex", "_Color", "_Stencil", "_StencilComp", "_StencilOp", "_StencilReadMask",
                                     "_StencilWriteMask", "_ColorMask"})
            EXPECT_TRUE(material->HasProperty(GetPropertyID(property))) << property;
    }
    EXPECT_STREQ(MakeShader(FindBuiltinShaderSource("UI-Default.shader"))->GetName(), "UI/Default");
    EXPECT_STREQ(MakeShader(FindBuiltinShaderSource("UI-DefaultFont.shader"))->GetName(), "UI/Default Font");
    // The depth test is named in brackets, so it comes from a property and not from a fixed value.
    // This is checked in the source text itself, apart from the material's own property list
    // above.
    EXPECT_NE(std::string(FindBuiltinShaderSource("UI-Default.shader")).find("ZTest [norvo_GUIZTestMode]"),
              std::string::npos);
}
