// A renderer's property block on both GLES devices: kept by the device and applied over the bound
// program's own uniforms and samplers before every draw, until another block replaces it or a pass
// binds its programs afresh.
#include <cmath>
#include <cstring>
#include <memory>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GpuProgram.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Shading/CreateGpuProgramOutput.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"

namespace
{
// One source holds both stages, selected by the VERTEX and FRAGMENT defines. The output is texture
// times _Color, so a pixel shows which of the two inputs was replaced: the pass texture under
// white gives 200, 100, 50, while a white texture under (0, 0.5, 1) gives 0, 128, 255.
const char* const kTintedTexture = R"(
#ifdef VERTEX
attribute highp vec4 _glesVertex;
varying highp vec2 uv;
void main()
{
    gl_Position = _glesVertex;
    uv = _glesVertex.xy * 0.5 + 0.5;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform sampler2D _MainTex;
varying highp vec2 uv;
void main()
{
    gl_FragColor = texture2D(_MainTex, uv) * _Color;
}
#endif
)";

const TextureID kPassTexture = 51, kBlockTexture = 52;

// Start has to run before BindPass and DrawQuad, because it creates the program, its parameters
// and the packed pass values they use. Stop releases them again, so one test can go through
// several devices in turn.
class MaterialPropertiesGLES : public GLES30Device
{
  protected:
    // The pass's own values as the shader system prepares them: _Color white, _MainTex the pass texture.
    static std::vector<uint8_t> PassValues(const GpuProgramParameters& params)
    {
        // Starts zeroed, so a value parameter other than _Color reaches the program as zero.
        std::vector<uint8_t> values(size_t(params.GetValuesSize()), 0);
        uint8_t* at = values.data();
        for (const GpuProgramParameters::ValueParameter& value : params.GetValueParams())
        {
            const float white[4] = {1, 1, 1, 1};
            if (value.nameID == GetPropertyID("_Color"))
                std::memcpy(at, white, sizeof(white));
            // The cursor moves past parameters that were not written too. Skipping one would put
            // the texture records, which follow the values directly, at the wrong offset.
            at += GpuProgramParameters::PreparedValueSize(value);
        }
        for (size_t i = 0; i < params.GetTextureParams().size(); ++i)
        {
            TexEnvData record{};
            record.textureID = kPassTexture;
            record.nameID = params.GetTextureParams()[i].nameID;
            record.mipBias = INFINITY;
            record.flags = uint16_t(2 | kTexEnvIdentityMatrix);
            // Indices 0, 5, 10 and 15 are the diagonal of a 4 × 4 matrix, which makes this the
            // identity that the flag above announces.
            for (int k = 0; k < 16; ++k)
                record.matrix[k] = k % 5 == 0 ? 1.0f : 0.0f;
            // Copied as bytes, since the position after the value parameters need not be aligned
            // for a TexEnvData.
            std::memcpy(at, &record, sizeof(record));
            at += kPreparedTextureSize;
        }
        return values;
    }

    void BindPass()
    {
        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* parameterSets[kShaderTypeCount] = {};
        const uint8_t* valueSets[kShaderTypeCount] = {};
        // The vertex slot alone is filled, since the single GLSL program contains the fragment
        // stage as well. The other slots stay null.
        programs[kShaderVertex] = program;
        parameterSets[kShaderVertex] = output->GetParams();
        valueSets[kShaderVertex] = passValues.data();
        device->SetShadersThreadable(nullptr, programs, parameterSets, valueSets);
    }

    // Clears to black before drawing, so a draw that produces nothing reads back as black and not
    // as the colour of the previous draw.
    uint32_t DrawQuad()
    {
        ClearTo(0, 0, 0);
        const uint8_t white[4] = {255, 255, 255, 255};
        Quad(0, white)->DrawRange(*output->GetChannels(), 0, 6, kPrimitiveTriangles, 0, 4);
        return target->Pixel(8, 8);
    }

    // The device is the process's for the draws: texture records reach it through the global.
    void Start(GfxThreadableDevice* (*create)())
    {
        SwitchTo(create);
        // Set after the switch, so that the global points at the device under test and not at the
        // one it replaces.
        SetGfxDevice(device.get());
        const uint8_t passRGBA[4] = {200, 100, 50, 255}, blockRGBA[4] = {255, 255, 255, 255};
        // A single texel makes the sampled colour independent of coordinates and filtering.
        device->UploadTexture2D(kPassTexture, 2, passRGBA, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
        device->UploadTexture2D(kBlockTexture, 2, blockRGBA, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
        output.reset(new CreateGpuProgramOutput);
        program = device->CreateGpuProgram(kTintedTexture, *output);
        ASSERT_TRUE(program && program->IsSupported());
        passValues = PassValues(*output->GetParams());
    }
    // Unbinds the program before destroying it, and clears the global last, once the device has no
    // more work to do here.
    void Stop()
    {
        GpuProgram* none[kShaderTypeCount] = {};
        const GpuProgramParameters* noParams[kShaderTypeCount] = {};
        const uint8_t* noValues[kShaderTypeCount] = {};
        device->SetShadersThreadable(nullptr, none, noParams, noValues);
        device->DestroyGpuProgram(program);
        program = nullptr;
        device->DeleteTexture(kPassTexture);
        device->DeleteTexture(kBlockTexture);
        SetGfxDevice(nullptr);
    }

    std::unique_ptr<CreateGpuProgramOutput> output;
    GpuProgram* program = nullptr;
    std::vector<uint8_t> passValues;
};

const struct
{
    const char* name;
    GfxThreadableDevice* (*create)();
} kDevices[] = {{"OpenGL ES 2", CreateGLES20Device}, {"OpenGL ES 3", CreateGLES30Device}};
} // namespace

TEST_F(MaterialPropertiesGLES, BlockGoesOverThePassUntilReplacedOrThePassIsBoundAgain)
{
    for (const auto& d : kDevices)
    {
        SCOPED_TRACE(d.name);
        Start(d.create);
        BindPass();
        ExpectColor(DrawQuad(), 200, 100, 50, 1);

        MaterialPropertyBlock block;
        // Half of 255 is 127.5, which is where the expected 128 below comes from.
        block.SetColor(GetPropertyID("_Color"), ColorRGBAf(0, 0.5f, 1, 1));
        block.SetTexture(GetPropertyID("_MainTex"), 2, kBlockTexture);
        device->SetMaterialProperties(block);
        // One entry for the colour and one for the texture.
        EXPECT_EQ(2, device->GetMaterialPropertyCount());
        ExpectColor(DrawQuad(), 0, 128, 255, 1);
        ExpectColor(DrawQuad(), 0, 128, 255, 1); // every draw, until replaced

        // A block without the texture gives the pass's own texture back.
        MaterialPropertyBlock colorOnly;
        colorOnly.SetColor(GetPropertyID("_Color"), ColorRGBAf(1, 0, 1, 1));
        device->SetMaterialProperties(colorOnly);
        // Pass texture times (1, 0, 1). Had the first block's white texture stayed bound, this
        // would read 255, 0, 255.
        ExpectColor(DrawQuad(), 200, 0, 50, 1);

        // The next renderer's pass starts from its own values.
        BindPass();
        // Binding programs drops the block. If it survived, the next draw would still show 200, 0,
        // 50.
        EXPECT_FALSE(device->HasMaterialProperties());
        ExpectColor(DrawQuad(), 200, 100, 50, 1);

        // Names the program does not read, and shapes that do not fit, change nothing.
        MaterialPropertyBlock unrelated;
        unrelated.SetColor(GetPropertyID("_OtherColor"), ColorRGBAf(0, 0, 0, 1));
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        // A matrix under a vec4's name. Were its first four floats written to _Color, the quad
        // would turn to 200, 0, 0.
        unrelated.SetMatrix(GetPropertyID("_Color"), identity);
        unrelated.SetTexture(GetPropertyID("_MainTex"), 4, kBlockTexture); // a cube map for a 2D sampler
        device->SetMaterialProperties(unrelated);
        ExpectColor(DrawQuad(), 200, 100, 50, 1);
        // The colour alone could not show a mismatched uniform or texture call that GL rejected,
        // so the error state is checked as well.
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        Stop();
    }
}
