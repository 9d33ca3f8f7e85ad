/*
 * Turns a fixed-function key into a linked program, going from the program map to the two shader
 * maps and, on a miss there, to the generators and the compiler. Each map finds keys with its own
 * comparison, so a new program can reuse either shader.
 */
#include "Runtime/GfxDevices/GLES/FixedFunctionCachesGLES.h"

#include "Runtime/GfxDevices/GLES/FixedFunctionShaderGenerator.h"
#include "Runtime/GfxDevices/GLES/GlslCompile.h"

namespace
{
// The cached shader of the key's stage, compiled on first use; kept even when compiling failed.
template <typename Map>
GLuint FindOrCompileShader(Map& map, const FixedFunctionStateGLES& key, int stage, int glslVersion)
{
    auto found = map.find(key);
    if (found != map.end())
        return found->second;
    const GLuint shader = glCreateShader(stage == kGlslLogVertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    // The compile result is not looked at here; a failure shows up later, when the program fails
    // to link.
    CompileGlslShader(shader, stage,
                      stage == kGlslLogVertex ? GenerateFixedFunctionVertexShader(key, glslVersion)
                                              : GenerateFixedFunctionFragmentShader(key, glslVersion),
                      "fixed function");
    map.emplace(key, shader);
    return shader;
}
} // namespace

FixedFunctionProgramGLES& FixedFunctionCachesGLES::GetProgram(DeviceStateGLES20& state,
                                                              const FixedFunctionStateGLES& key)
{
    auto found = m_Programs.find(key);
    if (found != m_Programs.end())
        return *found->second;
    const GLuint vertex = FindOrCompileShader(m_VertexShaders, key, kGlslLogVertex, m_GlslVersion);
    const GLuint fragment = FindOrCompileShader(m_FragmentShaders, key, kGlslLogFragment, m_GlslVersion);
    std::unique_ptr<FixedFunctionProgramGLES> program(new FixedFunctionProgramGLES(state, vertex, fragment));
    // The map holds pointers, so the returned reference survives later insertions and ends with
    // Destroy.
    return *m_Programs.emplace(key, std::move(program)).first->second;
}

void FixedFunctionCachesGLES::Destroy()
{
    // Programs go first, as their shaders are still attached; GL would only mark an attached
    // shader for deletion. Emptying the maps makes a repeated call harmless.
    m_Programs.clear();
    for (const auto& entry : m_VertexShaders)
        glDeleteShader(entry.second);
    for (const auto& entry : m_FragmentShaders)
        glDeleteShader(entry.second);
    m_VertexShaders.clear();
    m_FragmentShaders.clear();
}
