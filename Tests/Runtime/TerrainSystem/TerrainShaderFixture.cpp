/*
 * Gives each test a shader list and a current device on top of the terrain fixture, and turns
 * short shader texts into Shader objects that can be found by name. SetUp puts the script mapper
 * into the manager context, and AddShader parses into a shader and lists it there, so shaders can
 * be added only after SetUp has run. TearDown takes the mapper out and puts the global graphics
 * caps back.
 */
#include "TerrainShaderFixture.h"

#include <gtest/gtest.h>

#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"

// The arguments are pasted in unescaped, so a quote inside one would end its string early. The
// extra text lands after the SubShader block, still inside the shader.
std::string SplatTestShaderSource(const std::string& name, const char* queue, const char* splatCount, const char* extra)
{
    return "Shader \"" + name +
           "\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} _Control (\"Control\", 2D) = \"red\" {} "
           "_Splat0 (\"L0\", 2D) = \"white\" {} _Splat1 (\"L1\", 2D) = \"white\" {} "
           "_Splat2 (\"L2\", 2D) = \"white\" {} _Splat3 (\"L3\", 2D) = \"white\" {} } "
           "SubShader { Tags { \"Queue\" = \"" +
           queue + "\" \"SplatCount\" = \"" + splatCount +
           "\" } Pass { SetTexture [_MainTex] { combine texture } } } " + extra + " }";
}

void TerrainShaderTest::SetUp()
{
    // Comes first because it starts the classes that Object::Produce below relies on.
    TerrainTest::SetUp();
    // The test shaders are fixed-function ones.
    m_SavedFixedFunction = GetGraphicsCaps().hasFixedFunction;
    GetGraphicsCaps().hasFixedFunction = 1;
    m_Current.reset(new CurrentDevice(m_Device));
    mapper = static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemManager, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
}

void TerrainShaderTest::TearDown()
{
    SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
    TerrainTest::TearDown();
    // Released after the base tear-down, so the device is still current while terrain data is
    // destroyed.
    m_Current.reset();
    GetGraphicsCaps().hasFixedFunction = m_SavedFixedFunction;
}

Shader* TerrainShaderTest::AddShader(const std::string& source, bool listed)
{
    Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Parsing comes before listing because the list key is the name read from the source. A parse
    // failure marks the test failed but does not stop it.
    EXPECT_TRUE(shader->SetScript(source));
    if (listed)
        mapper->AddShader(PPtr<Shader>(shader), shader->GetName());
    return shader;
}

void TerrainShaderTest::AddBuiltinShaders()
{
    AddShader(SplatTestShaderSource("Diffuse", "Geometry", "0"));
    // The first pass queues one step ahead of the add pass, -100 against -99, and both come before
    // plain Geometry.
    AddShader(SplatTestShaderSource("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Geometry-100", "4"));
    AddShader(SplatTestShaderSource("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "Geometry-99", "4"));
}
