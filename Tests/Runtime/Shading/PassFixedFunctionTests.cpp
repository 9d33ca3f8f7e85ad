/*
 * Checks which fixed-function calls a pass sends to the recording device for fog, lighting,
 * material and colour. Values come from constants in the pass or from the property sheet, and the
 * recorded call strings show which was used.
 */
#include "Runtime/Shading/PassFixedFunction.h"

#include "Runtime/Shading/FastPropertyName.h"
#include "Tests/Runtime/Shading/ShadingTest.h"

using ShaderKit::FloatVal;
using ShaderKit::PassFixedFunction;

using PassFixedFunctionTest = ShadingTest;

TEST_F(PassFixedFunctionTest, FogFollowsThePassOrTheGlobalMode)
{
    SheetRef sheet;
    const int32_t start = GetPropertyID("_FogStart");
    sheet->SetFloat(start, 2.0f);
    PassFixedFunction pass;
    // The sheet's 2 must win over the constant 0, hence the 2 in the expected calls.
    pass.fogStart = FloatVal(0.0f, start);
    pass.fogEnd = FloatVal(10.0f);
    pass.fogColor = ShaderKit::VectorVal(1, 0, 0, 1);

    struct Case
    {
        int passMode, globalMode;
        const char* expected;
    };
    // Pass mode -1 defers to the global mode, 0 turns fog off whatever the global mode is, and 3
    // overrides a global 1.
    const Case cases[] = {
        {-1, 0, "DisableFog()"},
        {0, 1, "DisableFog()"},
        {-1, 1, "EnableFog(1, (1 0 0 1), 2, 10, 1)"},
        {3, 1, "EnableFog(3, (1 0 0 1), 2, 10, 1)"},
    };
    for (const Case& c : cases)
    {
        m_Device->ClearCalls();
        pass.fogMode = c.passMode;
        pass.ApplyFog(c.globalMode, &*sheet, *m_Device);
        ASSERT_EQ(1u, m_Device->Calls().size());
        EXPECT_EQ(c.expected, m_Device->Calls()[0]);
    }
}

TEST_F(PassFixedFunctionTest, MaterialOnlyWhenLitOrDrawnByAVertexProgram)
{
    SheetRef sheet;
    const int32_t tint = GetPropertyID("_Tint");
    sheet->SetVectorValues(tint, 0.5f, 0.25f, 1, 1);
    PassFixedFunction pass;
    pass.color.nameID = tint;
    pass.colorMaterial = 2;

    pass.ApplyLightingAndColor(false, &*sheet, *m_Device);
    std::vector<std::string> calls = m_Device->Calls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("SetFFLighting(0, 0, 2)", calls[0]);
    EXPECT_EQ("SetColor((0.5 0.25 1 1))", calls[1]);

    // Either condition alone is enough for SetMaterial, which comes between the lighting and
    // colour calls.
    for (bool lit : {true, false})
    {
        m_Device->ClearCalls();
        pass.lighting = lit;
        pass.ApplyLightingAndColor(!lit, &*sheet, *m_Device);
        calls = m_Device->Calls();
        ASSERT_EQ(3u, calls.size());
        EXPECT_EQ(0u, calls[1].find("SetMaterial("));
        EXPECT_EQ(0u, calls[2].find("SetColor("));
    }
}
