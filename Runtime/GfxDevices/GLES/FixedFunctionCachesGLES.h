#pragma once
// The device's three caches of generated fixed-function code: vertex shaders, fragment shaders and
// the programs linked from them, each keyed by the fields its stage reads, so keys that differ only
// on the other stage's side share a shader. Nothing is evicted; the device destroys the caches at
// teardown. Main thread only.
#include <map>
#include <memory>

#include "Runtime/GfxDevices/GLES/FixedFunctionProgramGLES.h"
#include "Runtime/GfxDevices/GLES/FixedFunctionStateGLES.h"

class FixedFunctionCachesGLES
{
  public:
    // glslVersion: 200 for the GLES 2 device, 300 for the GLES 3 device.
    explicit FixedFunctionCachesGLES(int glslVersion) : m_GlslVersion(glslVersion) {}
    ~FixedFunctionCachesGLES() { Destroy(); }
    FixedFunctionCachesGLES(const FixedFunctionCachesGLES&) = delete;
    FixedFunctionCachesGLES& operator=(const FixedFunctionCachesGLES&) = delete;

    // The program of this key, generated, compiled and linked on first use. A shader that failed to
    // compile stays cached (and is not compiled again); its program then has no GL program.
    FixedFunctionProgramGLES& GetProgram(DeviceStateGLES20& state, const FixedFunctionStateGLES& key);
    // Deletes every cached shader and program.
    void Destroy();

    size_t VertexShaderCount() const { return m_VertexShaders.size(); }
    size_t FragmentShaderCount() const { return m_FragmentShaders.size(); }
    size_t ProgramCount() const { return m_Programs.size(); }

  private:
    int m_GlslVersion;
    std::map<FixedFunctionStateGLES, GLuint, FixedFunctionVertexLess> m_VertexShaders;
    std::map<FixedFunctionStateGLES, GLuint, FixedFunctionFragmentLess> m_FragmentShaders;
    std::map<FixedFunctionStateGLES, std::unique_ptr<FixedFunctionProgramGLES>, FixedFunctionProgramLess> m_Programs;
};
