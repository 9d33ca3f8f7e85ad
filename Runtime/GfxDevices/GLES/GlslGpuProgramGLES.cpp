/*
 * Builds a GL program from one shader text and keeps up to one variant of it per fog mode, with
 * slot 0 as the plain program. Each slot has its own shaders, parameters and uniform cache. The
 * constructor builds slot 0, GetFogVariant adds others on demand by patching the kept sources, and
 * Apply makes a slot current and sends its uniforms. A program comes from the binary cache when
 * possible and is compiled otherwise. GL calls, including those of the destructor, need the
 * context current.
 */
#include "Runtime/GfxDevices/GLES/GlslGpuProgramGLES.h"

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/ShaderFog.h"
#include "Runtime/GfxDevices/GLES/ConstantBuffersGLES.h"
#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/GlesExtensionEntryPoints.h"
#include "Runtime/GfxDevices/GLES/GlslAttributes.h"
#include "Runtime/GfxDevices/GLES/GlslCompile.h"
#include "Runtime/GfxDevices/GLES/GlslShaderText.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES/ShaderBinaryCache.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"

GlslGpuProgramGLES::GlslGpuProgramGLES(DeviceStateGLES20& state, const std::string& text, GpuProgramParameters& params,
                                       VertexChannelBindings& bindings, const std::string& shaderName)
    : m_ShaderName(shaderName)
{
    if (text.empty())
        return;
    // Unsupported until proven otherwise: a failed creation, invalid parameters or too many
    // textures all leave the flag set, and only the last check clears it.
    m_NotSupported = true;
    if (!Create(text, bindings))
    {
        ConsolePrintf("Warning: Creation of shader '%s' failed.\n", shaderName.c_str());
        return;
    }
    BindGlslUniforms(state, m_Programs[0], m_Params[0]);
    // The plain program has no fog uniforms, hence the two locations of -1.
    SizeUniformCache(m_UniformCaches[0], m_Params[0], -1, -1);
    params = m_Params[0];
    if (!params.IsValid())
        ConsolePrintf("Warning: Shader '%s' has parameters that cannot be right, marking as unsupported.\n",
                      shaderName.c_str());
    else if (int(params.GetTextureParams().size()) <= GetGraphicsCaps().maxTexUnits)
        m_NotSupported = false;
    else
        ConsolePrintf("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.\n",
                      shaderName.c_str());
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    for (int mode = 0; mode < kGlslFogVariantCount; ++mode)
        DeleteVariant(mode);
}

void GlslGpuProgramGLES::DeleteVariant(int mode)
{
    if (m_VertexShaders[mode])
        glDeleteShader(m_VertexShaders[mode]);
    if (m_FragmentShaders[mode])
        glDeleteShader(m_FragmentShaders[mode]);
    if (m_Programs[mode])
        glDeleteProgram(m_Programs[mode]);
    // Zeroed names mark the slot as empty, so a second call deletes nothing, and GetFogVariant and
    // Apply see that no program is there.
    m_VertexShaders[mode] = m_FragmentShaders[mode] = m_Programs[mode] = 0;
    m_UniformCaches[mode].Free();
}

bool GlslGpuProgramGLES::Create(const std::string& text, VertexChannelBindings& bindings)
{
    m_Programs[0] = glCreateProgram();
    std::string afterVertex, common;
    const std::string vertexSection = ExtractShaderSection("VERTEX", text, &afterVertex);
    // The fragment section is cut from what the vertex extraction left over. The remainder is
    // shared by both stages and goes in front of each, so its declarations come before their use.
    const std::string fragmentSection = ExtractShaderSection("FRAGMENT", afterVertex, &common);
    const std::string vertexText = common + vertexSection;
    const std::string fragmentText = common + fragmentSection;
    if (!CompileAndLink(0, vertexText, fragmentText, bindings))
    {
        PrintGlslLog(m_Programs[0], kGlslLogProgram, nullptr, m_ShaderName);
        return false;
    }
    // Kept only after success, as the base for fog patches. An empty fragment text tells
    // GetFogVariant that there is nothing to patch.
    m_VertexText = vertexText;
    m_FragmentText = fragmentText;
    return true;
}

bool GlslGpuProgramGLES::LoadFromBinaryCache(int mode, const std::string& path, const std::string& vertexText,
                                             VertexChannelBindings& bindings)
{
    uint32_t format = 0;
    std::vector<uint8_t> binary;
    if (!ReadShaderBinary(path, format, binary))
        return false;
    const GLuint program = m_Programs[mode];
    if (mode == 0)
    {
        // Needed even with a ready binary, because this call also records the vertex channels in
        // the bindings, which the binary does not supply.
        if (!BindGlesAttributeLocations(vertexText, bindings, program))
            return false;
    }
    else
        CopyAttributeLocations(program, m_Programs[0]);
    GetGlesEntryPoints().glProgramBinaryOES(program, format, binary.data(), GLint(binary.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A driver may reject a binary, for example after an update, and raise a GL error. The error
    // is dropped so that later checks do not see it, and the caller compiles from source instead.
    DiscardGLErrors();
    return linked == GL_TRUE;
}

// Makes the program of one slot ready to use; the program object must already exist. On failure
// the objects made so far stay in their slot for DeleteVariant to release.
bool GlslGpuProgramGLES::CompileAndLink(int mode, const std::string& vertexText, const std::string& fragmentText,
                                        VertexChannelBindings& bindings)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const GLuint program = m_Programs[mode];
    m_FromBinaryCache[mode] = false;
    // An empty path turns the cache off for both reading and writing. The path is derived from the
    // texts as passed in, before the fragment text is changed below.
    const std::string cachePath =
        gles.hasProgramBinaryCache ? GetShaderBinaryCachePath(vertexText, fragmentText) : std::string();
    if (!cachePath.empty() && LoadFromBinaryCache(mode, cachePath, vertexText, bindings))
    {
        m_FromBinaryCache[mode] = true;
        return true;
    }

    if (gles.maxVertexTextureUnits == 0 &&
        (vertexText.find("texture2D") != std::string::npos || vertexText.find("tex2D") != std::string::npos))
    {
        NORVO_ERROR(Format("GLES20: %s:\n", m_ShaderName.c_str()));
        NORVO_ERROR("GLES20: vprog textures are used, but not supported.\n");
        return false;
    }

    m_VertexShaders[mode] = glCreateShader(GL_VERTEX_SHADER);
    if (mode == 0)
    {
        // Must come before the link. Slot 0 chooses the locations, and the fog variants copy them,
        // so the same vertex setup works with each variant.
        if (!BindGlesAttributeLocations(vertexText, bindings, program))
            return false;
    }
    else
        CopyAttributeLocations(program, m_Programs[0]);
    if (!CompileGlslShader(m_VertexShaders[mode], kGlslLogVertex, vertexText, m_ShaderName))
        return false;

    m_FragmentShaders[mode] = glCreateShader(GL_FRAGMENT_SHADER);
    std::string fragment = AddDefaultFragmentPrecision(fragmentText, gles.fragmentDefaultPrecisionHigh);
    bool compiled = CompileGlslShader(m_FragmentShaders[mode], kGlslLogFragment, fragment, m_ShaderName);
    // The workaround edits the fragment text in place and the same shader object is compiled
    // again. The log of the first failure has been printed by then, even if the second try
    // succeeds.
    if (!compiled && gles.shaderTextureLodWorkaround && ApplyTextureCubeLodWorkaround(fragment))
        compiled = CompileGlslShader(m_FragmentShaders[mode], kGlslLogFragment, fragment, m_ShaderName);
    if (!compiled)
        return false;

    glAttachShader(program, m_VertexShaders[mode]);
    glAttachShader(program, m_FragmentShaders[mode]);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        PrintGlslLog(program, kGlslLogProgram, nullptr, m_ShaderName);
        return false;
    }
    if (!cachePath.empty())
    {
        GLint length = 0;
        glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
        // A length of 0 means the driver has no binary to give, so nothing is stored.
        if (length > 0)
        {
            std::vector<uint8_t> binary(static_cast<size_t>(length));
            GLenum format = 0;
            GLsizei written = 0;
            GetGlesEntryPoints().glGetProgramBinaryOES(program, length, &written, &format, binary.data());
            // The driver may write fewer bytes than it announced, so the buffer is cut to the real
            // size.
            binary.resize(size_t(written > 0 ? written : 0));
            WriteShaderBinary(cachePath, format, binary); // a cache that cannot be written is no failure
        }
    }
    return true;
}

// Searches the parameters of the plain program only; -1 means that no texture has this name.
int GlslGpuProgramGLES::FindSamplerUnit(int32_t nameID) const
{
    for (const GpuProgramParameters::TextureParameter& texture : m_Params[0].GetTextureParams())
        if (texture.nameID == nameID)
            return texture.samplerUnit;
    return -1;
}

// Returns the slot to use for a fog mode, building it on first request. The answer 0 means the
// plain program and covers a mode out of range, an earlier failure and a missing source. Apply
// does not build variants, so this has to run before a fogged draw.
int GlslGpuProgramGLES::GetFogVariant(DeviceStateGLES20& state, int mode, VertexChannelBindings& bindings)
{
    if (mode <= 0 || mode >= kGlslFogVariantCount || m_VariantFailed[mode] || m_FragmentText.empty())
        return 0;
    if (m_Programs[mode])
        return mode;
    std::string vertexText = m_VertexText, fragmentText = m_FragmentText;
    const bool perVertex = CanAddFogVaryings(vertexText, GetGraphicsCapsGLES().maxVaryingVectors);
    if (!PatchShaderFog(vertexText, fragmentText, mode, perVertex))
    {
        ConsolePrintf("failed to patch fog code into shader\n");
        m_VariantFailed[mode] = true;
        return 0;
    }
    m_Programs[mode] = glCreateProgram();
    if (!CompileAndLink(mode, vertexText, fragmentText, bindings))
    {
        DeleteVariant(mode);
        // Remembered so that a shader that cannot take fog is not patched and compiled again on
        // later requests.
        m_VariantFailed[mode] = true;
        return 0;
    }
    m_Params[mode].Clear();
    BindGlslUniforms(state, m_Programs[mode], m_Params[mode]);
    m_FogParamsLocations[mode] = glGetUniformLocation(m_Programs[mode], "_norvo_FogParams");
    m_FogColorLocations[mode] = glGetUniformLocation(m_Programs[mode], "_norvo_FogColor");
    // The fog locations are passed as well because Apply sets both fog uniforms through this
    // cache.
    SizeUniformCache(m_UniformCaches[mode], m_Params[mode], m_FogParamsLocations[mode], m_FogColorLocations[mode]);
    return mode;
}

int GlslGpuProgramGLES::Apply(DeviceStateGLES20& state, const GfxFogParams& fog,
                              const BuiltinShaderParamValues* builtins, GlslValueStream* stream,
                              ConstantBuffersGLES* buffers)
{
    if (!m_Programs[0])
        return 0;
    int mode = fog.fogMode > 0 && fog.fogMode < kGlslFogVariantCount ? fog.fogMode : 0;
    // A variant that was never built or has failed falls back to the plain program, so the draw
    // goes ahead without the patched fog.
    if (!m_Programs[mode])
        mode = 0;
    // Must come before the uniforms are set, since glUniform calls act on the current program.
    UseProgramCached(state, m_Programs[mode]);
    if (buffers)
        buffers->BindProgram(m_Params[mode]);
    ApplyGlslUniforms(m_UniformCaches[mode], m_Params[mode], builtins, stream, buffers);
    if (mode > 0)
    {
        // The location is -1 when the linker removed an unused uniform; the cache is then left
        // alone.
        if (m_FogColorLocations[mode] != -1)
            m_UniformCaches[mode].Set(0, m_FogColorLocations[mode], fog.fogColor, 4);
        float params[4];
        ComputeGlslFogParams(fog, mode, params);
        if (m_FogParamsLocations[mode] != -1)
            m_UniformCaches[mode].Set(0, m_FogParamsLocations[mode], params, 4);
    }
    // The caller needs the slot really used, which can differ from the fog mode, to pick the
    // matching parameters and cache.
    return mode;
}
