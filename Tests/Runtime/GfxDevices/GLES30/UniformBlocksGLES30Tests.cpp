// Programs with uniform blocks on the OpenGL ES 3 device: the per-draw built-ins and the material
// values a block holds reach the draw from the device's uniform buffers, drawn and read back.
#include <cstring>
#include <deque>
#include <map>
#include <memory>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/GfxDevices/GLES/ConstantBuffersGLES.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GpuProgram.h"
#include "Runtime/Shading/CreateGpuProgramOutput.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Tests/Runtime/GfxDevices/GLES/GLCallCounter.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"

namespace
{
// Everything the draw needs sits in one block: the per-draw matrices (the normal matrix is a 3x3, so
// the columns' layout counts), the scale vector at its declared size (a fourth float written would
// land on _Count) and material values of two shapes. Colour: red and green from _Color scaled by
// _Count / 4, blue the normal matrix's middle element, alpha the scale's third component.
const char* const kBlockProgram = R"(#version 300 es
#ifdef VERTEX
in highp vec4 _glesVertex;
uniform PerDraw
{
    highp mat4 glstate_matrix_mvp;
    highp mat3 _glesNormalMatrix;
    highp vec3 norvo_Scale;
    mediump int _Count;
    lowp vec4 _Color;
};
out lowp vec4 color;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    color = vec4(_Color.rg * (float(_Count) * 0.25), _glesNormalMatrix[1][1], norvo_Scale.z);
}
#endif
#ifdef FRAGMENT
in lowp vec4 color;
out lowp vec4 fragment;
void main() { fragment = color; }
#endif
)";

// Another program whose block takes the same binding: each must draw from its own buffer.
const char* const kOtherBlockProgram = R"(#version 300 es
#ifdef VERTEX
in highp vec4 _glesVertex;
uniform OtherDraw { highp mat4 glstate_matrix_mvp; lowp vec4 _Color; };
out lowp vec4 color;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; color = _Color; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
out lowp vec4 fragment;
void main() { fragment = color; }
#endif
)";

struct BlockProgram
{
    std::unique_ptr<CreateGpuProgramOutput> output;
    GpuProgram* program = nullptr;
    std::vector<uint8_t> values;
};

class UniformBlocksGLES30 : public GLES30Device
{
  protected:
    void TearDown() override
    {
        if (!IsSkipped())
        {
            GpuProgram* none[kShaderTypeCount] = {};
            const GpuProgramParameters* noParams[kShaderTypeCount] = {};
            const uint8_t* noValues[kShaderTypeCount] = {};
            device->SetShadersThreadable(nullptr, none, noParams, noValues);
            for (BlockProgram& p : programs)
                device->DestroyGpuProgram(p.program);
        }
        programs.clear();
        GLES30Device::TearDown();
    }

    // The program with its values prepared as the shader system lays them out (plain values, then
    // each block's members), vectors by name; other values zero.
    BlockProgram& Create(const char* text, const std::map<std::string, std::vector<float>>& vectors)
    {
        programs.emplace_back();
        BlockProgram& p = programs.back();
        p.output.reset(new CreateGpuProgramOutput);
        p.program = device->CreateGpuProgram(text, *p.output);
        EXPECT_TRUE(p.program && p.program->IsSupported());
        const GpuProgramParameters& params = *p.output->GetParams();
        p.values.assign(size_t(params.GetValuesSize()), 0);
        uint8_t* at = p.values.data();
        auto prepare = [&](const GpuProgramParameters::ValueParameter& value)
        {
            const auto found = vectors.find(FastPropertyName::GetName(value.nameID));
            if (found != vectors.end())
                std::memcpy(at, found->second.data(), found->second.size() * sizeof(float));
            at += GpuProgramParameters::PreparedValueSize(value);
        };
        for (const GpuProgramParameters::ValueParameter& value : params.GetValueParams())
            prepare(value);
        for (const GpuProgramParameters::ConstantBuffer& block : params.GetConstantBuffers())
            for (const GpuProgramParameters::ValueParameter& value : block.values)
                prepare(value);
        return p;
    }

    void Bind(BlockProgram& p)
    {
        GpuProgram* bound[kShaderTypeCount] = {};
        const GpuProgramParameters* parameterSets[kShaderTypeCount] = {};
        const uint8_t* valueSets[kShaderTypeCount] = {};
        bound[kShaderVertex] = p.program;
        parameterSets[kShaderVertex] = p.output->GetParams();
        valueSets[kShaderVertex] = p.values.data();
        device->SetShadersThreadable(nullptr, bound, parameterSets, valueSets);
    }

    // A full-screen quad drawn at half size: the centre is covered, the corner keeps the clear.
    void DrawHalfSizeQuad(BlockProgram& p)
    {
        const float half[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1};
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        device->SetProjectionMatrix(identity);
        device->SetViewMatrix(identity);
        device->SetWorldMatrix(half);
        if (!quad)
        {
            const uint8_t white[4] = {255, 255, 255, 255};
            quad = Quad(0, white);
        }
        quad->DrawRange(*p.output->GetChannels(), 0, 6, kPrimitiveTriangles, 0, 4);
    }

    std::deque<BlockProgram> programs; // references to its programs stay valid
    VBO* quad = nullptr;
};
} // namespace

TEST_F(UniformBlocksGLES30, BuiltinsAndMaterialValuesInABlockReachTheDraw)
{
    ASSERT_TRUE(GetGraphicsCapsGLES().useUniformBuffers);
    BlockProgram& p = Create(kBlockProgram, {{"_Color", {1, 0.5f, 0, 1}}, {"_Count", {2.9f}}});
    const GpuProgramParameters& params = *p.output->GetParams();
    ASSERT_EQ(1u, params.GetConstantBuffers().size());
    EXPECT_EQ(2u, params.GetConstantBuffers()[0].values.size()) << "_Color and _Count are members";
    const BuiltinShaderParamIndices::Entry& mvp = params.GetBuiltinIndices().entries[kShaderInstanceMatMVP];
    EXPECT_EQ(GetPropertyID("PerDraw"), mvp.constantBufferID) << "the matrix is the device's, in the block";

    device->SetInverseScale(1.0f);
    device->SetLODFade(0.6f); // the scale vector reads (0, 0, 0.6, 1)
    ClearTo(0, 0, 0);
    Bind(p);
    DrawHalfSizeQuad(p);
    // _Count 2.9 is the integer 2: (1, 0.5) × 0.5; the normal matrix's [1][1] is the world's 0.5.
    ExpectColor(target->Pixel(8, 8), 128, 64, 128, 2);
    EXPECT_NEAR(153, int(target->Pixel(8, 8) >> 24), 2) << "the scale vector";
    EXPECT_EQ(0xFF000000u, target->Pixel(1, 1)) << "the matrix placed the quad";

    // The same draw again changes no byte of the block: nothing is uploaded.
    const GLCallCounts before = GetGLCallCounts();
    DrawHalfSizeQuad(p);
    EXPECT_EQ(before.dataUploads, GetGLCallCounts().dataUploads);

    // A renderer's property block goes over the member as over a plain uniform.
    MaterialPropertyBlock block;
    block.SetColor(GetPropertyID("_Color"), ColorRGBAf(0, 1, 0, 1));
    device->SetMaterialProperties(block);
    ClearTo(0, 0, 0);
    DrawHalfSizeQuad(p);
    ExpectColor(target->Pixel(8, 8), 0, 128, 128, 2);
    EXPECT_EQ(before.dataUploads + 1, GetGLCallCounts().dataUploads) << "the changed block, once";
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(UniformBlocksGLES30, ProgramsSharingABindingEachDrawFromTheirOwnBuffer)
{
    BlockProgram& red = Create(kOtherBlockProgram, {{"_Color", {1, 0, 0, 1}}});
    BlockProgram& blue = Create(kBlockProgram, {{"_Color", {0, 0, 1, 1}}, {"_Count", {4}}});
    ASSERT_EQ(0, red.output->GetParams()->GetConstantBuffers()[0].bindIndex);
    ASSERT_EQ(0, blue.output->GetParams()->GetConstantBuffers()[0].bindIndex);
    for (BlockProgram* p : {&red, &blue, &red})
    {
        ClearTo(0, 0, 0);
        Bind(*p);
        DrawHalfSizeQuad(*p);
        const uint32_t pixel = target->Pixel(8, 8);
        if (p == &red)
            ExpectColor(pixel, 255, 0, 0, 1);
        else
            EXPECT_EQ(0, Red(pixel)) << std::hex << pixel;
    }
    const ConstantBuffersGLES& buffers = Device3().GetConstantBuffers();
    EXPECT_EQ(2u, buffers.Count());
    const int redBlock = buffers.FindBound(GetPropertyID("OtherDraw"));
    ASSERT_GE(redBlock, 0);
    EXPECT_EQ(-1, buffers.FindBound(GetPropertyID("PerDraw"))) << "only the last program's block stays bound";
    EXPECT_FALSE(buffers.IsDirty(redBlock)) << "uploaded before the draw";
}
