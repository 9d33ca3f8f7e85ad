#pragma once
// A linked generated program and the uniforms it reads. Owned by the device's fixed-function
// caches; the shaders belong to the caches too, since other programs share them.
#include <vector>

#include "Runtime/GfxDevices/BuiltinShaderParams.h"
#include "Runtime/GfxDevices/GLES/GLESIncludes.h"
#include "Runtime/GfxDevices/GLES/GlslUniforms.h"
#include "Runtime/Shading/GpuProgramParameters.h"

struct DeviceStateGLES20;

class FixedFunctionProgramGLES
{
  public:
    // Links the two shaders (leaving GetProgram() 0 when that fails, with the log reported).
    FixedFunctionProgramGLES(DeviceStateGLES20& state, GLuint vertexShader, GLuint fragmentShader);
    ~FixedFunctionProgramGLES();
    FixedFunctionProgramGLES(const FixedFunctionProgramGLES&) = delete;
    FixedFunctionProgramGLES& operator=(const FixedFunctionProgramGLES&) = delete;

    GLuint GetProgram() const { return m_Program; }
    const GpuProgramParameters& GetParams() const { return m_Params; }
    UniformValueCache& GetUniformCache() { return m_UniformCache; }
    // Where the program reads the per-draw matrices the device uploads.
    const BuiltinShaderParamIndices& GetInstanceParams() const { return m_Params.GetBuiltinIndices(); }

    // A uniform fed from the device's built-in vectors.
    struct BuiltinVector
    {
        GLint location;
        int index;
        int columns;
    };
    const std::vector<BuiltinVector>& GetBuiltinVectors() const { return m_BuiltinVectors; }

  private:
    UniformValueCache m_UniformCache;
    std::vector<BuiltinVector> m_BuiltinVectors;
    GLuint m_Program = 0;
    GLuint m_VertexShader;
    GLuint m_FragmentShader;
    GpuProgramParameters m_Params;
};

// Makes the program current and sets its built-in vectors from builtins (when given), then the
// stream's values as for supplied programs. With uniform buffers in use, the program's blocks
// become the bound ones among buffers (the OpenGL ES 3 device's).
void ApplyFixedFunctionProgram(DeviceStateGLES20& state, FixedFunctionProgramGLES& program,
                               const BuiltinShaderParamValues* builtins, GlslValueStream* stream,
                               ConstantBuffersGLES* buffers = nullptr);
