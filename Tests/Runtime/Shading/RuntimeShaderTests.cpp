/*
 * Checks how a runtime shader chooses among its subshaders and which of them it keeps. The helpers
 * build passes and subshaders by hand. The tests then call the steps that work on them: adding
 * fallback subshaders, resolving dependencies and pruning, and selecting by level of detail and
 * render path. Selection results are indices into the subshader list, with -1 meaning none for a
 * render path. Messages use the current shader name, so tests that read the log set it first.
 */
#include "Runtime/Shading/RuntimeShader.h"

#include <climits>
#include <map>
#include <string>

#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/CurrentShaderName.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/ShaderProgram.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/SubProgram.h"
#include "Tests/Runtime/Shading/CombinerDevice.h"
#include "Tests/Runtime/Shading/NamedShaders.h"
#include "Tests/Runtime/Shading/ShadingTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A null light mode leaves the pass untagged. The tag is spelled LIGHTMODE here and LightMode in
// PassTests, and the render path tests depend on this spelling being recognised. The caller
// receives the reference that comes with new.
ShaderKit::Pass* MakePass(const char* lightMode, const char* name = "")
{
    ShaderKit::Pass* pass = new ShaderKit::Pass(ShaderKit::kPassNormal);
    pass->name = name;
    if (lightMode)
        pass->tags[ShaderKit::GetTagID("LIGHTMODE")] = ShaderKit::GetTagID(lightMode);
    pass->state.renderState.EnsureDeviceStates(0, &GetGlobalProperties());
    return pass;
}

// Gives the pass vertex and fragment programs the device runs, so it is supported without
// fixed-function support.
void GivePrograms(ShaderKit::Pass& pass)
{
    for (int type : {kShaderProgramVertex, kShaderProgramFragment})
    {
        ShaderKit::Program* program = new ShaderKit::Program(1, type);
        program->AddSubProgram(new ShaderKit::SubProgram("!!GLES3text", nullptr, nullptr), ShaderKeywordSet());
        pass.state.SetProgram(type, program);
        // Drops the creator's reference once the pass state holds the program.
        program->Release();
    }
}

// Makes one pass per list entry, where null stands for a pass without a light mode. AddPass takes
// over the new pass's reference, so nothing is released here. The result belongs to the caller,
// usually by way of a shader's subshader list.
ShaderKit::SubShader* MakeSubShader(std::initializer_list<const char*> lightModes, int lod = 0)
{
    ShaderKit::SubShader* subShader = new ShaderKit::SubShader();
    for (const char* mode : lightModes)
        subShader->AddPass(MakePass(mode));
    subShader->lod = lod;
    return subShader;
}

} // namespace

using RuntimeShaderTest = ShadingTest;

// A queue is a known name in any case plus an optional offset: Geometry is 2000, so "Geometry+1"
// gives 2001, and "transparent-100" gives 3000 - 100 = 2900. A space before an unsigned number
// works too, so "Background 5" is 1005. Other trailing text makes the name undefined.
TEST_F(RuntimeShaderTest, QueueNamesTakeAnOffset)
{
    const struct
    {
        const char* text;
        bool defined;
        int queue;
    } cases[] = {{"Geometry+1", true, 2001}, {"transparent-100", true, 2900}, {"Overlay", true, 4000},
                 {"AlphaTest", true, 2450},  {"Background 5", true, 1005},    {"Geometryx", false, 7},
                 {"Opaque", false, 7}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A starting value that is no real queue shows that a failed parse leaves the caller's
        // variable untouched.
        int queue = 7;
        EXPECT_EQ(c.defined, ShaderKit::ParseQueue(c.text, queue));
        EXPECT_EQ(c.queue, queue);
    }
    ShaderKit::RuntimeShader shader;
    shader.subShaders.push_back(MakeSubShader({nullptr}));
    shader.subShaders[0]->tags[ShaderKit::GetTagID("Queue")] = ShaderKit::GetTagID("Opaque");
    LogCapture log;
    shader.SelectSubShaders();
    EXPECT_TRUE(log.Contains("Undefined Queue: 'Opaque'"));
    // An undefined name is reported and the shader falls back to 2000, the Geometry queue.
    EXPECT_EQ(2000, shader.queue);
    EXPECT_EQ(2000, shader.GetSubShaderQueue(0));
}

// The first subshader whose level does not exceed the limit becomes active. With a limit of 250,
// the one at 300 is skipped and the one at 200 is taken.
TEST_F(RuntimeShaderTest, LevelOfDetailPicksTheActiveSubShader)
{
    ShaderKit::RuntimeShader shader;
    shader.subShaders.push_back(MakeSubShader({nullptr}, 300));
    shader.subShaders.push_back(MakeSubShader({nullptr}, 200));
    shader.SelectSubShaders();
    EXPECT_EQ(0, shader.activeSubShader);
    shader.SetMaximumLOD(250);
    EXPECT_EQ(1, shader.activeSubShader);
    ShaderKit::SetGlobalMaximumShaderLOD(100);
    // Setting -1 lifts the shader's own limit and selects again, which is when the global limit of
    // 100 takes effect. Both 300 and 200 exceed it.
    shader.SetMaximumLOD(-1);
    EXPECT_EQ(0, shader.activeSubShader); // none allowed: the first
}

// The order of the subshaders matters. With ForwardBase first, the vertex-lit path moves on to
// subshader 1. With Vertex first, the forward path stays at -1 although subshader 1 has a
// ForwardBase pass.
TEST_F(RuntimeShaderTest, RenderPathsTakeTheFirstSubShaderThatServesThem)
{
    ShaderKit::RuntimeShader forwardFirst;
    forwardFirst.subShaders.push_back(MakeSubShader({"ForwardBase"}));
    forwardFirst.subShaders.push_back(MakeSubShader({"Vertex"}));
    forwardFirst.SelectSubShaders();
    EXPECT_EQ(0, forwardFirst.pathSubShader[ShaderKit::kRenderPathForward]);
    EXPECT_EQ(1, forwardFirst.pathSubShader[ShaderKit::kRenderPathVertexLit]);

    ShaderKit::RuntimeShader vertexFirst;
    vertexFirst.subShaders.push_back(MakeSubShader({"Vertex"}));
    vertexFirst.subShaders.push_back(MakeSubShader({"ForwardBase"}));
    vertexFirst.SelectSubShaders();
    EXPECT_EQ(0, vertexFirst.pathSubShader[ShaderKit::kRenderPathVertexLit]);
    EXPECT_EQ(-1, vertexFirst.pathSubShader[ShaderKit::kRenderPathForward]);

    ShaderKit::SubShader* always = MakeSubShader({"Always", nullptr});
    always->PostLoad();
    // 5 is bits 0 and 2. PostLoad works the flags out from the passes, so it has to run before
    // they are read.
    EXPECT_EQ(5u, always->pathFlags);
    // This subshader was not put in a shader's list, so the test deletes it itself.
    delete always;
}

TEST_F(RuntimeShaderTest, FallbackCopiesShareTheirPasses)
{
    NamedShaders names;
    ShaderKit::RuntimeShader* fallback = new ShaderKit::RuntimeShader();
    fallback->subShaders.push_back(MakeSubShader({"Vertex"}));
    ShaderKit::Pass* shared = fallback->subShaders[0]->passes[0];
    names.shaders["Fallback/One"] = fallback;

    ShaderKit::RuntimeShader shader;
    shader.fallbackName = "Fallback/One";
    shader.AddFallbackSubShaders(names);
    ASSERT_EQ(1u, shader.subShaders.size());
    EXPECT_EQ(shared, shader.subShaders[0]->passes[0]);
    // One reference belongs to the fallback's subshader and one to the copy. Deleting the fallback
    // must leave the pass alive for the copy.
    EXPECT_EQ(2, shared->GetRefCount());
    delete fallback;
    EXPECT_EQ(1, shared->GetRefCount());

    SetCurrentShaderName("Mine");
    ShaderKit::RuntimeShader missing;
    missing.fallbackName = "Nowhere";
    missing.dependencies.push_back({"BaseMap", "Hidden/Gone"});
    LogCapture log;
    missing.AddFallbackSubShaders(names);
    missing.ResolveDependenciesAndPrune(names);
    EXPECT_TRUE(log.Contains("Shader 'Mine': fallback shader 'Nowhere' not found"));
    EXPECT_TRUE(log.Contains("Shader 'Mine': dependency 'BaseMap' shader 'Hidden/Gone' not found"));
    // A dependency that could not be resolved still gives its shader name, and the lookup is
    // case-sensitive.
    EXPECT_STREQ("Hidden/Gone", missing.FindDependency("BaseMap"));
    EXPECT_EQ(nullptr, missing.FindDependency("basemap"));
}

TEST_F(RuntimeShaderTest, PruningRemovesWhatTheDeviceCannotRun)
{
    CombinerDevice device;
    CurrentDevice current(device);
    // Makes passes without programs unsupported, so of the three passes below only the one given
    // programs can run.
    GetGraphicsCaps().hasFixedFunction = 0;
    SetCurrentShaderName("Pruned");
    NamedShaders names;
    ShaderKit::RuntimeShader shader;
    // Only a shadow caster fails: the subshader stays, with one pass less to count.
    ShaderKit::SubShader* shadowed = new ShaderKit::SubShader();
    shadowed->AddPass(MakePass("ForwardBase"));
    shadowed->AddPass(MakePass("ShadowCaster"));
    GivePrograms(*shadowed->passes[0]);
    // Its only pass cannot run: every pass removed.
    ShaderKit::SubShader* hopeless = new ShaderKit::SubShader();
    hopeless->AddPass(MakePass("Vertex", "LIT"));
    // The failing subshader comes first, so its removal shifts the other from index 1 to 0. After
    // pruning, hopeless is no longer in the list and the test does not touch it again.
    shader.subShaders = {hopeless, shadowed};

    LogCapture log;
    shader.ResolveDependenciesAndPrune(names);
    EXPECT_TRUE(log.Contains("Unsupported: 'Pruned' - Pass 'LIT' removed."));
    EXPECT_TRUE(log.Contains("Unsupported: 'Pruned' - All passes removed"));
    ASSERT_EQ(1u, shader.subShaders.size());
    EXPECT_EQ(shadowed, shader.subShaders[0]);
    // The shadow caster stays in the vector but outside passCount. Code that walks the usable
    // passes must stop at passCount, not at the vector's size.
    EXPECT_EQ(2u, shadowed->passes.size());
    EXPECT_EQ(1, shadowed->passCount);
    shadowed->PostLoad();
    EXPECT_EQ(-1, shadowed->shadowCasterPass); // looked for among the counted passes only
}
