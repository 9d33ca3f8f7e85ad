/*
 * Checks the patcher that adds fog to GLSL sources by editing their text, and the text helpers
 * tested along with it. The golden cases compare both patched sources character by character with
 * strings put together from the constants below, so a changed space or line break in the patcher
 * fails them. PatchShaderFog works in place and reports success by its return value, hence the
 * tests hand it copies. Its last argument chooses between a single fog factor blended in the
 * fragment shader and a fog colour worked out per vertex.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Utility/ShaderFog.h"

#include <string>

namespace
{
// Form used when the deciding source has no #version: "varying" in both stages. The fog variable
// must have the same name and type on each side, or the two shaders would not link.
const std::string kVertexDeclsVarying = "uniform highp vec4 _norvo_FogParams;\nvarying lowp float _norvo_FogVar;\n";
const std::string kFragmentDeclsVarying = "uniform lowp vec4 _norvo_FogColor;\nvarying lowp float _norvo_FogVar;\n";
// Linear fog reads the z and w parameters. With z = -0.1 and w = 1, a position z of 5 gives a
// factor of 0.5.
const std::string kLinearFloat =
    "  _norvo_FogVar = clamp (_norvo_FogParams.z * gl_Position.z + _norvo_FogParams.w, 0.0, 1.0);\n";

const std::string kEs2Vertex = "attribute vec4 pos;\nvoid main() {\n  gl_Position = pos;\n}\n";
const std::string kEs2Fragment = "precision mediump float;\nvoid main() {\n  gl_FragColor = vec4(1.0);\n}\n";
// The shader's own output is redirected to a local variable, and the real output is written once,
// just before the closing brace of main. A factor of 1 keeps the shader's colour and 0 gives pure
// fog. Only rgb is mixed, so alpha passes through unchanged.
const std::string kEs2FragmentPatched =
    kFragmentDeclsVarying +
    "precision mediump float;\nvoid main() {\nlowp vec4 _patchFragColor;\n\n  _patchFragColor = vec4(1.0);"
    "\n  _patchFragColor.rgb = mix (_norvo_FogColor.rgb, _patchFragColor.rgb, _norvo_FogVar); gl_FragColor = "
    "_patchFragColor;\n\n}\n";

// The position statement ends in \r\n and the source ends right at the brace. The inserted code
// has to follow the whole line break and still land inside main.
const std::string kEs3Vertex = "#version 300 es\nin vec4 pos;\nvoid main()\n{\n    gl_Position = pos;\r\n}";
const std::string kEs3Fragment = "#version 300 es\nprecision mediump float;\nout vec4 _glesFragColor;\nvoid "
                                 "main()\n{\n    _glesFragColor = vec4(0.5);\n}\n";

// Three varyings of its own: with the two fog varyings it needs 5 varying vectors.
const std::string kBusyVertex = "attribute vec4 pos;\nvarying vec2 uv;\nvarying vec4 col;\nvarying vec3 n;\nvoid "
                                "main() { gl_Position = pos; uv = pos.xy; }";
const std::string kTwoOutputFragment =
    "varying vec2 uv;\nvoid main(){gl_FragData[0]=vec4(uv,0.0,1.0);gl_FragColor=vec4(1.0);\n}";
} // namespace

// One source pair with its exact expected result. The name becomes part of the test's name, so it
// must be unique and hold only letters, digits and underscores. fogMode is a plain int so that a
// value outside the known modes, such as 7, can be passed.
struct ShaderFogGoldenCase
{
    const char* name;
    std::string vertex;
    std::string fragment;
    int fogMode;
    bool perVertexFogColor;
    std::string expectedVertex;
    std::string expectedFragment;
};

class ShaderFogGolden : public ::testing::TestWithParam<ShaderFogGoldenCase>
{
};

TEST_P(ShaderFogGolden, PatchesBothSourcesExactly)
{
    const ShaderFogGoldenCase& c = GetParam();
    std::string vertex = c.vertex;
    std::string fragment = c.fragment;
    // A refusal ends the test here, as comparing the texts would then say nothing useful.
    ASSERT_TRUE(PatchShaderFog(vertex, fragment, c.fogMode, c.perVertexFogColor));
    EXPECT_EQ(vertex, c.expectedVertex);
    EXPECT_EQ(fragment, c.expectedFragment);
}

// Without #version the declarations go to the very front; with it they follow that line, since
// GLSL wants the directive first, and use in and out. Exp fog is exp2(-d), and Exp2 squares d
// first: d = 2 gives 0.25 against 0.0625. The per-vertex variant sends fog colour * (1 - factor),
// leaving the fragment shader one multiplication and one addition. Setting the factor's alpha to 1
// makes the added alpha 0, so the fragment's alpha survives. Code follows the position statement's
// semicolon directly when no line break comes after it.
INSTANTIATE_TEST_SUITE_P(
    Sources, ShaderFogGolden,
    ::testing::Values(
        ShaderFogGoldenCase{"Es2LinearFogFactor", kEs2Vertex, kEs2Fragment, kShaderFogLinear, false,
                            kVertexDeclsVarying + "attribute vec4 pos;\nvoid main() {\n  gl_Position = pos;\n" +
                                kLinearFloat + "}\n",
                            kEs2FragmentPatched},
        // No fog mode: declarations and the output rewrite, but the fog factor is never assigned.
        ShaderFogGoldenCase{"Es2NoModeStillDeclares", kEs2Vertex, kEs2Fragment, kShaderFogNone, false,
                            kVertexDeclsVarying + kEs2Vertex, kEs2FragmentPatched},
        ShaderFogGoldenCase{"Es2UnknownModeStillDeclares", kEs2Vertex, kEs2Fragment, 7, false,
                            kVertexDeclsVarying + kEs2Vertex, kEs2FragmentPatched},
        ShaderFogGoldenCase{
            "Es3Exp2PerVertexColor", kEs3Vertex, kEs3Fragment, kShaderFogExp2, true,
            "#version 300 es\nuniform highp vec4 _norvo_FogParams;\nuniform lowp vec4 _norvo_FogColor;\nout lowp "
            "vec4 _norvo_FogColorPreMul;\nout lowp vec4 _norvo_FogVar;\nin vec4 pos;\nvoid main()\n{\n    "
            "gl_Position = pos;\r\n  float _patchFog = _norvo_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog "
            "* _patchFog;\n  _norvo_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _norvo_FogVar.a = 1.0;\n  "
            "_norvo_FogColorPreMul = _norvo_FogColor * (vec4(1.0)-_norvo_FogVar);\n}",
            // The declaration of the output before main is left alone.
            "#version 300 es\nin lowp vec4 _norvo_FogColorPreMul;\nin lowp vec4 _norvo_FogVar;\nprecision mediump "
            "float;\nout vec4 _glesFragColor;\nvoid main()\n{\nlowp vec4 _patchFragColor;\n\n    _patchFragColor = "
            "vec4(0.5);\n  _glesFragColor = _patchFragColor * _norvo_FogVar + _norvo_FogColorPreMul;\n\n}\n"},
        ShaderFogGoldenCase{
            "Es2ExpFogFactorOnFragData", kBusyVertex, kTwoOutputFragment, kShaderFogExp, false,
            kVertexDeclsVarying +
                "attribute vec4 pos;\nvarying vec2 uv;\nvarying vec4 col;\nvarying vec3 n;\nvoid main() { "
                "gl_Position = pos;  float _patchFog = _norvo_FogParams.y * gl_Position.z;\n  _norvo_FogVar = clamp "
                "(exp2(-_patchFog), 0.0, 1.0);\n uv = pos.xy; }",
            // Both outputs occur: only gl_FragData[0] is rewritten.
            kFragmentDeclsVarying +
                "varying vec2 uv;\nvoid main(){\nlowp vec4 _patchFragColor;\n_patchFragColor=vec4(uv,0.0,1.0);gl_"
                "FragColor=vec4(1.0);\n  _patchFragColor.rgb = mix (_norvo_FogColor.rgb, _patchFragColor.rgb, "
                "_norvo_FogVar); gl_FragData[0] = _patchFragColor;\n\n}"}),
    [](const ::testing::TestParamInfo<ShaderFogGoldenCase>& info) { return std::string(info.param.name); });

TEST(ShaderFogVariant, VaryingLimitPicksTheFogFactorVariant)
{
    // The device's choice: room for two more varyings gives the per-vertex colour variant.
    EXPECT_TRUE(CanAddFogVaryings(kBusyVertex, 5));
    // Three varyings in use plus two for fog make 5, one above this limit.
    EXPECT_FALSE(CanAddFogVaryings(kBusyVertex, 4));
    EXPECT_TRUE(CanAddFogVaryings("void main(){}", 2));
    // A shader without varyings still needs room for both fog varyings, so 2 is the smallest limit
    // that passes.
    EXPECT_FALSE(CanAddFogVaryings("void main(){}", 1));
    // Only "varying " with its space counts.
    EXPECT_TRUE(CanAddFogVaryings("varying vec2 a;varyingvarying\nvarying(", 3));

    // The limit of 4 makes CanAddFogVaryings return false, and that result goes straight in as the
    // variant, giving the single factor and no premultiplied colour.
    std::string vertex = kBusyVertex;
    std::string fragment = kTwoOutputFragment;
    ASSERT_TRUE(PatchShaderFog(vertex, fragment, kShaderFogLinear, CanAddFogVaryings(vertex, 4)));
    EXPECT_EQ(vertex.find(kVertexDeclsVarying), 0u);
    EXPECT_NE(vertex.find(kLinearFloat), std::string::npos);
    EXPECT_EQ(vertex.find("_norvo_FogColorPreMul"), std::string::npos);
}

TEST(ShaderFogVariant, VersionComesFromTheVertexSourceOnlyForThePerVertexVariant)
{
    // The two sources disagree on purpose: only the vertex source names a version, so the
    // qualifiers in the result show which source was consulted.
    const std::string vertex300 = "#version 300 es\nin vec4 p;\nvoid main(){gl_Position=p;\n}";
    const std::string fragmentNoVersion = "void main(){gl_FragColor=vec4(1.0);\n}";

    std::string vertex = vertex300, fragment = fragmentNoVersion;
    ASSERT_TRUE(PatchShaderFog(vertex, fragment, kShaderFogLinear, false));
    // The single-factor variant goes by the fragment source, which has no version, so even the
    // version 300 vertex source gets "varying".
    EXPECT_NE(vertex.find("varying lowp float _norvo_FogVar;"), std::string::npos);

    // The first call changed both strings, so they are set back before the other variant is tried.
    vertex = vertex300;
    fragment = fragmentNoVersion;
    ASSERT_TRUE(PatchShaderFog(vertex, fragment, kShaderFogLinear, true));
    EXPECT_NE(vertex.find("out lowp vec4 _norvo_FogVar;"), std::string::npos);
    // The vertex version now decides for both stages, and the fragment source gets "in" without a
    // #version of its own.
    EXPECT_NE(fragment.find("in lowp vec4 _norvo_FogVar;"), std::string::npos);
}

// A source pair the patcher has to turn down, whichever variant is asked for.
struct ShaderFogRefusal
{
    const char* vertex;
    const char* fragment;
};

class ShaderFogRefused : public ::testing::TestWithParam<ShaderFogRefusal>
{
};

TEST_P(ShaderFogRefused, ReturnsFalse)
{
    std::string vertex = GetParam().vertex;
    std::string fragment = GetParam().fragment;
    // Only the return value is checked; nothing is promised here about the strings after a
    // refusal.
    EXPECT_FALSE(PatchShaderFog(vertex, fragment, kShaderFogLinear, false));
    EXPECT_FALSE(PatchShaderFog(vertex, fragment, kShaderFogExp, true));
}

// Each row takes away one thing the patcher needs to find its insertion points. In the third the
// position statement has no semicolon to insert after, and in the last the only closing brace
// stands before main, so there is no end of body after the output.
INSTANTIATE_TEST_SUITE_P(
    Sources, ShaderFogRefused,
    ::testing::Values(
        // No gl_Position at all.
        ShaderFogRefusal{"void main(){ pos = p; }", "void main(){gl_FragColor=vec4(1.0);\n}"},
        // The statement writing gl_Position is the last text of the source.
        ShaderFogRefusal{"void main(){}\ngl_Position = p;\r\n", "void main(){gl_FragColor=vec4(1.0);\n}"},
        ShaderFogRefusal{"void main(){ gl_Position = p }", "void main(){gl_FragColor=vec4(1.0);\n}"},
        // No fragment output of the known names.
        ShaderFogRefusal{"void main(){gl_Position=p;\n}", "void main(){ color = vec4(1.0);\n}"},
        // No body to put the blend into.
        ShaderFogRefusal{"void main(){gl_Position=p;\n}", "gl_FragColor"},
        ShaderFogRefusal{"void main(){gl_Position=p;\n}", "}void main(){gl_FragColor=vec4(1.0);"}));

TEST(ShaderFogText, GlslVersion)
{
    // Blanks and line breaks may stand before the '#' and around the word, and the number may
    // follow it directly. Anything else ahead of the directive, even a comment, gives 0, as does a
    // word cut short. Reading begins at start, so "abc" is passed over in the fourth row.
    const struct
    {
        const char* source;
        size_t start;
        int version;
    } cases[] = {
        {"#version 300 es\nvoid main(){}", 0, 300},
        {" \t\r\n#  version\t150\n", 0, 150},
        {"#version100", 0, 100},
        {"abc#version 120", 3, 120},
        {"// comment\n#version 300 es", 0, 0},
        {"#define X 1\n", 0, 0},
        {"#versio", 0, 0},
        {"", 0, 0},
        {"   ", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetGlslVersion(c.source, c.start), c.version) << c.source;
}

TEST(ShaderFogText, SkipPreamble)
{
    // The result is the offset of the first character that is neither blank nor part of a '#'
    // line. In the first row the lines take 16 and 30 characters, \r\n included, so "precision"
    // starts at 46. A source made up of directives only gives its length.
    const struct
    {
        const char* source;
        size_t start;
        size_t expected;
    } cases[] = {
        {"#version 300 es\n#extension GL_EXT_x : enable\r\nprecision", 0, 46},
        {"  \n  void", 0, 5},
        {"void main", 0, 0},
        {"#version 100", 0, 12},
        {"", 0, 0},
        {"x\n#define A\n y", 1, 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SkipGlslPreamble(c.source, c.start), c.expected) << c.source;
}

TEST(ShaderFogText, ReplaceAll)
{
    // Matches are looked for from start onwards: in "abab" from 1, the first "ab" is missed and
    // only the one at 2 is replaced. An empty search text changes nothing, as it would otherwise
    // match at every position.
    const struct
    {
        const char* text;
        const char* search;
        const char* replacement;
        size_t start;
        const char* expected;
    } cases[] = {
        {"aaa", "a", "aa", 0, "aaaaaa"}, // the replacement is not searched again
        {"abcabc", "b", "", 0, "acac"},  {"abab", "ab", "x", 1, "abx"},
        {"xyz", "", "q", 0, "xyz"},      {"xyz", "w", "q", 0, "xyz"},
    };
    for (const auto& c : cases)
    {
        std::string text = c.text;
        ReplaceAll(text, c.search, c.replacement, c.start);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.search;
    }
}

TEST(ShaderFogText, ArrayUniformName)
{
    // A name counts as an array if it ends in "[0]" with something before it, or if its size is
    // above 1. "[0]" alone has no name, and "m[1]" is a single element.
    const struct
    {
        const char* name;
        int arraySize;
        bool isArray;
        bool endsWithZero;
    } cases[] = {
        {"lights[0]", 1, true, true}, {"a[0]", 1, true, true},   {"[0]", 1, false, false},
        {"abc", 1, false, false},     {"bones", 4, true, false}, {"m[1]", 1, false, false},
    };
    for (const auto& c : cases)
    {
        // Starting from the opposite of the expected value exposes a call that leaves the flag
        // unwritten.
        bool endsWithZero = !c.endsWithZero;
        EXPECT_EQ(IsArrayUniformName(c.name, (int)std::string(c.name).size(), c.arraySize, &endsWithZero), c.isArray)
            << c.name;
        EXPECT_EQ(endsWithZero, c.endsWithZero) << c.name;
        // The flag is optional: null must be accepted and must not change the answer.
        EXPECT_EQ(IsArrayUniformName(c.name, (int)std::string(c.name).size(), c.arraySize, nullptr), c.isArray);
    }
}
