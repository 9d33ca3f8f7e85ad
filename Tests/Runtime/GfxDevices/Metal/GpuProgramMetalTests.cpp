#include <cstring>
#include <memory>
#include <string>

#include "MetalDeviceTest.h"
#include "Runtime/GfxDevices/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevices/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevices/Metal/MetalTextures.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Shading/GpuProgramParameters.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using GpuProgramMetalTest = MetalDeviceTest;

const char* const kVertexText = "metal_vs\n"
                                "struct xlatMtlShaderOutput {\n"
                                "  float4 gl_Position [[position]];\n"
                                "};\n"
                                "vertex xlatMtlShaderOutput xlatMtlMain (constant xlatMtlShaderUniform& _mtl_u "
                                "[[buffer(0)]])\n"
                                "{\n"
                                "  xlatMtlShaderOutput _mtl_o;\n"
                                "  return _mtl_o;\n"
                                "}\n";

const char* const kFragmentText = "metal_fs\n"
                                  "struct xlatMtlShaderInput {\n"
                                  "};\n"
                                  "struct xlatMtlShaderOutput {\n"
                                  "  half4 _glesFragData_0 [[color(0)]];\n"
                                  "};\n"
                                  "fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], "
                                  "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])\n"
                                  "{\n"
                                  "  xlatMtlShaderOutput _mtl_o;\n"
                                  "  return _mtl_o;\n"
                                  "}\n";

TEST_F(GpuProgramMetalTest, TheHeaderDecidesTheStageAndAFailedCompileIsUnsupported)
{
    struct Case
    {
        std::string text;
        int stage;
        bool supported;
    };
    const Case cases[] = {
        {kVertexText, 1, true},
        {kFragmentText, 2, true},
        {std::string("metal_vsX") + (kFragmentText + 9), 1, true}, // the header alone decides
        {"metal_fs\nno functions here", 2, false},
        {"glsl", 2, false},
    };
    LogCapture log;
    for (const Case& c : cases)
    {
        std::unique_ptr<GpuProgramMetal> program(CreateGpuProgramMetal(c.text));
        EXPECT_EQ(c.stage, program->GetStage()) << c.text;
        EXPECT_EQ(c.supported, program->IsSupported()) << c.text;
    }
}

TEST_F(GpuProgramMetalTest, AVertexFogVariantIsPatchedIntoTheTextAndKept)
{
    std::unique_ptr<GpuProgramMetal> program(CreateGpuProgramMetal(kVertexText));
    const MTLFunctionRef plain = program->GetFunction(0);
    EXPECT_EQ(plain, program->GetFunction(-1));
    const MTLFunctionRef linear = program->GetFunction(1);
    ASSERT_NE(nullptr, linear);
    EXPECT_NE(plain, linear);
    EXPECT_EQ(linear, program->GetFunction(1));
    const std::string expected =
        "struct xlatMtlShaderOutput {\n"
        "  float4 gl_Position [[position]];\n"
        "  half fogVar;\n"
        "};\n"
        "struct metalFogStruct { float4 fogParams; };\n"
        "vertex xlatMtlShaderOutput xlatMtlMain (constant metalFogStruct& _mtl_fog [[buffer(6)]], constant "
        "xlatMtlShaderUniform& _mtl_u [[buffer(0)]])\n"
        "{\n"
        "  xlatMtlShaderOutput _mtl_o;\n"
        // Inserted right before "return _mtl_o;", after that line's indentation.
        "    _mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + _mtl_fog.fogParams.w);\n"
        "return _mtl_o;\n"
        "}\n";
    EXPECT_EQ(expected, linear->source());
}

TEST_F(GpuProgramMetalTest, AFragmentFogVariantMixesTheFogColour)
{
    std::string text = kFragmentText;
    ASSERT_TRUE(PatchFragmentFog(text));
    EXPECT_NE(std::string::npos, text.find("struct xlatMtlShaderInput {\n  half fogVar;\n};"));
    EXPECT_NE(std::string::npos, text.find("constant metalFogStruct& _mtl_fog [[buffer(1)]], constant"));
    EXPECT_NE(std::string::npos,
              text.find("  _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, _mtl_o._glesFragData_0.rgb, "
                        "_mtl_i.fogVar);\nreturn _mtl_o;"));
}

TEST_F(GpuProgramMetalTest, AVariantThatCannotBePatchedFallsBackOnceAndForAll)
{
    std::string text = kVertexText;
    text.replace(text.find("float4 gl_Position [[position]]"), 31, "float4 pos");
    std::unique_ptr<GpuProgramMetal> program(CreateGpuProgramMetal(text));
    MetalCallLog::Reset();
    EXPECT_EQ(program->GetFunction(0), program->GetFunction(2));
    EXPECT_EQ(4u, program->GetFailedVariants());
    EXPECT_EQ(program->GetFunction(0), program->GetFunction(2));
    EXPECT_EQ(0u, Count("newLibrary"));
}

TEST_F(GpuProgramMetalTest, ConstantsAreConvertedToTheirType)
{
    const float values[3] = {2.7f, -2.7f, 0.0f};
    uint8_t bytes[16];
    memset(bytes, 0xAA, sizeof(bytes));
    WriteMetalConstant(bytes, 2, values, 3);
    EXPECT_EQ((std::vector<uint8_t>{1, 1, 0, 0xAA}), std::vector<uint8_t>(bytes, bytes + 4));
    memset(bytes, 0xAA, sizeof(bytes));
    WriteMetalConstant(bytes, 3, values, 3);
    EXPECT_EQ(0xAA, bytes[6]);
    uint16_t half;
    memcpy(&half, bytes, 2);
    EXPECT_EQ(0x4166, half); // 2.7 truncated to half precision
    int32_t ints[2];
    WriteMetalConstant((uint8_t*)ints, 1, values, 2);
    EXPECT_EQ(2, ints[0]);
    EXPECT_EQ(-2, ints[1]);
    int16_t shorts[2];
    WriteMetalConstant((uint8_t*)shorts, 4, values, 2);
    EXPECT_EQ(-2, shorts[1]);
}

// A pass with GPU programs: the prepared values land in the ring block at their offsets, the
// textures after them are bound, and the draw's pipeline takes the programs' functions.
TEST_F(GpuProgramMetalTest, APassWithProgramsWritesItsConstantsBindsItsTexturesAndDraws)
{
    std::unique_ptr<GpuProgramMetal> vertex(CreateGpuProgramMetal(kVertexText));
    std::unique_ptr<GpuProgramMetal> fragment(CreateGpuProgramMetal(kFragmentText));
    GpuProgramParameters vertexParams, fragmentParams;
    const int vertexBuffer = vertexParams.AddConstantBuffer("xlatMtlShaderUniform", 96, 0);
    vertexParams.AddVectorParam(16, 0, 3, "_Tint", vertexBuffer, nullptr);
    vertexParams.AddMatrixParam(32, 0, "_Shape", 4, 4, vertexBuffer, nullptr);
    fragmentParams.AddConstantBuffer("xlatMtlShaderUniform", 16, 0);
    fragmentParams.AddTextureParam(3, 3, "_MainTex", 2, nullptr);
    vertexParams.MakeReady();
    fragmentParams.MakeReady();

    std::vector<uint8_t> vertexValues(16 + 4 + 64);
    const float tint[4] = {0.25f, 0.5f, 0.75f, 9.0f};
    memcpy(vertexValues.data(), tint, 16);
    const int32_t count = 16;
    memcpy(&vertexValues[16], &count, 4);
    for (int i = 0; i < 16; ++i)
    {
        const float value = (float)i;
        memcpy(&vertexValues[20 + 4 * i], &value, 4);
    }
    const std::vector<uint8_t> pixels(64, 0);
    device->UploadTexture2D(7, 2, pixels.data(), 64, 4, 4, 4, 1, 0, 0, 0, 0);
    TexEnvData texture = {};
    texture.textureID = 7;
    texture.flags = 2 | kTexEnvIdentityMatrix;
    std::vector<uint8_t> fragmentValues(sizeof(texture));
    memcpy(fragmentValues.data(), &texture, sizeof(texture));

    GpuProgram* programs[kShaderTypeCount] = {nullptr, vertex.get(), fragment.get()};
    const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &vertexParams, &fragmentParams};
    const uint8_t* buffers[kShaderTypeCount] = {nullptr, vertexValues.data(), fragmentValues.data()};
    device->SetShadersThreadable(nullptr, programs, params, buffers);

    const uint8_t* block = device->GetConstantRing().BlockAddress(kShaderVertex);
    ASSERT_NE(nullptr, block);
    float written[4];
    memcpy(written, block + 16, 16);
    EXPECT_EQ(0.75f, written[2]);
    EXPECT_NE(9.0f, written[3]); // three columns only
    memcpy(written, block + 32 + 60, 4);
    EXPECT_EQ(15.0f, written[0]);
    EXPECT_EQ(1u, Count("setFragmentTexture " + GetNativeTextureMetal(7)->logName() + " index=3"));

    MetalVertexFormat format;
    format.descriptor = std::make_shared<MTLVertexDescriptor>();
    VertexChannelBindings bindings;
    EXPECT_TRUE(device->PrepareDraw(&format, bindings));
    const std::vector<std::string> pipelines = MetalCallLog::LinesContaining("newRenderPipelineState");
    ASSERT_EQ(1u, pipelines.size());
    EXPECT_NE(std::string::npos, pipelines[0].find(vertex->GetFunction(0)->logName()));

    // A renderer's overrides reach the next draw only: a vector (as the constant's three columns)
    // and a texture.
    device->UploadTexture2D(8, 2, pixels.data(), 64, 4, 4, 4, 1, 0, 0, 0, 0);
    MaterialPropertyBlock overrides;
    const float other[4] = {5, 6, 7, 8};
    overrides.AddPropertyVector(vertexParams.GetConstantBuffers()[0].values[0].nameID, other);
    overrides.AddPropertyTexture(fragmentParams.GetTextureParams()[0].nameID, 2, 8);
    device->SetMaterialProperties(overrides);
    EXPECT_TRUE(device->PrepareDraw(&format, bindings));
    memcpy(written, device->GetConstantRing().BlockAddress(kShaderVertex) + 16, 16);
    EXPECT_EQ(7.0f, written[2]);
    EXPECT_NE(8.0f, written[3]);
    EXPECT_EQ(1u, Count("setFragmentTexture " + GetNativeTextureMetal(8)->logName() + " index=3"));

    // Destroying a program forgets its pipelines, so a program made later at the same address
    // cannot draw with the old functions.
    EXPECT_EQ(1u, device->GetStateCaches().GetPipelineCount());
    device->DestroyGpuProgram(vertex.release());
    EXPECT_EQ(0u, device->GetStateCaches().GetPipelineCount());
    EXPECT_FALSE(device->IsShaderActive(kShaderVertex));
}
} // namespace
