#pragma once
// A GLSL ES program supplied as one text with "#ifdef VERTEX" and "#ifdef FRAGMENT" sections
// (prefix already removed). Variant 0 (no fog) is built on construction; a fog variant is built the
// first time it is asked for, and one that fails is never retried (draws then use variant 0).
// Linked programs come from and go to the program-binary cache when it is on. Created and destroyed
// by the device, on the main thread, with the context current.
//
//     GlslGpuProgramGLES program(state, text, params, bindings, "MyShader");
//     if (program.IsSupported()) { int fog = program.Apply(state, fogParams, builtins, &stream); … }
#include <string>

#include "Runtime/GfxDevices/BuiltinShaderParams.h"
#include "Runtime/GfxDevices/GLES/GLESIncludes.h"
#include "Runtime/GfxDevices/GLES/GlslUniforms.h"
#include "Runtime/GfxDevices/GpuProgram.h"
#include "Runtime/Shading/GpuProgramParameters.h"

struct DeviceStateGLES20;
struct GfxFogParams;
class VertexChannelBindings;

enum : int
{
    kGlslFogVariantCount = 4,
};

class GlslGpuProgramGLES : public GpuProgram
{
  public:
    // Fills params with variant 0's uniforms and bindings with its attribute channels.
    GlslGpuProgramGLES(DeviceStateGLES20& state, const std::string& text, GpuProgramParameters& params,
                       VertexChannelBindings& bindings, const std::string& shaderName);
    ~GlslGpuProgramGLES() override;
    GlslGpuProgramGLES(const GlslGpuProgramGLES&) = delete;
    GlslGpuProgramGLES& operator=(const GlslGpuProgramGLES&) = delete;

    // False after a failed build, or with more samplers than the device has units.
    bool IsSupported() const override { return !m_NotSupported; }
    // 0 when that variant is not built.
    GLuint GetProgram(int fogMode) const { return m_Programs[fogMode & 3]; }
    bool WasLoadedFromBinaryCache(int fogMode) const { return m_FromBinaryCache[fogMode & 3]; }
    const GpuProgramParameters& GetParams(int fogMode) const { return m_Params[fogMode & 3]; }
    UniformValueCache& GetUniformCache(int fogMode) { return m_UniformCaches[fogMode & 3]; }
    // Where that variant reads the per-draw matrices the device uploads.
    const BuiltinShaderParamIndices& GetInstanceParams(int fogMode) const
    {
        return m_Params[fogMode & 3].GetBuiltinIndices();
    }

    // The texture unit the program's sampler for that property reads (as discovery set it), or -1.
    int FindSamplerUnit(int32_t nameID) const;

    // The fog mode whose program draws fogMode: fogMode itself once its variant builds, else 0.
    int GetFogVariant(DeviceStateGLES20& state, int fogMode, VertexChannelBindings& bindings);

    // Makes the variant for fog.fogMode current (variant 0 while that one is not built) and sets its
    // uniforms and fog values; returns the fog mode used, 0 as well when no program exists. With
    // buffers (the OpenGL ES 3 device's), the variant's uniform blocks become the bound ones and
    // their members are written there.
    int Apply(DeviceStateGLES20& state, const GfxFogParams& fog, const BuiltinShaderParamValues* builtins,
              GlslValueStream* stream, ConstantBuffersGLES* buffers = nullptr);

  private:
    bool Create(const std::string& text, VertexChannelBindings& bindings);
    bool CompileAndLink(int fogMode, const std::string& vertexText, const std::string& fragmentText,
                        VertexChannelBindings& bindings);
    bool LoadFromBinaryCache(int fogMode, const std::string& path, const std::string& vertexText,
                             VertexChannelBindings& bindings);
    void DeleteVariant(int fogMode);

    std::string m_ShaderName;
    bool m_NotSupported = false;
    GLuint m_Programs[kGlslFogVariantCount] = {};
    GLuint m_VertexShaders[kGlslFogVariantCount] = {};
    GLuint m_FragmentShaders[kGlslFogVariantCount] = {};
    // Each variant is its own linked program, so its uniforms have their own locations.
    GpuProgramParameters m_Params[kGlslFogVariantCount];
    UniformValueCache m_UniformCaches[kGlslFogVariantCount];
    GLint m_FogColorLocations[kGlslFogVariantCount] = {-1, -1, -1, -1};
    GLint m_FogParamsLocations[kGlslFogVariantCount] = {-1, -1, -1, -1};
    bool m_VariantFailed[kGlslFogVariantCount] = {};
    bool m_FromBinaryCache[kGlslFogVariantCount] = {};
    std::string m_VertexText;   // common text + vertex section, kept for the fog variants
    std::string m_FragmentText; // empty: no variant can be built
};
