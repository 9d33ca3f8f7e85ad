#pragma once
// The terrain fixture with a shader list and a current device that supports fixed-function passes,
// so splat materials can be made from small test shaders of four splat channels.
#include <memory>
#include <string>

#include "TerrainTestFixture.h"
#include "Tests/Runtime/Shading/CombinerDevice.h"

class ScriptMapper;
class Shader;

// A shader with "_MainTex", "_Control" and "_Splat0".."_Splat3", the given queue and "SplatCount" tag,
// and extra text inside the shader block (dependencies).
std::string SplatTestShaderSource(const std::string& name, const char* queue, const char* splatCount,
                                  const char* extra = "");

class TerrainShaderTest : public TerrainTest
{
  protected:
    void SetUp() override;
    void TearDown() override;
    // Parsed and, when listed, findable by its name.
    Shader* AddShader(const std::string& source, bool listed = true);
    // "Diffuse" and the two hidden terrain splat passes.
    void AddBuiltinShaders();

    ScriptMapper* mapper = nullptr;

  private:
    CombinerDevice m_Device;
    std::unique_ptr<CurrentDevice> m_Current;
    int m_SavedFixedFunction = 0;
};
