/*
 * Links two generated shaders, gathers the uniforms of the result, and later feeds them for a
 * draw. The constructor does the one-time work: attribute locations, sampler units, cache size and
 * the list of built-in vectors. ApplyFixedFunctionProgram then uses those results each time the
 * program is made current.
 */
#include "Runtime/GfxDevices/GLES/FixedFunctionProgramGLES.h"

#include <string>

#include "Runtime/GfxDevices/GLES/ConstantBuffersGLES.h"
#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/GlslAttributes.h"
#include "Runtime/GfxDevices/GLES/GlslCompile.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/Shading/FastPropertyName.h"

FixedFunctionProgramGLES::FixedFunctionProgramGLES(DeviceStateGLES20& state, GLuint vertexShader, GLuint fragmentShader)
    : m_VertexShader(vertexShader), m_FragmentShader(fragmentShader)
{
    GLuint program = glCreateProgram();
    const int maxAttribs = GetGraphicsCapsGLES().maxVertexAttribs;
    // Locations take effect at the next link, so they are bound before glLinkProgram. Slots
    // outside 0 to maxAttribs - 1 are skipped, since GL rejects them.
    for (const GlesAttributeSlot& slot : kGlesAttributeSlots)
        if (slot.location >= 0 && slot.location < maxAttribs)
            glBindAttribLocation(program, GLuint(slot.location), slot.name);
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        // The log has to be read before the program is deleted. After the return the parameters
        // and the vector list are empty.
        PrintGlslLog(program, kGlslLogProgram, nullptr, "fixed function");
        glDeleteProgram(program);
        return;
    }
    m_Program = program;
    // glUniform1i writes to the current program, so this one must be current before the samplers
    // are set.
    UseProgramCached(state, program);
    DiscoverGlslUniforms(program, m_Params, false);
    // Sampler n reads texture unit n for good. A location of -1 means the program has no such
    // active uniform.
    for (int unit = 0; unit < 8; ++unit)
    {
        const GLint location = glGetUniformLocation(program, ("u_sampler" + std::to_string(unit)).c_str());
        if (location != -1)
            glUniform1i(location, unit);
    }
    // Needs the parameters found by DiscoverGlslUniforms, so it can't move above that call.
    SizeUniformCache(m_UniformCache, m_Params, -1, -1);
    // Generated code reads only built-in values, which the device keeps by built-in index.
    for (const GpuProgramParameters::ValueParameter& p : m_Params.GetValueParams())
        if (p.rows == 1 && p.arraySize <= 1 && FastPropertyName::GetTag(p.nameID) == kFastPropertyVectorTag)
            m_BuiltinVectors.push_back({p.gpuIndex, FastPropertyName::GetBuiltinIndex(p.nameID), p.columns});
}

FixedFunctionProgramGLES::~FixedFunctionProgramGLES()
{
    if (m_Program)
        glDeleteProgram(m_Program);
    m_UniformCache.Free();
}

void ApplyFixedFunctionProgram(DeviceStateGLES20& state, FixedFunctionProgramGLES& program,
                               const BuiltinShaderParamValues* builtins, GlslValueStream* stream,
                               ConstantBuffersGLES* buffers)
{
    // Comes before the uniform writes below, which would otherwise land in another program. Null
    // builtins or a null stream skips its own step.
    UseProgramCached(state, program.GetProgram());
    if (buffers && GetGraphicsCapsGLES().useUniformBuffers)
        buffers->BindProgram(program.GetParams());
    if (builtins)
        for (const FixedFunctionProgramGLES::BuiltinVector& v : program.GetBuiltinVectors())
            program.GetUniformCache().Set(0, v.location, builtins->vectors[v.index], v.columns);
    if (stream)
        ApplyGlslUniforms(program.GetUniformCache(), program.GetParams(), builtins, stream, buffers);
}
