#include <gtest/gtest.h>

#include <map>

#include "Runtime/GfxDevices/Metal/FFMetalShaderGenerator.h"
#include "Runtime/GfxDevices/Metal/FFMetalUniforms.h"
#include "Runtime/GfxDevices/Metal/FFProgramKey.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Combiner words: source 0 in bits 16-17 with its operand in 18-23, source 1 in bits 0-1 with its
// operand in 2-7, the operation in 8-15, the scale in 24-31.
uint32_t Combiner(int operation, int source0, int source1, int scale = 1, int operand0 = 0, int operand1 = 0)
{
    return (uint32_t)scale << 24 | (uint32_t)operand0 << 18 | (uint32_t)source0 << 16 | (uint32_t)operation << 8 |
           (uint32_t)operand1 << 2 | (uint32_t)source1;
}

const uint32_t kModulateTexturePrevious = Combiner(1, 1, 0); // texture * previous

std::string VertexText(const FFProgramKey& key)
{
    std::string out;
    GenerateFFVertexSource(key, out);
    return out;
}

std::string FragmentText(const FFProgramKey& key)
{
    std::string out;
    GenerateFFFragmentSource(key, out);
    return out;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(FFMetalShaderGeneratorTest, UnlitUntexturedProgramIsExactlyThePassThrough)
{
    FFProgramKey key;
    std::string uniforms;
    for (const FFUniformMember& member : GetFFVertexUniforms())
        uniforms += std::string("\t") + member.type + "\t" + member.name + ";\n";
    const std::string expected =
        "#include <metal_stdlib>\nusing namespace metal;\n\n\n/* Vertex Program */\n\n"
        "struct ffpMtlVProgInput\n{\n\tfloat4\tpos [[attribute(0)]];\n\tfloat4 color [[attribute(1)]];\n};\n"
        "struct ffpMtlVProgOutput\n{\n\tfloat4\tscreen_pos [[position]];\n\tfloat4\tv_color;\n"
        "\tfloat\tpoint_sz [[point_size]];\n};\n\n"
        "struct LightSourceParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tposition;\n\tfloat4\tatten;\n"
        "\tfloat3\tspotDirection;\n};\n"
        "struct MaterialParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tspecular;\n\tfloat\tshininess;\n};\n\n"
        "struct ffpMtlVProgUniform\n{\n" +
        uniforms +
        "};\n"
        "vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& "
        "mtl_u [[buffer(0)]])\n{\n\tffpMtlVProgOutput mtl_o;\n\tmtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;\n"
        "\tmtl_o.point_sz = 1.0f;\n\tfloat4 vertexColor = mtl_i.color;\n    mtl_o.v_color = vertexColor;\n"
        "\treturn mtl_o;\n};\n"
        "\n\n/* Fragment Shader */\n\n"
        "struct ffpMtlFShaderInput\n{\n\tfloat4 v_color;\n};\n"
        "struct ffpMtlFShaderOutput\n{\n\tfloat4 fragData0 [[color(0)]];\n};\n"
        "struct ffpMtlFShaderUniform\n{\n\tfloat4\ttextureEnvColor0;\n\tfloat4\ttextureEnvColor1;\n"
        "\tfloat4\ttextureEnvColor2;\n\tfloat4\ttextureEnvColor3;\n\tfloat4\talphaTestReference;\n};\n"
        "fragment ffpMtlFShaderOutput ffpMtlFShaderMain(\n\tffpMtlFShaderInput mtl_i [[stage_in]],\n"
        "\tconstant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]\n)\n{\n\tffpMtlFShaderOutput mtl_o;\n"
        "    float4 color = mtl_i.v_color;\n\tmtl_o.fragData0 = color;\n\treturn mtl_o;\n};\n";
    EXPECT_EQ(expected, BuildFFProgramSource(key));
}

TEST(FFMetalShaderGeneratorTest, UniformBlocksHaveTheirSizesAndBuiltins)
{
    const std::vector<FFUniformMember>& vertex = GetFFVertexUniforms();
    ASSERT_EQ(53u, vertex.size());
    EXPECT_EQ("glstate_matrix_texture7", vertex[11].builtin);
    EXPECT_EQ(704u, vertex[11].offset);
    EXPECT_EQ("fogColor", vertex[12].name);
    EXPECT_EQ(768u, vertex[12].offset);
    EXPECT_EQ("light7Atten", vertex[52].name);
    EXPECT_EQ("norvo_LightAtten7", vertex[52].builtin);
    EXPECT_EQ((uint32_t)kFFVertexBlockSize, vertex[52].offset + 16);
    const std::vector<FFUniformMember>& fragment = GetFFFragmentUniforms();
    EXPECT_EQ((uint32_t)kFFFragmentBlockSize, fragment.back().offset + 16);
    EXPECT_EQ("_glesAlphaTestReference", fragment.back().builtin);
}

TEST(FFMetalShaderGeneratorTest, VertexInputsFollowLightingColourAndNormals)
{
    FFProgramKey constantColor;
    constantColor.flags = kFFNoVertexColor;
    constantColor.stageCount = 1;
    constantColor.colorCombiners[0] = constantColor.alphaCombiners[0] = kModulateTexturePrevious;
    const std::string unlit = VertexText(constantColor);
    EXPECT_TRUE(Contains(unlit, "\tfloat4 vertexColor = mtl_u.ff_color;\n"));
    EXPECT_FALSE(Contains(unlit, "color [[attribute"));
    EXPECT_TRUE(Contains(unlit, "\tfloat3 texcoord0 [[attribute(1)]];\n"));

    FFProgramKey lit;
    lit.flags = kFFLighting | kFFAllLightsDirectional | kFFHasNormals;
    lit.lightCount = 2;
    lit.lightTypes = 0x11;
    const std::string twoLights = VertexText(lit);
    EXPECT_FALSE(Contains(twoLights, "eyePosition  ="));
    EXPECT_FALSE(Contains(twoLights, "vertexColor"));
    EXPECT_TRUE(Contains(twoLights, "\tfloat3 normal [[attribute(1)]];\n"));
    EXPECT_TRUE(Contains(twoLights, "\tcolor += computeDirLight(light0, eyeNormal, mat);\n"
                                    "\tLightSourceParameters light1;\n"));
    EXPECT_TRUE(Contains(twoLights, "\tcolor += computeDirLight(light1, eyeNormal, mat);\n"
                                    "    float alpha = mtl_u.mat_diffuse.a;\n"));

    // Lights without normals: emission plus ambient only.
    lit.flags = kFFLighting;
    lit.lightTypes = 0x2;
    lit.lightCount = 1;
    const std::string noNormals = VertexText(lit);
    EXPECT_TRUE(Contains(noNormals, "\tfloat3 color = mtl_u.mat_emission.rgb + mtl_u.mat_ambient.rgb * "
                                    "mtl_u.lightmodel_ambient.rgb;\n    float alpha = mtl_u.mat_diffuse.a;\n"));
    EXPECT_TRUE(Contains(noNormals, "    float4 eyePosition  = mtl_u.mv * mtl_i.pos;\n"));
}

TEST(FFMetalShaderGeneratorTest, CombinersBecomeOneLineOrAnRgbAndAnAlphaLine)
{
    struct Case
    {
        uint32_t color, alpha;
        const char* lines;
    };
    const Case cases[] = {
        {kModulateTexturePrevious, kModulateTexturePrevious, "        color = (texture).rgba * (prev).rgba;\n"},
        {Combiner(0, 2, 0), Combiner(2, 1, 3, 2),
         "        color.rgb = (mtl_u.textureEnvColor0).rgb;\n"
         "        color.a = ((texture).a + (mtl_i.v_color).a) * float(2.0);\n"},
        // Interpolate (bit 15, third source the constant colour read by its alpha).
        {Combiner(0, 1, 0) | 0x8000 | 2 << 8, Combiner(0, 1, 0) | 0x8000 | 2 << 8,
         "        color = mix((prev).rgba, (texture).rgba, (mtl_u.textureEnvColor0).a);\n"},
        {Combiner(4, 0, 1, 1, 2, 1), Combiner(4, 0, 1, 1, 2, 1),
         "        color = ((float4(1.0) - prev).rgba - (texture).aaaa);\n"},
        {Combiner(6, 1, 0), Combiner(6, 1, 0),
         "        color = float4(float3(4.0 * dot((texture).rgb - float3(0.5), (prev).rgb - float3(0.5))), "
         "(texture).a);\n"},
    };
    for (const Case& c : cases)
    {
        FFProgramKey key;
        key.stageCount = 1;
        key.colorCombiners[0] = c.color;
        key.alphaCombiners[0] = c.alpha;
        const std::string text = FragmentText(key);
        EXPECT_TRUE(Contains(text, std::string("\t\t(void)prev;\n") + c.lines + "    }\n")) << text;
    }
}

TEST(FFMetalShaderGeneratorTest, StagesWithoutTextureReadsStillDeclareTheirTexture)
{
    FFProgramKey key;
    key.stageCount = 2;
    key.colorCombiners[0] = key.alphaCombiners[0] = kModulateTexturePrevious;
    key.colorCombiners[1] = key.alphaCombiners[1] = Combiner(1, 0, 2); // previous * constant
    const std::string fragment = FragmentText(key);
    EXPECT_TRUE(Contains(fragment, "\ttexture2d<float> tex1 [[texture(1)]], sampler smp1 [[sampler(1)]],\n"));
    EXPECT_FALSE(Contains(fragment, "tex1.sample"));
    EXPECT_FALSE(Contains(fragment, "texcoord1"));
    EXPECT_FALSE(Contains(VertexText(key), "texcoord1"));
}

TEST(FFMetalShaderGeneratorTest, AlphaTestsDiscardByTheInvertedComparison)
{
    const std::pair<int, const char*> cases[] = {
        {5, "    if(color.a <= mtl_u.alphaTestReference.a)\n        discard_fragment();\n"},
        {2, "    if(color.a >= mtl_u.alphaTestReference.a)\n        discard_fragment();\n"},
        {1, "    float4 color = mtl_i.v_color;\n        discard_fragment();\n"},
    };
    for (const auto& c : cases)
    {
        FFProgramKey key;
        key.alphaTest = (uint8_t)c.first;
        EXPECT_TRUE(Contains(FragmentText(key), c.second)) << c.first;
    }
}

TEST(FFMetalShaderGeneratorTest, UnknownOperationsAndSourcesReadAsOne)
{
    FFProgramKey key;
    key.stageCount = 1;
    key.colorCombiners[0] = key.alphaCombiners[0] = Combiner(0, 1, 0) | 0x8000 | 0x4000; // multiply-add signed
    LogCapture log;
    EXPECT_TRUE(Contains(FragmentText(key), "        color = float4(1.0);\n"));
    EXPECT_TRUE(log.Contains("Error: Unknown combiner operation 10"));
}

TEST(FFMetalShaderGeneratorTest, CachesShareProgramsAcrossTheFieldsTheyDoNotRead)
{
    FFProgramKey base;
    base.stageCount = 1;
    base.colorCombiners[0] = base.alphaCombiners[0] = kModulateTexturePrevious;
    FFProgramKey alphaTested = base;
    alphaTested.alphaTest = 5;
    FFProgramKey lit = base;
    lit.flags = kFFLighting;
    // A stage past the count does not tell keys apart.
    FFProgramKey unusedStage = base;
    unusedStage.colorCombiners[3] = 42;

    std::map<FFProgramKey, int, FFVertexKeyLess> vertex;
    std::map<FFProgramKey, int, FFFragmentKeyLess> fragment;
    for (const FFProgramKey* key : {&base, &alphaTested, &lit, &unusedStage})
    {
        vertex.emplace(*key, 0);
        fragment.emplace(*key, 0);
    }
    EXPECT_EQ(2u, vertex.size());   // base and lit
    EXPECT_EQ(2u, fragment.size()); // base and alpha-tested
}
} // namespace
