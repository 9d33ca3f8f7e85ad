// A supplied GLSL program with several samplers, drawn by both GLES devices with its textures handed
// over the way the shader system prepares them: the program's own samplers, then the shader's texture
// bindings in their own order. Each sampler must read its own texture.
#include <cmath>
#include <cstring>

#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Shading/CreateGpuProgramOutput.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"

namespace
{
// Each sampler contributes one channel, so a sampler reading another texture shows. The samplers are
// declared in another order than the shader's bindings list them.
const char* const kThreeSamplers = R"(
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
uniform sampler2D _MaskTex;
uniform sampler2D _MainTex;
uniform sampler2D _DetailTex;
varying highp vec2 uv;
void main()
{
    gl_FragColor = vec4(texture2D(_MainTex, uv).r, texture2D(_DetailTex, uv).g, texture2D(_MaskTex, uv).b, 1.0);
}
#endif
)";

struct NamedTexture
{
    const char* name;
    TextureID id;
    uint8_t rgba[4];
};
// The last one is bound by the shader but read by no sampler of the program.
const NamedTexture kTextures[] = {
    {"_MainTex", 41, {200, 7, 7, 255}},
    {"_DetailTex", 42, {9, 150, 9, 255}},
    {"_MaskTex", 43, {11, 11, 100, 255}},
    {"_UnusedTex", 44, {255, 255, 255, 255}},
};

class SamplerUnitsGLES : public GLES30Device
{
  protected:
    // The program's values as the shader system prepares them: no value parameters here, then one
    // texture record per texture parameter (each named texture is in the list twice), in order.
    static std::vector<uint8_t> PreparedTextures(const GpuProgramParameters& params)
    {
        std::vector<uint8_t> values(size_t(params.GetValuesSize()), 0);
        const std::vector<GpuProgramParameters::TextureParameter>& textures = params.GetTextureParams();
        uint8_t* at = values.data() + values.size() - textures.size() * kPreparedTextureSize;
        for (const GpuProgramParameters::TextureParameter& texture : textures)
        {
            TexEnvData record{};
            for (const NamedTexture& named : kTextures)
                if (GetPropertyID(named.name) == texture.nameID)
                    record.textureID = named.id;
            record.nameID = texture.nameID;
            record.mipBias = INFINITY;
            record.flags = uint16_t(2 | kTexEnvIdentityMatrix);
            for (int k = 0; k < 16; ++k)
                record.matrix[k] = k % 5 == 0 ? 1.0f : 0.0f;
            std::memcpy(at, &record, sizeof(record));
            at += kPreparedTextureSize;
        }
        return values;
    }

    // The device is the process's for the draw: texture records reach it through the global.
    uint32_t DrawWithThreeSamplers()
    {
        SetGfxDevice(device.get());
        for (const NamedTexture& named : kTextures)
            device->UploadTexture2D(named.id, 2, named.rgba, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
        CreateGpuProgramOutput output;
        GpuProgram* program = device->CreateGpuProgram(kThreeSamplers, output);
        EXPECT_TRUE(program->IsSupported());
        EXPECT_EQ(3u, output.GetParams()->GetTextureParams().size());
        // As the shader file's "SetTexture [name] 2D" bindings add them: units by their order (the
        // unused texture's unit is the first sampler's in the program).
        GpuProgramParameters params = *output.GetParams();
        for (int unit = 0; unit < 4; ++unit)
            params.AddTextureParam(unit, unit % 3, kTextures[unit].name, 2, nullptr);
        const std::vector<uint8_t> values = PreparedTextures(params);

        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* parameterSets[kShaderTypeCount] = {};
        const uint8_t* valueSets[kShaderTypeCount] = {};
        programs[kShaderVertex] = program;
        parameterSets[kShaderVertex] = &params;
        valueSets[kShaderVertex] = values.data();
        ClearTo(0, 0, 0);
        device->SetShadersThreadable(nullptr, programs, parameterSets, valueSets);
        const uint8_t white[4] = {255, 255, 255, 255};
        Quad(0, white)->DrawRange(*output.GetChannels(), 0, 6, kPrimitiveTriangles, 0, 4);
        const uint32_t pixel = target->Pixel(8, 8);

        programs[kShaderVertex] = nullptr;
        device->SetShadersThreadable(nullptr, programs, parameterSets, valueSets);
        device->DestroyGpuProgram(program);
        for (const NamedTexture& named : kTextures)
            device->DeleteTexture(named.id);
        SetGfxDevice(nullptr);
        return pixel;
    }
};
} // namespace

TEST_F(SamplerUnitsGLES, EverySamplerReadsTheTextureOfItsOwnUnitOnBothDevices)
{
    const struct
    {
        const char* name;
        GfxThreadableDevice* (*create)();
    } devices[] = {{"OpenGL ES 2", CreateGLES20Device}, {"OpenGL ES 3", CreateGLES30Device}};
    for (const auto& d : devices)
    {
        SCOPED_TRACE(d.name);
        SwitchTo(d.create);
        const uint32_t pixel = DrawWithThreeSamplers();
        ExpectColor(pixel, 200, 150, 100, 1);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    }
}
