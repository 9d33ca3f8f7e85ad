/*
 * Checks the text passes that prepare shader source before it is compiled: cutting out a stage's
 * section, adding a default float precision and renaming cube map lookups. They are plain string
 * functions, so no GL context is needed.
 */
#include "Runtime/GfxDevices/GLES/GlslShaderText.h"

#include <gtest/gtest.h>

TEST(GlslShaderText, ExtractsSectionsAndTheirRemainder)
{
    // An #endif closes the section only when the nested #if and #ifdef lines are balanced. A
    // missing or unclosed section yields an empty string and leaves the whole text as remainder.
    const struct
    {
        const char* text;
        const char* name;
        const char* section;
        const char* remainder;
    } cases[] = {
        {"A\n#ifdef VERTEX\nv\n#endif\nB", "VERTEX", "\nv\n", "A\nB"},
        {"#ifdef VERTEX\n#if X\nx\n#endif\nv\n#endif\nrest", "VERTEX", "\n#if X\nx\n#endif\nv\n", "rest"},
        {"#ifdef VERTEX\n#ifdef Y\n#if Z\n#endif\n#endif\n#endif\n", "VERTEX", "\n#ifdef Y\n#if Z\n#endif\n#endif\n",
         ""},
        {"common only", "VERTEX", "", "common only"},
        {"#ifdef VERTEX\nnever closed", "VERTEX", "", "#ifdef VERTEX\nnever closed"},
    };
    for (const auto& c : cases)
    {
        std::string remainder;
        EXPECT_EQ(c.section, ExtractShaderSection(c.name, c.text, &remainder)) << c.text;
        EXPECT_EQ(c.remainder, remainder) << c.text;
    }
}

TEST(GlslShaderText, DefaultPrecisionFollowsTheDirectives)
{
    // GLSL requires #version to come first, so the precision goes after the leading directives.
    EXPECT_EQ("#version 100\n#define X 1\nprecision mediump float;\nvoid main(){}",
              AddDefaultFragmentPrecision("#version 100\n#define X 1\nvoid main(){}", false));
    EXPECT_EQ("precision highp float;\nvoid main(){}", AddDefaultFragmentPrecision("void main(){}", true));
}

TEST(GlslShaderText, CubeLodWorkaroundRenamesOnlyTheExtensionLookups)
{
    std::string text = "textureCubeLodEXT(s, v, 1.0) + textureCubeGradEXT(s, v, a, b) + textureCube(s, v)";
    ASSERT_TRUE(ApplyTextureCubeLodWorkaround(text));
    // The three spaces keep the text's length: 14 + 3 = 17 characters, as in textureCubeLodEXT.
    EXPECT_EQ("textureCubeLod   (s, v, 1.0) + textureCubeGradARB(s, v, a, b) + textureCube(s, v)", text);
    std::string plain = "textureCube(s, v)";
    EXPECT_FALSE(ApplyTextureCubeLodWorkaround(plain));
}
