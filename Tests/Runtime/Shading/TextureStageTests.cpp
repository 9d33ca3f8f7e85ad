/*
 * Checks how texture stages decide which mesh channels feed the vertex inputs. Each stage names a
 * texture property, and the property sheet may hold an environment for it whose texgen mode says
 * whether coordinates come from the mesh or are generated. The tests run the full computation for
 * fixed function, the lookup of a single stage's mode, and the completion of bindings that were
 * given explicitly.
 */
#include "Runtime/Shading/TextureStage.h"

#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/TexEnv.h"
#include "Tests/Runtime/Shading/ShadingTest.h"

using namespace ShaderKit;

using TextureStageTest = ShadingTest;

namespace
{
// Builds a stage whose property has an environment with the given texgen mode. Setting a null
// texture is enough to create that environment, and it has to come first because the next
// statement dereferences it.
TextureStage StageWithTexGen(const SheetRef& sheet, const char* name, int texGen)
{
    TextureStage stage;
    stage.texturePropertyID = GetPropertyID(name);
    sheet->SetTexture(stage.texturePropertyID, nullptr);
    sheet->GetTexEnv(stage.texturePropertyID)->SetTexGen(texGen);
    return stage;
}
} // namespace

TEST_F(TextureStageTest, FixedFunctionChannelsFollowLightingColourAndTexGen)
{
    SheetRef sheet;
    TextureStage stages[4];
    stages[0] = StageWithTexGen(sheet, "_Reflect", 4); // cube reflect: normal
    // This property is never put into the sheet, so the stage has no environment; it still
    // receives mesh coordinates in unit 1 below.
    stages[1].texturePropertyID = GetPropertyID("_NoEnvironment");
    stages[2] = StageWithTexGen(sheet, "_Object", 2); // object space: nothing
    stages[3] = StageWithTexGen(sheet, "_Plain", 0);

    VertexChannelBindings bindings;
    ComputeFixedFunctionChannels(false, 0, stages, 4, *sheet, bindings);
    EXPECT_EQ(kShaderChannelVertex, bindings.sourceForTarget[kVertexInputVertex]);
    EXPECT_EQ(kShaderChannelNormal, bindings.sourceForTarget[kVertexInputNormal]);
    EXPECT_EQ(-1, bindings.sourceForTarget[kVertexInputColor]);
    // Units 0 and 2 generate their coordinates, so no mesh channel is bound to them. Unit 3 has
    // texgen 0 and reads the mesh's first coordinate set.
    EXPECT_EQ(-1, bindings.sourceForTarget[kVertexInputTexCoord0 + 0]);
    EXPECT_EQ(kShaderChannelTexCoord0, bindings.sourceForTarget[kVertexInputTexCoord0 + 1]);
    EXPECT_EQ(-1, bindings.sourceForTarget[kVertexInputTexCoord0 + 2]);
    EXPECT_EQ(kShaderChannelTexCoord0, bindings.sourceForTarget[kVertexInputTexCoord0 + 3]);
}

TEST_F(TextureStageTest, LightingBindsTheNormalAndColourMaterialTheColour)
{
    SheetRef sheet;
    VertexChannelBindings bindings;
    // With a count of 0 the stage pointer may be null.
    ComputeFixedFunctionChannels(true, 1, nullptr, 0, *sheet, bindings);
    EXPECT_EQ(kShaderChannelNormal, bindings.sourceForTarget[kVertexInputNormal]);
    EXPECT_EQ(kShaderChannelColor, bindings.sourceForTarget[kVertexInputColor]);
    // Comparing the whole mask also proves that no further channel is requested.
    EXPECT_EQ((1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelColor),
              bindings.sourceMask);
}

TEST_F(TextureStageTest, StageModeComesFromItsEnvironment)
{
    SheetRef sheet;
    TextureStage stage = StageWithTexGen(sheet, "_Tex", 3);
    int dimension = 0, texGen = 0;
    FindTextureStageMode(stage, *sheet, &dimension, &texGen);
    EXPECT_EQ(3, texGen);
    EXPECT_NE(nullptr, FindTextureStageEnv(stage, *sheet));

    TextureStage missing;
    missing.texturePropertyID = GetPropertyID("_Missing");
    // The variables still hold the results of the first lookup, so -1 shows that a missing
    // environment overwrites both outputs.
    FindTextureStageMode(missing, *sheet, &dimension, &texGen);
    EXPECT_EQ(-1, dimension);
    EXPECT_EQ(-1, texGen);
}

TEST_F(TextureStageTest, ExplicitAllCoordinatesFeedStagesThatReadMeshCoordinates)
{
    SheetRef sheet;
    TextureStage stages[3];
    stages[0] = StageWithTexGen(sheet, "_Plain", 0);
    stages[1] = StageWithTexGen(sheet, "_Sphere", 1);
    stages[2].texturePropertyID = GetPropertyID("_NoEnvironment");

    VertexChannelBindings bindings;
    // This target stands for all units at once. Completion replaces it with real units: stage 0
    // gets the second coordinate set, while the sphere stage generates its own.
    bindings.Bind(kShaderChannelTexCoord1, kVertexInputAllTexCoords);
    CompleteExplicitChannels(false, stages, 3, *sheet, bindings);
    EXPECT_EQ(kShaderChannelTexCoord1, bindings.sourceForTarget[kVertexInputTexCoord0]);
    EXPECT_EQ(-1, bindings.sourceForTarget[kVertexInputTexCoord0 + 1]);
    // A stage without an environment gets nothing here, unlike in ComputeFixedFunctionChannels,
    // where it falls back to the first coordinate set.
    EXPECT_EQ(-1, bindings.sourceForTarget[kVertexInputTexCoord0 + 2]);
    EXPECT_EQ(-1, bindings.sourceForTarget[kVertexInputAllTexCoords]);
    // The position was not bound explicitly; completion adds it.
    EXPECT_EQ(kShaderChannelVertex, bindings.sourceForTarget[kVertexInputVertex]);

    VertexChannelBindings withProgram;
    withProgram.Bind(kShaderChannelTexCoord1, kVertexInputAllTexCoords);
    // With the first argument true the collective target is dropped without being spread over
    // units, and not even the position is added.
    CompleteExplicitChannels(true, stages, 3, *sheet, withProgram);
    EXPECT_EQ(0u, withProgram.targetMask);
    EXPECT_EQ(-1, withProgram.sourceForTarget[kVertexInputVertex]);
}
