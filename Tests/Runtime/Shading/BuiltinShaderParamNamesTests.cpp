/*
 * Checks the tables that turn built-in shader parameter names into indices and back, for vectors,
 * matrices, texture environments and per-instance values. The fixture sets the tables up before
 * each test and clears them afterwards, so each lookup here happens between those two calls. One
 * test goes from names to indices, one from indices to names and back, and the last stores GPU
 * locations by name in a set of instance entries.
 */
#include "Runtime/Shading/BuiltinShaderParamNames.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/GfxDevices/BuiltinShaderParams.h"

namespace
{
class BuiltinShaderParamNamesTest : public ::testing::Test
{
  protected:
    void SetUp() override { InitializeBuiltinParamNames(); }
    void TearDown() override { CleanupBuiltinParamNames(); }
};

// The finders share one signature, returning whether the name is known and writing the index
// through the pointer, so a function pointer lets one table of cases drive them all.
struct LookupCase
{
    bool (*find)(const char*, int*);
    const char* name;
    int index; // -1: not found
};

TEST_F(BuiltinShaderParamNamesTest, NamesAndAliasesFindTheirIndex)
{
    // Two names may lead to one index, as with 10 and 5, and case matters, so Norvo with a capital
    // is unknown. A name belongs to its own table: glstate_matrix_mvp is missing among the
    // matrices but exists among the instance matrices.
    const LookupCase cases[] = {
        {&FindBuiltinVectorParam, "glstate_light2_position", 10},
        {&FindBuiltinVectorParam, "norvo_LightPosition2", 10},
        {&FindBuiltinVectorParam, "Norvo_LightPosition2", -1},
        {&FindBuiltinVectorParam, "glstate_light3_spotDirection", 19},
        {&FindBuiltinVectorParam, "glstate_light0_attenuation", 24},
        {&FindBuiltinVectorParam, "_glesFogParams", 117},
        {&FindBuiltinVectorParam, "_glesFrontMaterial.shininess", 114},
        {&FindBuiltinVectorParam, "white_TexelSize", 85},
        {&FindBuiltinVectorParam, "glstate_light4_position", -1},
        {&FindBuiltinMatrixParam, "norvo_World2Shadow", 5},
        {&FindBuiltinMatrixParam, "_World2Shadow", 5},
        {&FindBuiltinMatrixParam, "norvo_World2Shadow3", 8},
        {&FindBuiltinMatrixParam, "_LightMatrix0", 14},
        {&FindBuiltinMatrixParam, "glstate_matrix_mvp", -1},
        {&FindBuiltinTexEnvParam, "white", 0},
        {&FindBuiltinTexEnvParam, "norvo_RandomRotation16", 13},
        {&FindBuiltinTexEnvParam, "_MainTex", -1},
        {&FindBuiltinInstanceMatrixParam, "glstate_matrix_texture7", 13},
        {&FindBuiltinInstanceMatrixParam, "_glesNormalMatrix", 14},
        {&FindBuiltinInstanceVectorParam, "norvo_Scale", 0},
        {&FindBuiltinInstanceVectorParam, "", -1},
    };
    for (const LookupCase& c : cases)
    {
        // No case expects -7, so finding it still there after a failed lookup proves that the
        // finder left the output alone.
        int index = -7;
        EXPECT_EQ(c.index != -1, c.find(c.name, &index)) << c.name;
        EXPECT_EQ(c.index != -1 ? c.index : -7, index) << c.name;
    }
}

TEST_F(BuiltinShaderParamNamesTest, NameGettersAnswerTheTableEntryNeverAnAlias)
{
    // Index 10 was also reachable as glstate_light2_position, yet the getter gives this one name.
    EXPECT_STREQ("norvo_LightPosition2", GetBuiltinVectorParamName(10));
    EXPECT_STREQ("norvo_LightColor0", GetBuiltinVectorParamName(0));
    EXPECT_STREQ("_World2Shadow", GetBuiltinMatrixParamName(5));
    EXPECT_STREQ("grey", GetBuiltinTexEnvParamName(4));
    EXPECT_STREQ("glstate_matrix_mvp", GetBuiltinInstanceMatrixParamName(0));
    // Every table entry finds itself again.
    for (int i = 0; i < kShaderVecCount; ++i)
    {
        int index = -1;
        ASSERT_TRUE(FindBuiltinVectorParam(GetBuiltinVectorParamName(i), &index)) << i;
        EXPECT_EQ(i, index);
    }
}

TEST_F(BuiltinShaderParamNamesTest, InstanceParamsFillOnlyTheirEntry)
{
    // Entries begin with a gpuIndex of -1, which the loop at the end relies on to recognise those
    // never set.
    BuiltinShaderParamIndices indices;
    EXPECT_TRUE(SetBuiltinInstanceMatrixParam(indices, "glstate_matrix_mvp", 3, 4, 4, -1));
    // The numbers are GPU index, rows, columns and constant buffer, so this call must leave 7, 3
    // columns and buffer 2 in entry 2.
    EXPECT_TRUE(SetBuiltinInstanceMatrixParam(indices, "_Object2World", 7, 4, 3, 2));
    EXPECT_FALSE(SetBuiltinInstanceMatrixParam(indices, "foo", 9, 4, 4, 1));
    EXPECT_TRUE(SetBuiltinInstanceVectorParam(indices, "norvo_Scale", 11, 4, -1));
    // A known matrix name is still refused by the vector setter.
    EXPECT_FALSE(SetBuiltinInstanceVectorParam(indices, "_Object2World", 12, 4, -1));

    EXPECT_EQ(3, indices.entries[0].gpuIndex);
    EXPECT_EQ(4, indices.entries[0].columns);
    EXPECT_EQ(7, indices.entries[2].gpuIndex);
    EXPECT_EQ(3, indices.entries[2].columns);
    EXPECT_EQ(2, indices.entries[2].constantBufferID);
    // Vectors share the array with the matrices and follow them: the matrix indices run up to 14,
    // so instance vector 0 lands in entry 15.
    EXPECT_EQ(11, indices.entries[15].gpuIndex);
    EXPECT_EQ(4, indices.entries[15].rows);
    // Looks at the neighbours of the filled entries, including the last matrix just before the
    // vector, to show that nothing spilled over.
    for (int i : {1, 3, 14})
        EXPECT_EQ(-1, indices.entries[i].gpuIndex) << i;
}
} // namespace
