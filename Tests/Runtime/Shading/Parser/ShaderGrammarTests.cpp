/*
 * Feeds whole shader sources through ShaderKit::ParseShader and checks two results: the tree it
 * returns and the messages it leaves in ShaderErrors. Parse owns the tree, PassText wraps a
 * fragment in the smallest shell that parses, and OnlyPass digs the one pass back out. Syntax
 * errors give a null tree with one message, whereas mistakes in meaning are reported beside a tree
 * that is still returned. Expected numbers are written out as literals, so a change in the
 * parser's value tables shows up here.
 */
#include "Runtime/Shading/Parser/ShaderParser.h"

#include <memory>
#include <string>

#include "Runtime/Shading/CurrentShaderName.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Parser/ShaderParseTree.h"
#include "Runtime/Shading/ShaderErrors.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Tests/Runtime/Shading/ShadingTest.h"

namespace
{
// Takes ownership of the raw tree that ParseShader returns; the result is null when the text does
// not parse. The renderer number decides which sub-programs are kept, so tests without programs
// can leave it at its default.
std::unique_ptr<ShaderKit::ParserShader> Parse(const std::string& text, ShaderErrors& errors, int renderer = 11)
{
    // Callers often pass a temporary string that is gone once this returns, yet read names from
    // the tree afterwards. The tree must therefore hold its own copies and not point into the
    // text.
    return std::unique_ptr<ShaderKit::ParserShader>(ShaderKit::ParseShader(text.data(), text.size(), renderer, errors));
}

// The only pass of the only subshader.
const ShaderKit::ParserPass& OnlyPass(const ShaderKit::ParserShader& shader)
{
    // The cast is unchecked: it is valid just for a plain Pass, not for a UsePass or GrabPass
    // entry in the same list. A missing subshader or pass makes at() throw, which fails the test
    // instead of reading out of range.
    return static_cast<const ShaderKit::ParserPass&>(*shader.subShaders.at(0)->passes.at(0));
}

std::string PassText(const std::string& body)
{
    return "Shader \"T\" { SubShader { Pass { " + body + " } } }";
}

const char* TagValue(const ShaderKit::ShaderTagMap& tags, const char* name)
{
    return ShaderKit::FindTagValue(tags, name);
}
} // namespace

using ShaderGrammarTest = ShadingTest;

TEST_F(ShaderGrammarTest, TheSmallestShaderAndWhatIsNotAShader)
{
    ShaderErrors errors;
    // The three leading bytes are the UTF-8 byte order mark, which must be skipped before the
    // first word. The last hex escape ends by itself because S is not a hex digit; a name starting
    // with A to F there would be swallowed into it.
    std::unique_ptr<ShaderKit::ParserShader> shader = Parse("\xEF\xBB\xBFShader \"Tiny\" { }", errors);
    ASSERT_NE(nullptr, shader);
    EXPECT_EQ("Tiny", shader->name);
    // Parsing also records the name in the shared current shader name, apart from the tree.
    EXPECT_EQ("Tiny", GetCurrentShaderName());
    EXPECT_TRUE(shader->subShaders.empty());
    EXPECT_TRUE(errors.IsEmpty());

    // In order: a subshader without a pass, a shader with state but no subshader, state placed
    // after the subshader in a category, and text after the final brace.
    for (const char* bad :
         {"Shader \"A\" { SubShader { } }", "Shader \"A\" { Lighting On }",
          "Shader \"A\" { Category { SubShader { Pass { } } Lighting On } }", "Shader \"A\" { } trailing"})
    {
        SCOPED_TRACE(bad);
        ShaderErrors failed;
        EXPECT_EQ(nullptr, Parse(bad, failed));
        // Stops the test before begin() is dereferenced on an empty list, and pins that one bad
        // text gives one message, not a cascade.
        ASSERT_EQ(1u, failed.Count());
        EXPECT_EQ("Parse error: syntax error", failed.GetMessages().begin()->text);
    }
}

TEST_F(ShaderGrammarTest, RenderStateForms)
{
    // A pair without a comma fills both the colour and the alpha factors, so the first row repeats
    // 5, 10. With a comma the second pair goes to alpha alone. In the last row the later Blend Off
    // replaces the earlier statement and leaves 1, 0 for both.
    const struct
    {
        const char* body;
        float src, dst, srcAlpha, dstAlpha;
    } blends[] = {{"Blend SrcAlpha OneMinusSrcAlpha", 5, 10, 5, 10},
                  {"Blend One One, Zero SrcAlpha", 1, 1, 0, 5},
                  {"Blend SrcAlpha One Blend Off", 1, 0, 1, 0}};
    for (const auto& c : blends)
    {
        SCOPED_TRACE(c.body);
        ShaderErrors errors;
        std::unique_ptr<ShaderKit::ParserShader> shader = Parse(PassText(c.body), errors);
        ASSERT_NE(nullptr, shader);
        const ShaderKit::ParserState& state = OnlyPass(*shader).state;
        EXPECT_EQ(c.src, state.srcBlend.value);
        EXPECT_EQ(c.dst, state.dstBlend.value);
        EXPECT_EQ(c.srcAlpha, state.srcBlendAlpha.value);
        EXPECT_EQ(c.dstAlpha, state.dstBlendAlpha.value);
    }
    ShaderErrors errors;
    std::unique_ptr<ShaderKit::ParserShader> shader =
        Parse(PassText("ZTest On AlphaTest On 0.5 Cull [_Cull] Color (1, 0.5, [_G]) "
                       "Stencil { Ref 3 Comp Equal PassBack Replace } Fog { Mode Linear Range 1, 9 }"),
              errors);
    // The first parser message is printed on failure; the IsEmpty check keeps begin() from being
    // dereferenced when there is none.
    ASSERT_NE(nullptr, shader) << (errors.IsEmpty() ? "" : errors.GetMessages().begin()->text);
    const ShaderKit::ParserState& state = OnlyPass(*shader).state;
    // On is accepted in place of a comparison and gives 4, the value the lexer gives LEqual.
    // AlphaTest treats it the same way and then reads 0.5 as its reference.
    EXPECT_EQ(4.0f, state.zTest.value);
    EXPECT_EQ(4.0f, state.alphaTestFunc.value);
    EXPECT_EQ(0.5f, state.alphaTestRef.value);
    // A bracketed name is stored as a property ID, so the value is looked up when the state is
    // used, not at parse time.
    EXPECT_EQ(GetPropertyID("_Cull"), state.cull.propertyID);
    EXPECT_EQ(1.0f, state.color.components[3].value); // three components: alpha 1
    EXPECT_EQ(GetPropertyID("_G"), state.color.components[2].propertyID);
    EXPECT_EQ(3.0f, state.stencilRef.value);
    EXPECT_EQ(3.0f, state.stencilOps.comparison.value);
    // PassBack writes to the back-face group, while Comp without a suffix goes to the general
    // group checked above.
    EXPECT_EQ(2.0f, state.stencilOpsBack.pass.value);
    EXPECT_EQ(1, state.fogMode);
    EXPECT_EQ(9.0f, state.fogEnd.value);
    // A propertyID of -1 marks a plain constant, so the 9 from Range is what counts.
    EXPECT_EQ(-1, state.fogEnd.propertyID);
    EXPECT_EQ(GetPropertyID("norvo_FogDensity"), state.fogDensity.propertyID); // untouched default
}

TEST_F(ShaderGrammarTest, BlocksInheritTagsNamesAndLevels)
{
    ShaderErrors errors;
    std::unique_ptr<ShaderKit::ParserShader> shader =
        Parse("Shader \"T\" { Category { Tags { \"Queue\" = \"Transparent\" } "
              "SubShader { Tags { \"Queue\" = \"Geometry\" \"RenderType\" = \"Opaque\" } Name \"FIRST\" "
              "Pass { LOD 50 } LOD 300 Pass { Name \"OWN\" } } } }",
              errors);
    ASSERT_NE(nullptr, shader);
    const ShaderKit::ParserSubShader& subShader = *shader->subShaders.at(0);
    // The outer block wins when both set the same tag: Category's Transparent beats the
    // subshader's Geometry. RenderType is set just by the subshader, so it is added to the
    // inherited tags.
    EXPECT_STREQ("Transparent", TagValue(subShader.tags, "Queue"));
    EXPECT_STREQ("Opaque", TagValue(subShader.tags, "RenderType"));
    EXPECT_EQ(300, subShader.lod);
    ASSERT_EQ(2u, subShader.passes.size());
    const ShaderKit::ParserPass& first = static_cast<const ShaderKit::ParserPass&>(*subShader.passes[0]);
    const ShaderKit::ParserPass& second = static_cast<const ShaderKit::ParserPass&>(*subShader.passes[1]);
    // A pass without a name takes the one from its subshader, while its own LOD 50 beats the
    // surrounding level.
    EXPECT_EQ("FIRST", first.state.name);
    EXPECT_EQ(50, first.state.lod);
    EXPECT_EQ("OWN", second.state.name);
    // The second pass gives no LOD and gets the subshader's 300; OWN shows that a pass's own name
    // beats the inherited FIRST.
    EXPECT_EQ(300, second.state.lod);
    // The merged tags reach down to the pass, though it has no Tags block itself.
    EXPECT_STREQ("Opaque", TagValue(second.state.tags, "RenderType"));
}

TEST_F(ShaderGrammarTest, CombinerWords)
{
    // Without a comma one expression fills both words, so colour and alpha are equal. The row with
    // a comma gives them separate expressions. The top byte follows the scale word: 1 without one,
    // 2 for Double, 4 for Quad.
    const struct
    {
        const char* stage;
        uint32_t color, alpha;
    } cases[] = {
        {"combine texture * primary Double", 0x02010103u, 0x02010103u},
        {"combine previous, texture", 0x01000000u, 0x01050004u},
        {"combine texture lerp(texture) previous", 0x01018100u, 0x01018100u},
        {"combine one - texture * primary + previous Quad", 0x0409A300u, 0x0409A300u},
        {"combine texture +- primary", 0x01010303u, 0x01010303u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stage);
        ShaderErrors errors;
        std::unique_ptr<ShaderKit::ParserShader> shader =
            Parse(PassText(std::string("SetTexture [_MainTex] { ") + c.stage + " }"), errors);
        ASSERT_NE(nullptr, shader);
        const ShaderKit::ParserTextureStage& stage = OnlyPass(*shader).textureStages.at(0);
        EXPECT_EQ(GetPropertyID("_MainTex"), stage.texturePropertyID);
        EXPECT_EQ(c.color, stage.colorCombiner);
        EXPECT_EQ(c.alpha, stage.alphaCombiner);
    }
}

TEST_F(ShaderGrammarTest, PropertiesAndOtherShaderParts)
{
    ShaderErrors errors;
    std::unique_ptr<ShaderKit::ParserShader> shader =
        Parse("Shader \"T\" { Properties { [HideInInspector] [Toggle] _F (\"F\", Float) = (1, 2, 3) "
              "_R (\"R\", Range(0, 2)) = 1.5 _Tex (\"Tex\", 2D) = \"white\" { TexGen SphereMap Cube } } "
              "SubShader { UsePass \"Other/PASS\" GrabPass { Name \"G\" \"_Grabbed\" } } "
              "Fallback \"Diffuse\", 1 Dependency \"Base\" = \"Hidden/Base\" CustomEditor \"Ed\" }",
              errors);
    ASSERT_NE(nullptr, shader);
    ASSERT_EQ(3u, shader->properties.size());
    const ShaderKit::ParserProperty& f = shader->properties[0];
    // The form of the default value decides the type: _F is declared Float, but (1, 2, 3) turns it
    // into a vector whose missing fourth component becomes 1.
    EXPECT_EQ(ShaderKit::kParserPropertyVector, f.type);
    EXPECT_EQ(1.0f, f.defaultVector[3]);
    // HideInInspector is turned into a flag and taken out of the attribute list, whereas Toggle
    // stays there as text.
    EXPECT_EQ(ShaderKit::kParserPropertyHideInInspector, f.flags);
    EXPECT_EQ(std::vector<std::string>({"Toggle"}), f.attributes);
    EXPECT_EQ(2.0f, shader->properties[1].rangeMax);
    const ShaderKit::ParserTexEnv& env = shader->properties[2].texEnv;
    EXPECT_EQ("white", env.defaultTexture);
    EXPECT_EQ(2, env.dimension); // the kind's dimension wins
    EXPECT_EQ(1, env.texGenMode);
    const ShaderKit::ParserSubShader& subShader = *shader->subShaders.at(0);
    ASSERT_EQ(2u, subShader.passes.size());
    // The pass list mixes kinds in source order, so each cast must match the kind written at that
    // position.
    EXPECT_EQ("Other/PASS", static_cast<const ShaderKit::ParserUsePass&>(*subShader.passes[0]).name);
    EXPECT_EQ("_Grabbed", static_cast<const ShaderKit::ParserGrabPass&>(*subShader.passes[1]).textureName);
    EXPECT_EQ("Diffuse", shader->fallback);
    EXPECT_EQ("Hidden/Base", shader->dependencies.at(0).second);
    EXPECT_EQ("Ed", shader->customEditor);
}

TEST_F(ShaderGrammarTest, ProgramsKeepTheSubProgramsOfThisPlatform)
{
    const std::string text =
        PassText("Program \"vp\" { SubProgram \"d3d9\" { \"skip\" } SubProgram \"gles \" { Keywords { \"FOG_ON\" } "
                 "Bind \"normal\" Normal Vector 3 [_Color] Matrix 0 [_M] 3 SetTexture [_T] 2D \"!!GLESkeep\" } "
                 "SubProgram \"gles\" { \"skip\" } }");
    ShaderErrors errors;
    std::unique_ptr<ShaderKit::ParserShader> shader = Parse(text, errors, 8);
    ASSERT_NE(nullptr, shader);
    // Programs sit in a fixed slot per kind, and "vp" lands in slot 1; the slot is null when the
    // pass has no such program.
    const ShaderKit::ParserProgram* program = OnlyPass(*shader).programs[1].get();
    ASSERT_NE(nullptr, program);
    // Renderer 8 keeps just the name "gles " with its trailing space; both "d3d9" and "gles"
    // without the space are dropped.
    ASSERT_EQ(1u, program->subPrograms.size());
    const ShaderKit::ParserSubProgram& sub = *program->subPrograms[0];
    EXPECT_EQ("!!GLESkeep", sub.source);
    // Keyword indices are handed out at run time, so the expected bit is computed from the index
    // and not written as a literal.
    EXPECT_EQ(uint64_t(1) << GetShaderKeywordIndex("FOG_ON"), sub.keywords);
    EXPECT_EQ(kShaderChannelNormal, sub.channels.sourceForTarget[3]);
    EXPECT_EQ(4, sub.valueParams.at(0).dimension);
    EXPECT_EQ(3, sub.matrixParams.at(0).dimension);
    // The texture line gives no sampler number; the parser assigns 0 to this first one.
    EXPECT_EQ(0, sub.textureParams.at(0).samplerIndex);
    // Renderers without a platform word keep every sub-program.
    ShaderErrors all;
    // This assignment frees the first tree, so program and sub dangle from here on and must not be
    // read again.
    shader = Parse(text, all, 11);
    EXPECT_EQ(3u, OnlyPass(*shader).programs[1]->subPrograms.size());
}

TEST_F(ShaderGrammarTest, ProgramAndBindingMistakesAreErrorsButParse)
{
    ShaderErrors errors;
    std::unique_ptr<ShaderKit::ParserShader> shader =
        Parse(PassText("BindChannels { Bind \"normal\", color } Program \"xx\" { } Program \"fp\" { } "
                       "Program \"fp\" { }"),
              errors);
    ASSERT_NE(nullptr, shader);
    EXPECT_TRUE(errors.HasErrors());
    std::vector<std::string> texts;
    for (const ShaderErrors::Message& message : errors.GetMessages())
        texts.push_back(message.text);
    // Comparing whole vectors fixes the number and the order of messages, which follow the source.
    // The first "fp" block adds none; just its repetition does.
    EXPECT_EQ(std::vector<std::string>({"Invalid channel binding (1 to 2)", "Shader program had errors",
                                        "Shader program of type 'fp' already exists"}),
              texts);
    // The refused binding leaves no trace in the channel map.
    EXPECT_EQ(0u, OnlyPass(*shader).state.channels.targetMask);
}

TEST_F(ShaderGrammarTest, DeepNestingGrowsTheStackUpToItsLimit)
{
    // Each brace is closed again, so a failure at great depth comes from the nesting and not from
    // bad syntax. An open Category keeps its entries on the parser stack until it closes.
    const auto nested = [](int depth)
    {
        std::string text = "Shader \"Deep\" { ";
        for (int i = 0; i < depth; ++i)
            text += "Category { ";
        text += "SubShader { Pass { } } ";
        for (int i = 0; i < depth; ++i)
            text += "} ";
        return text + "}";
    };
    ShaderErrors errors;
    std::unique_ptr<ShaderKit::ParserShader> shader = Parse(nested(300), errors);
    ASSERT_NE(nullptr, shader);
    // However deep it sits, the subshader ends up in the shader's own flat list.
    EXPECT_EQ(1u, shader->subShaders.size());
    ShaderErrors tooDeep;
    EXPECT_EQ(nullptr, Parse(nested(5000), tooDeep));
    ASSERT_EQ(1u, tooDeep.Count());
    EXPECT_EQ("Parse error: memory exhausted", tooDeep.GetMessages().begin()->text);
}
