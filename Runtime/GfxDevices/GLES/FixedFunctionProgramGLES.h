#pragma once
// A linked generated program and the uniforms it reads. Owned by the device's fixed-function
// caches; the shaders belong to the caches too, since other programs share them.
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

  private:
    UniformValueCache m_UniformCache;
    GLuint m_Program = 0;
    GLuint m_VertexShader;
    GLuint m_FragmentShader;
    GpuProgramParameters m_Params;
};

// Makes the program current and sets its values (built-in entries and the stream, as for supplied
// programs).
void ApplyFixedFunctionProgram(DeviceStateGLES20& state, FixedFunctionProgramGLES& program,
                               const BuiltinShaderParamValues* builtins, GlslValueStream* stream);
