/*
 * Checks the step from shader text to runtime shader: parsing, finding passes and fallbacks in
 * other shaders by name, recording the properties that passes use, and building program variants.
 * Convert runs the whole path and leaves the shader, the parse tree and the errors in one object.
 * Names are looked up through a resolver, which is either an empty table or ShaderTexts, which
 * converts other shaders on demand and so can re-enter the converter. Problems show up either in
 * the error list or in the log, and the tests tell the two apart. The fixture keeps a device
 * current throughout, because conversion creates GPU programs.
 */
#include "Runtime/Shading/Parser/ShaderConversion.h"

#include <map>
#include <memory>
#include <string>

#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/GpuProgramParameters.h"
#include "Runtime/Shading/Parser/ShaderParseTree.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/ShaderErrors.h"
#include "Runtime/Shading/ShaderProgram.h"
#include "Runtime/Shading/SubProgram.h"
#include "Tests/Runtime/Shading/CombinerDevice.h"
#include "Tests/Runtime/Shading/NamedShaders.h"
#include "Tests/Runtime/Shading/ShadingTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Converts shaders from their texts when first asked for, as the shader assets would.
class ShaderTexts : public ShaderKit::ShaderNameResolver
{
  public:
    // The resolver owns the shaders it converted. Entries may be null after a failed conversion,
    // which delete accepts.
    ~ShaderTexts()
    {
        for (auto& entry : converted)
            delete entry.second;
    }
    ShaderKit::RuntimeShader* Resolve(const std::string& name) override
    {
        // Looks for the entry, not for a non-null value, so a shader that failed to convert is not
        // tried again and each name gives the same pointer every time.
        if (converted.count(name))
            return converted[name];
        std::map<std::string, std::string>::const_iterator text = texts.find(name);
        if (text == texts.end())
            return nullptr;
        std::unique_ptr<ShaderKit::ParserShader> tree;
        ShaderErrors nested;
        // Passes itself on as the resolver, so names inside the nested shader are found in the
        // same table. The result is entered after the call returns; during conversion the name is
        // not yet known here, and stopping a cycle is left to the converter.
        ShaderKit::RuntimeShader* shader = ShaderKit::ParseAndConvertShader(
            text->second.data(), text->second.size(), *this, tree, nested, kGfxRendererOpenGLES30);
        // The nested error list ends with this call, so its texts are copied out.
        for (const ShaderErrors::Message& message : nested.GetMessages())
            nestedMessages.push_back(message.text);
        converted[name] = shader;
        return shader;
    }
    std::map<std::string, std::string> texts;
    std::map<std::string, ShaderKit::RuntimeShader*> converted;
    std::vector<std::string> nestedMessages;
};

// Everything one conversion leaves behind. The tree can be set while the shader is null, as when
// no subshader is usable, so the two must be checked separately.
struct Converted
{
    std::unique_ptr<ShaderKit::RuntimeShader> shader;
    std::unique_ptr<ShaderKit::ParserShader> tree;
    ShaderErrors errors;
};

void Convert(const std::string& text, ShaderKit::ShaderNameResolver& resolver, Converted& out)
{
    out.shader.reset(ShaderKit::ParseAndConvertShader(text.data(), text.size(), resolver, out.tree, out.errors,
                                                      kGfxRendererOpenGLES30));
}

// Compares whole texts; part of a message does not match.
bool HasMessage(const ShaderErrors& errors, const std::string& text)
{
    for (const ShaderErrors::Message& message : errors.GetMessages())
        if (message.text == text)
            return true;
    return false;
}

// SHADOW appears twice, at 0 and 2, with OTHER in between. This shows that UsePass takes every
// pass with the name, not just the first, and skips the rest.
const char* const kTwoNamedPasses =
    "Shader \"Base\" { SubShader { Pass { Name \"SHADOW\" } Pass { Name \"OTHER\" } Pass { Name \"SHADOW\" Lighting On "
    "} } }";
} // namespace

class ShaderConversionTest : public ShadingTest
{
  protected:
    void SetUp() override
    {
        ShadingTest::SetUp();
        current.reset(new CurrentDevice(device));
        // Passes such as "Pass { }" have no programs and depend on the fixed-function pipeline, so
        // it is switched on before any shader is converted.
        GetGraphicsCaps().hasFixedFunction = 1;
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the device stops being current before the base
        // fixture is torn down.
        current.reset();
        ShadingTest::TearDown();
    }
    CombinerDevice device;
    std::unique_ptr<CurrentDevice> current;
};

TEST_F(ShaderConversionTest, UsedPassesShareTheNamedPassesOfTheFirstSubShader)
{
    ShaderTexts shaders;
    shaders.texts["Base"] = kTwoNamedPasses;
    Converted result;
    Convert("Shader \"User\" { SubShader { UsePass \"Base/SHADOW\" } }", shaders, result);
    ASSERT_NE(nullptr, result.shader);
    const ShaderKit::SubShader& subShader = *result.shader->subShaders.at(0);
    ASSERT_EQ(2u, subShader.passes.size());
    const ShaderKit::SubShader& base = *shaders.converted["Base"]->subShaders.at(0);
    // Compares addresses: the used passes are the same objects as in Base, not copies. Each is
    // therefore held by two subshaders, which is the reference count of 2 below.
    EXPECT_EQ(base.passes[0], subShader.passes[0]);
    EXPECT_EQ(base.passes[2], subShader.passes[1]);
    EXPECT_EQ(2, base.passes[0]->GetRefCount());
}

TEST_F(ShaderConversionTest, UnusableUsedPassesDropTheirSubShader)
{
    NamedShaders none;
    {
        Converted result;
        LogCapture log;
        // The name is well formed but the shader is unknown. The lone subshader is dropped, so no
        // shader results; the reason goes to the log and the general message to the errors. The
        // tree is kept even so.
        Convert("Shader \"A\" { SubShader { UsePass \"Nowhere/PASS\" } }", none, result);
        EXPECT_EQ(nullptr, result.shader);
        EXPECT_NE(nullptr, result.tree);
        EXPECT_TRUE(HasMessage(result.errors, "No subshaders can run on this graphics card"));
        EXPECT_TRUE(log.Contains("UsePass 'Nowhere/PASS' found no pass"));
    }
    {
        Converted result;
        LogCapture log;
        // Without a slash the name cannot be split into shader and pass. That is an error of its
        // own, and here the general message does not follow it.
        Convert("Shader \"A\" { SubShader { UsePass \"NoSlash\" } Fallback Off }", none, result);
        EXPECT_EQ(nullptr, result.shader);
        EXPECT_TRUE(HasMessage(result.errors, "UsePass: unable to separate shader/passname part in 'NoSlash'"));
        EXPECT_FALSE(HasMessage(result.errors, "No subshaders can run on this graphics card"));
    }
}

TEST_F(ShaderConversionTest, FallbackToItselfAndCyclesAreRefused)
{
    ShaderTexts shaders;
    Converted self;
    // Naming itself as fallback does not make the shader fail: the fallback name is cleared and an
    // error is recorded.
    Convert("Shader \"Me\" { SubShader { Pass { } } Fallback \"Me\" }", shaders, self);
    ASSERT_NE(nullptr, self.shader);
    EXPECT_TRUE(self.shader->fallbackName.empty());
    EXPECT_TRUE(HasMessage(self.errors, "can't fallback to the same shader name 'Me'"));

    // A uses a pass of B, whose fallback is A: the second visit to A is refused, not followed.
    shaders.texts["A"] = "Shader \"A\" { SubShader { UsePass \"B/P\" } SubShader { Pass { } } }";
    shaders.texts["B"] = "Shader \"B\" { SubShader { Pass { Name \"P\" } } Fallback \"A\" }";
    Converted cycle;
    LogCapture log;
    // A is converted from its text directly, so ShaderTexts has no entry for it when B asks. The
    // path is A, then B through UsePass, then A again as B's fallback, where it is refused and
    // logged as not found. B is still built without that fallback, its pass P is usable, and A
    // keeps both subshaders.
    Convert(shaders.texts["A"], shaders, cycle);
    ASSERT_NE(nullptr, cycle.shader);
    EXPECT_EQ(2u, cycle.shader->subShaders.size());
    ASSERT_NE(nullptr, shaders.converted["B"]);
    EXPECT_TRUE(log.Contains("fallback shader 'A' not found"));
}

TEST_F(ShaderConversionTest, StatePropertiesAndDefaultsAreRecorded)
{
    NamedShaders none;
    Converted result;
    Convert("Shader \"P\" { Properties { _Tint (\"Tint\", Color) = (1, 0, 0, 1) _Cut (\"Cut\", Range(0, 1)) = 0.5 "
            "_MainTex (\"Tex\", 2D) = \"white\" { } } "
            "SubShader { Pass { Color [_Tint] AlphaTest Greater [_Cut] SetTexture [_MainTex] { Matrix [_Mat] } } } }",
            none, result);
    ASSERT_NE(nullptr, result.shader);
    const ShaderKit::PropertySheet& defaults = *result.shader->defaultProperties;
    EXPECT_TRUE(defaults.IsColorProperty(GetPropertyID("_Tint")));
    EXPECT_EQ(0.5f, *defaults.GetFloat(GetPropertyID("_Cut")));
    ASSERT_NE(nullptr, defaults.GetTexEnv(GetPropertyID("_MainTex")));
    const ShaderKit::SubShader& subShader = *result.shader->subShaders.at(0);
    // The list holds the id of each property that the state refers to, in the order of the pass
    // text. _Mat is included although the Properties block does not declare it.
    EXPECT_EQ(std::vector<int32_t>(
                  {GetPropertyID("_Tint"), GetPropertyID("_Cut"), GetPropertyID("_MainTex"), GetPropertyID("_Mat")}),
              subShader.stateProperties);
    // Sizes in bytes by kind: 16 for the colour, 4 for the float, 80 for the texture and 64 for
    // the matrix, 164 in total. A change to what is stored per property changes this sum.
    EXPECT_EQ(16 + 4 + 80 + 64, subShader.passes[0]->propertySet.byteTotal);
    // The state keeps the property's id, not its default of 0.5, so the value can be looked up
    // later.
    EXPECT_EQ(GetPropertyID("_Cut"), subShader.passes[0]->state.renderState.alphaTestRef.nameID);
}

TEST_F(ShaderConversionTest, ProgramsListTheirVariantsByKeywordCombination)
{
    // Has to be cleared before Convert, because variants for SHADOWS_NATIVE are dropped while the
    // shader is being built.
    GetGraphicsCaps().hasNativeShadowMap = 0;
    NamedShaders none;
    Converted result;
    Convert("Shader \"V\" { SubShader { Pass { Program \"vp\" { "
            "SubProgram { Keywords { \"KA\" } \"!!GLES3a\" } SubProgram { Keywords { \"KB\" } \"!!GLES3b\" } "
            "SubProgram { Keywords { \"KA\" } \"!!GLES3c\" } "
            "SubProgram { Keywords { \"SHADOWS_NATIVE\" } \"!!GLES3d\" } "
            "SubProgram { ConstBuffer \"Block\" 20 Vector 0 [_InBlock] \"!!GLES3e\" } } } } }",
            none, result);
    ASSERT_NE(nullptr, result.shader);
    const ShaderKit::Program* program =
        result.shader->subShaders.at(0)->passes.at(0)->state.programs.GetProgram(kShaderProgramVertex);
    ASSERT_NE(nullptr, program);
    // Five variants are declared and one is dropped. The rest are grouped by keywords: the two KA
    // variants at 0 and 1 although KB stood between them, KB at 2, and the one without keywords
    // last.
    ASSERT_EQ(4u, program->GetSubProgramCount()); // the native-shadow variant was not made
    ShaderKeywordSet b;
    b.Enable(GetShaderKeywordIndex("KB"));
    EXPECT_EQ(program->GetSubProgram(2), program->FindBestSubProgram(b)); // KA, KA, KB, then no keywords
    const ShaderKit::SubProgram& blocked = *program->GetSubProgram(3);
    ASSERT_EQ(1u, blocked.GetParameters(0).GetConstantBuffers().size());
    // The declared size of 20 bytes is rounded up to the next multiple of 16, which is 32.
    EXPECT_EQ(32, blocked.GetParameters(0).GetConstantBuffers()[0].size);
    EXPECT_EQ(kShaderChannelVertex, blocked.GetChannels().sourceForTarget[1]); // no bindings: the vertex
}
