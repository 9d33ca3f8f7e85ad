/*
 * Checks how a pass decides whether the device can run it, what it reads from the vertex data, and
 * what applying it returns. The tests set the shared graphics capabilities and the current device
 * first, then build a pass and question it, because both kinds of state feed the answers. Programs
 * reach a pass through AttachProgram, and the parameters they declare come from ProgramDevice.
 * From there they flow into the pass's property set, its vertex channels and its value hash.
 */
#include "Runtime/Shading/Pass.h"

#include <string>

#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/CreateGpuProgramOutput.h"
#include "Runtime/Shading/CurrentShaderName.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/GpuProgramParameters.h"
#include "Runtime/Shading/PassLightMode.h"
#include "Runtime/Shading/ShaderProgram.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/SubProgram.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/Shading/TextureDimension.h"
#include "Tests/Runtime/Shading/CombinerDevice.h"
#include "Tests/Runtime/Shading/ShadingTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Programs that read one vector and two textures.
class ProgramDevice : public CombinerDevice
{
  public:
    // Declares the parameters before handing over to the base class, which returns the program.
    // The cube texture is on unit 0 and the 2D texture on unit 1; the channel test depends on
    // these numbers. Changing a parameter here also changes the byte total expected there.
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override
    {
        GpuProgramParameters& params = output.CreateParams();
        params.AddVectorParam(0, 0, 4, "_Tint", -1, output.usedProperties);
        params.AddTextureParam(0, 0, "_Cube", kTexDimCube, output.usedProperties);
        params.AddTextureParam(1, 1, "_Plain", kTexDim2D, output.usedProperties);
        return RecordingGfxDevice::CreateGpuProgram(source, output);
    }
};

// Holds the reference that comes with new and gives it back on destruction. A copy would not add a
// reference, so hand the pass on by pointer or reference, as the tests do for AttachProgram.
struct PassRef
{
    explicit PassRef(int kind = ShaderKit::kPassNormal) : pass(new ShaderKit::Pass(kind)) {}
    ~PassRef() { pass->Release(); }
    ShaderKit::Pass* operator->() const { return pass; }
    ShaderKit::Pass* pass;
};

// The subprogram is given the pass's own property set, which is how the properties a program
// declares end up in the pass. Release drops the creator's reference, so it has to come after
// SetProgram, when the pass state holds the program.
void AttachProgram(ShaderKit::Pass& pass, int programType)
{
    ShaderKit::Program* program = new ShaderKit::Program(1, programType);
    program->AddSubProgram(new ShaderKit::SubProgram("!!GLES3program", nullptr, &pass.propertySet), ShaderKeywordSet());
    pass.state.SetProgram(programType, program);
    program->Release();
}
} // namespace

using PassTest = ShadingTest;

// Each block removes one obstacle and meets the next: no programs without fixed function, then a
// blend operation the device lacks, then a missing combiner. The shader name in the messages is
// the one set as current, not one stored in the pass.
TEST_F(PassTest, UnsupportedPassesSayWhy)
{
    SetCurrentShaderName("Custom/Thing");
    PassRef noPrograms;
    noPrograms->name = "FIRST";
    GetGraphicsCaps().hasFixedFunction = 0;
    {
        LogCapture log;
        EXPECT_FALSE(noPrograms->IsSupported(nullptr));
        EXPECT_TRUE(log.Contains("WARNING: Shader "));
        EXPECT_TRUE(log.Contains(
            "Unsupported: 'Custom/Thing' - Pass 'FIRST' has no shader programs (Fixed-Function not supported)"));
    }
    // With fixed function back on, a pass without programs gets past the first check, so the blend
    // state can be what rejects it.
    GetGraphicsCaps().hasFixedFunction = 1;
    PassRef minMax;
    minMax->name = "SECOND";
    minMax->state.renderState.blendOp = ShaderKit::FloatVal(float(kBlendOpMax));
    minMax->state.renderState.blendOpAlpha = ShaderKit::FloatVal(float(kBlendOpMax));
    minMax->state.renderState.EnsureDeviceStates(0, &GetGlobalProperties());
    GetGraphicsCaps().hasBlendMinMax = 0;
    {
        LogCapture log;
        EXPECT_FALSE(minMax->IsSupported(nullptr));
        EXPECT_TRUE(log.Contains("Unsupported: 'Custom/Thing' - Pass 'SECOND' shader state not supported"));
    }
    // Min/max blending is still off here, but this pass keeps its default blend operations and so
    // gets as far as the combiner.
    PassRef noCombiner; // the recording device makes no combiners
    {
        LogCapture log;
        EXPECT_FALSE(noCombiner->IsSupported(nullptr));
        EXPECT_TRUE(log.Contains("Unsupported: 'Custom/Thing' - Invalid texture combiner"));
    }
}

TEST_F(PassTest, CombinersAreCreatedOnceAndAppliedWithoutAFragmentProgram)
{
    CombinerDevice device;
    CurrentDevice current(device);
    GetGraphicsCaps().hasFixedFunction = 1;
    PassRef pass;
    pass->state.renderState.EnsureDeviceStates(0, &GetGlobalProperties());
    EXPECT_TRUE(pass->IsSupported(nullptr));
    // The second query has to reuse the combiner from the first, which is why the count stays at
    // 1.
    EXPECT_TRUE(pass->IsSupported(nullptr));
    EXPECT_EQ(1, device.combinersCreated);

    // Forgets the calls made while checking support, so the last call recorded belongs to
    // ApplyPass.
    device.ClearCalls();
    EXPECT_EQ(&pass->channels, pass->ApplyPass(0, nullptr)); // no vertex program: the pass's own
    EXPECT_EQ("SetTextureCombiners()", device.Calls().back());
}

TEST_F(PassTest, AFragmentProgramAloneReadsOneCoordinatePerTexture)
{
    ProgramDevice device;
    CurrentDevice current(device);
    PassRef pass;
    AttachProgram(*pass.pass, kShaderProgramFragment);
    SheetRef sheet;
    // The generation mode must be set before GetChannels, which reads it from the sheet to choose
    // the source for the texture.
    sheet->GetOrCreateTexEnv(GetPropertyID("_Cube")).texEnv->SetTexGen(kTexGenCubeReflect);
    pass->GetChannels(*sheet);
    // Cube reflection reads the normal; the texture without an environment reads coordinates.
    EXPECT_EQ(kShaderChannelNormal, pass->channels.sourceForTarget[ShaderKit::kVertexInputNormal]);
    EXPECT_EQ(-1, pass->channels.sourceForTarget[ShaderKit::kVertexInputTexCoord0]);
    // The target follows the texture unit while the source stays the first coordinate set: _Plain
    // on unit 1 fills target TexCoord0 + 1 from TexCoord0.
    EXPECT_EQ(kShaderChannelTexCoord0, pass->channels.sourceForTarget[ShaderKit::kVertexInputTexCoord0 + 1]);
    // The program's user properties reached the pass.
    EXPECT_TRUE(pass->propertySet.Contains(GetPropertyID("_Tint")));
    // 16 bytes for the four floats of _Tint and 80 for each of the two textures, 176 together.
    EXPECT_EQ(16 + 80 + 80, pass->propertySet.byteTotal);
}

TEST_F(PassTest, ProgramValueHashFollowsValuesAndKeywords)
{
    ProgramDevice device;
    CurrentDevice current(device);
    PassRef pass;
    AttachProgram(*pass.pass, kShaderProgramVertex);
    SheetRef sheet;
    sheet->SetVectorValues(GetPropertyID("_Tint"), 1, 0, 0, 1);
    const uint32_t red = pass->HashProgramValues(ShaderKeywordSet(), &*sheet);
    EXPECT_EQ(red, pass->HashProgramValues(ShaderKeywordSet(), &*sheet));
    ShaderKeywordSet keywords;
    keywords.Enable(3);
    EXPECT_NE(red, pass->HashProgramValues(keywords, &*sheet));
    sheet->SetVectorValues(GetPropertyID("_Tint"), 0, 1, 0, 1);
    // Hashed with the empty keyword set again, so the changed _Tint is the sole difference from
    // the first hash.
    EXPECT_NE(red, pass->HashProgramValues(ShaderKeywordSet(), &*sheet));
}

TEST_F(PassTest, LightModeComesFromTheTags)
{
    PassRef pass;
    pass->tags[ShaderKit::GetTagID("LightMode")] = ShaderKit::GetTagID("ForwardBase");
    pass->tags[ShaderKit::GetTagID("RequireOptions")] = ShaderKit::GetTagID("SoftVegetation");
    EXPECT_EQ(ShaderKit::kLightModeForwardBase, pass->ComputeLightMode());
    // lightModeWord is read after ComputeLightMode, and the mask limits the check to its lowest
    // bit.
    EXPECT_EQ(1u, pass->lightModeWord & 1u);
    PassRef lit;
    lit->state.fixedFunction.lighting = true;
    // Without a LightMode tag, fixed-function lighting is enough to make the pass a vertex-lit
    // one.
    EXPECT_EQ(ShaderKit::kLightModeVertex, lit->ComputeLightMode());
}

TEST_F(PassTest, GrabPassesNeedRenderTexturesAndDrawNothing)
{
    PassRef grab(ShaderKit::kPassGrab);
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasRenderToTexture = 1;
    caps.npotRT = 1;
    caps.hasGrabPass = 1;
    EXPECT_TRUE(grab->IsSupported(nullptr));
    // Losing this one capability is enough to reject the pass, although the other two are still
    // set.
    caps.npotRT = 0;
    EXPECT_FALSE(grab->IsSupported(nullptr));
    // A grab pass has no channels to offer, so a caller of ApplyPass must be ready for null.
    EXPECT_EQ(nullptr, grab->ApplyPass(0, nullptr));
}
