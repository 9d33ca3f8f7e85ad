/*
 * Applies whole pass states to a recording device and checks which calls result, in what order,
 * and when a state counts as supported. Tests that apply a state first build its device states
 * with EnsureDeviceStates and then clear the recorded calls, so that only those made by Apply are
 * compared.
 */
#include "Runtime/Shading/ShaderState.h"

#include <string>
#include <vector>

#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/ShaderErrors.h"
#include "Runtime/Shading/ShaderProgram.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/SubProgram.h"
#include "Runtime/Shading/UsedPropertySet.h"
#include "Tests/Runtime/Shading/ShadingTest.h"

namespace
{
// The call names in order, arguments left out.
std::vector<std::string> CallNames(const RecordingGfxDevice& device)
{
    std::vector<std::string> names;
    // A call is recorded as its name followed by bracketed arguments, so the cut at the first
    // bracket leaves the name.
    for (const std::string& call : device.Calls())
        names.push_back(call.substr(0, call.find('(')));
    return names;
}

// Gives the state one program of the type, built from a text the device runs.
void AttachProgram(ShaderKit::ShaderState& state, int programType, const char* text)
{
    ShaderKit::Program* program = new ShaderKit::Program(1, programType);
    program->AddSubProgram(new ShaderKit::SubProgram(text, nullptr, nullptr), ShaderKeywordSet());
    state.SetProgram(programType, program);
    // The state takes its own reference when it keeps the program. Releasing the one from
    // construction leaves the state as sole owner, or destroys a program that was refused.
    program->Release();
}
} // namespace

using ShaderStateTest = ShadingTest;

TEST_F(ShaderStateTest, ApplyGoesFogProgramsLightingColourThenDeviceStates)
{
    ShaderKit::ShaderState state;
    state.renderState.EnsureDeviceStates(0, &GetGlobalProperties());
    AttachProgram(state, kShaderProgramVertex, "!!GLES3vertex");
    AttachProgram(state, kShaderProgramFragment, "!!GLES3fragment");
    m_Device->ClearCalls();

    SheetRef sheet;
    const VertexChannelBindings* channels = state.Apply(0, &*sheet);
    EXPECT_NE(nullptr, channels);
    // One SetShadersThreadable call covers both the vertex and the fragment program.
    const std::vector<std::string> expected = {
        "DisableFog",    "SetShadersThreadable", "SetFFLighting",  "SetMaterial",    "SetColor",
        "SetBlendState", "SetDepthState",        "SetRasterState", "SetStencilState"};
    EXPECT_EQ(expected, CallNames(*m_Device));
}

TEST_F(ShaderStateTest, FogFollowsTheGlobalModeWhenAskedTo)
{
    ShaderKit::ShaderState state;
    state.renderState.EnsureDeviceStates(0, &GetGlobalProperties());
    // With -1 the state takes the global fog mode: still off for the first Apply, then on once the
    // global mode is set to 2.
    state.fixedFunction.fogMode = -1;
    m_Device->ClearCalls();
    state.Apply(0, nullptr);
    EXPECT_EQ("DisableFog", CallNames(*m_Device).front());

    ShaderKit::SetPassGlobalFogMode(2);
    m_Device->ClearCalls();
    EXPECT_EQ(nullptr, state.Apply(0, nullptr)); // no vertex program, no bindings
    EXPECT_EQ("EnableFog", CallNames(*m_Device).front());
}

TEST_F(ShaderStateTest, UnsupportedProgramsAndBlendingMakeTheStateUnsupported)
{
    ShaderKit::ShaderState supported;
    supported.renderState.EnsureDeviceStates(0, &GetGlobalProperties());
    EXPECT_TRUE(supported.IsSupported());

    ShaderKit::ShaderState minMax;
    minMax.renderState.blendOp = ShaderKit::FloatVal(float(kBlendOpMin));
    minMax.renderState.blendOpAlpha = ShaderKit::FloatVal(float(kBlendOpMin));
    minMax.renderState.EnsureDeviceStates(0, &GetGlobalProperties());
    // Min blending depends on this capability, so the state is unsupported although its device
    // states have been built.
    GetGraphicsCaps().hasBlendMinMax = 0;
    EXPECT_FALSE(minMax.IsSupported());

    // A program text this renderer cannot build drops its variant and the program with it.
    ShaderKit::ShaderState dropped;
    // The texts that this device accepts above begin with !!GLES3, while this one begins with
    // !!GLES.
    AttachProgram(dropped, kShaderProgramVertex, "!!GLESvertex");
    EXPECT_FALSE(dropped.HasProgram(kShaderProgramVertex));
    EXPECT_FALSE(dropped.IsSupported());
}
