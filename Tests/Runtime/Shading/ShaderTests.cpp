/*
 * Makes shaders from source text and follows what becomes of those that cannot be used: they take
 * over the runtime shader of the one error shader and report themselves unsupported. Other tests
 * cover the written baked flag, lookup by name with its dependency list, and the choice of a
 * sub-shader by level of detail. Tests that expect the fallback fetch the error shader first.
 */
#include "Runtime/Shading/Shader.h"

#include <vector>

#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Tests/Runtime/Shading/ShaderAssetTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const char* const kDiffuse = "Shader \"Diffuse\" { SubShader { Pass { Color (1, 1, 1, 1) } } }";

using ShaderTest = ShaderAssetTest;

TEST_F(ShaderTest, BrokenSourceUsesTheErrorShader)
{
    Shader* error = Shader::GetErrorShader();
    ASSERT_NE(nullptr, error);
    EXPECT_EQ(error, Shader::GetErrorShader());
    EXPECT_STREQ("Hidden/InternalErrorShader", error->GetName());
    EXPECT_FALSE(error->IsSupported()) << "its own runtime shader is the default";

    LogCapture capture;
    // The text has an unknown command and also lacks its last closing brace.
    Shader* broken = MakeShader("Shader \"Broken\" { SubShader { Pass { Nonsense } } ");
    EXPECT_FALSE(broken->IsSupported());
    EXPECT_EQ(error->GetShaderKitShader(), broken->GetShaderKitShader());
    EXPECT_TRUE(capture.Contains("WARNING: Shader "));
    EXPECT_TRUE(capture.Contains("- Setting to default shader."));

    // A failed shader must not affect one that is made after it.
    Shader* good = MakeShader(kDiffuse);
    EXPECT_TRUE(good->IsSupported());
    EXPECT_STREQ("Diffuse", good->GetName());
}

TEST_F(ShaderTest, ShaderWithoutSubShadersFallsBack)
{
    ASSERT_NE(nullptr, Shader::GetErrorShader());
    LogCapture capture;
    // This text parses, so the shader keeps its own name, but it has no sub-shader to run.
    Shader* empty = MakeShader("Shader \"Empty\" { }");
    EXPECT_FALSE(empty->IsSupported());
    EXPECT_STREQ("Empty", empty->GetName());
    EXPECT_TRUE(capture.Contains("Unsupported: 'Empty' - Setting to default shader.")) << capture.All();
}

TEST_F(ShaderTest, QueuedShaderIsReplacedOnce)
{
    ASSERT_NE(nullptr, Shader::GetErrorShader());
    Shader* good = MakeShader(kDiffuse);
    ASSERT_TRUE(good->IsSupported());
    Shader::QueueForErrorShader(*good);
    Shader::QueueForErrorShader(*good);
    Shader::ReplaceQueuedShaders();
    EXPECT_FALSE(good->IsSupported());
    EXPECT_EQ(Shader::GetErrorShader()->GetShaderKitShader(), good->GetShaderKitShader());
    // The queue was emptied by the first call, so this one finds nothing to replace.
    Shader::ReplaceQueuedShaders();
}

TEST_F(ShaderTest, BakedFlagIsWrittenAsStored)
{
    Shader* shader = MakeShader(kDiffuse);
    for (bool baked : {false, true})
    {
        shader->m_ShaderIsBaked = baked;
        const std::vector<uint8_t> bytes = WriteObject(*shader);
        ASSERT_GE(bytes.size(), 4u);
        // The flag is a single byte at the start of the last four, and the byte after it stays 0
        // for both values.
        EXPECT_EQ(baked ? 1 : 0, bytes[bytes.size() - 4]);
        EXPECT_EQ(0, bytes[bytes.size() - 3]);
    }
}

TEST_F(ShaderTest, BakedShadersResolveOnlyAmongDependencies)
{
    ScriptMapper& mapper = InstallMapper();
    Shader* diffuse = MakeShader(kDiffuse);
    mapper.AddShader(diffuse, "Diffuse");

    std::vector<PPtr<Shader>> none;
    // The last argument selects the baked lookup. It ignores the mapper, which does know this
    // name, and searches the given list alone.
    EXPECT_EQ(nullptr, ResolveShaderByName("Diffuse", none, true));

    std::vector<PPtr<Shader>> dependencies{PPtr<Shader>(diffuse)};
    EXPECT_EQ(diffuse, ResolveShaderByName(" Diffuse", dependencies, true)) << "old name of Diffuse";
    EXPECT_EQ(nullptr, ResolveShaderByName("Specular", dependencies, true));
    EXPECT_EQ(1u, dependencies.size());
}

TEST_F(ShaderTest, UnbakedFallbackIsRecordedOnce)
{
    ScriptMapper& mapper = InstallMapper();
    Shader* diffuse = MakeShader(kDiffuse);
    mapper.AddShader(diffuse, "Diffuse");
    // Diffuse has to be in the mapper before this shader is made, because the fallback is resolved
    // and recorded as a dependency on the way.
    Shader* user = MakeShader("Shader \"User\" { SubShader { Tags { \"Queue\" = \"Transparent\" } Pass { } } "
                              "Fallback \"Diffuse\" }");
    ASSERT_TRUE(user->IsSupported());
    ASSERT_EQ(1u, user->m_Dependencies.size());
    // An unbaked lookup may extend the list, but a shader that is already in it is not added
    // again.
    EXPECT_EQ(diffuse, ResolveShaderByName("Diffuse", user->m_Dependencies, false));
    EXPECT_EQ(1u, user->m_Dependencies.size());
    EXPECT_EQ(PPtr<Shader>(diffuse), user->m_Dependencies[0]);
}

TEST_F(ShaderTest, GlobalLodChangeReselectsSubShaders)
{
    Shader* shader = MakeShader("Shader \"Lod\" { SubShader { LOD 300 Pass { } } SubShader { LOD 100 Pass { } } }");
    ASSERT_TRUE(shader->IsSupported());
    EXPECT_EQ(0, shader->GetShaderKitShader()->activeSubShader);
    // The first sub-shader whose LOD is within the maximum is chosen. With 200 the one at 300 is
    // passed over and index 1, at 100, is taken without the shader being made again.
    Shader::SetGlobalMaximumLOD(200);
    EXPECT_EQ(1, shader->GetShaderKitShader()->activeSubShader);
    EXPECT_EQ(200, Shader::GetGlobalMaximumLOD());
}
} // namespace
