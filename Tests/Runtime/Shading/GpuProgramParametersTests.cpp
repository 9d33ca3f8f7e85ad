/*
 * A program's parameter record is filled by the Add calls, made ready, then searched by name id or
 * used to write its values into a byte buffer. Parameters go either into the record itself, with
 * buffer index -1, or into a constant buffer added beforehand. The tests check the layout and size
 * of the written bytes, the patches noted while recording a display list, the set of used
 * properties and the refusal of bad input. Several of them share the global property sheet and the
 * name table.
 */
#include "Runtime/Shading/GpuProgramParameters.h"

#include <cstring>
#include <vector>

#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Shading/DisplayListPatchTable.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TextureDimension.h"
#include "Runtime/Shading/UsedPropertySet.h"
#include "Tests/Runtime/Shading/ShadingTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The bytes are copied out, so the offset need not be aligned for a float. Nothing checks the
// range: offset + 4 must not pass the end of the vector.
float FloatAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    float value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}
} // namespace

using GpuProgramParametersTest = ShadingTest;

TEST_F(GpuProgramParametersTest, PerDrawBuiltinsTakeAnIndexAndNoValue)
{
    GpuProgramParameters params;
    params.AddMatrixParam(7, 0, "glstate_matrix_mvp", 4, 4, -1, nullptr);
    params.AddVectorParam(9, 0, 4, "norvo_Scale", -1, nullptr);
    EXPECT_EQ(7, params.GetBuiltinIndices().entries[0].gpuIndex);
    // Matrices and vectors share one table of entries, with the vectors starting after the last
    // matrix.
    EXPECT_EQ(9, params.GetBuiltinIndices().entries[kShaderInstanceMatCount].gpuIndex);
    EXPECT_TRUE(params.GetValueParams().empty());
    EXPECT_EQ(0, params.GetValuesSize());
}

TEST_F(GpuProgramParametersTest, FinishedRecordFindsValuesByNameInEitherArray)
{
    GpuProgramParameters params;
    const int buffer = params.AddConstantBuffer("Block", 64, 2);
    ASSERT_EQ(0, buffer);
    params.AddVectorParam(3, 0, 4, "_Zed", -1, nullptr);
    params.AddVectorParam(1, 0, 4, "_Alpha", -1, nullptr);
    params.AddVectorParam(16, 0, 4, "_Member", buffer, nullptr);
    // The record is finished here, after the last Add call and before the first search.
    params.MakeReady();
    ASSERT_TRUE(params.IsFinished());
    // Sorted by id: "_Zed" was registered first.
    EXPECT_EQ(GetPropertyID("_Zed"), params.GetValueParams()[0].nameID);
    // The start value of -2 is neither -1 nor a buffer index, so the checks below show that
    // FindParam really wrote to it.
    int where = -2;
    const GpuProgramParameters::ValueParameter* alpha = params.FindParam(GetPropertyID("_Alpha"), &where);
    ASSERT_NE(nullptr, alpha);
    EXPECT_EQ(1, alpha->gpuIndex);
    EXPECT_EQ(-1, where);
    const GpuProgramParameters::ValueParameter* member = params.FindParam(GetPropertyID("_Member"), &where);
    ASSERT_NE(nullptr, member);
    EXPECT_EQ(16, member->gpuIndex);
    EXPECT_EQ(0, where);
    EXPECT_EQ(nullptr, params.FindParam(GetPropertyID("_Missing")));
}

TEST_F(GpuProgramParametersTest, PreparedValuesFollowTheRecordAndItsSize)
{
    SheetRef sheet;
    const float color[4] = {1, 2, 3, 4};
    sheet->SetVector(GetPropertyID("_Color"), color);
    sheet->SetFloat(GetPropertyID("_Cutoff"), 0.5f);
    GpuProgramParameters params;
    params.AddVectorParam(0, 0, 4, "_Color", -1, nullptr);
    params.AddVectorParam(1, 0, 1, "_Cutoff", -1, nullptr);
    params.AddMatrixParam(2, 0, "_Rotation", 3, 3, -1, nullptr);
    params.AddBufferParam(0, "_Data", nullptr);
    // A vector takes 16 bytes even when it has one component. A matrix takes 68, a 4-byte count
    // and 16 floats, and a buffer takes 4, so the total is 104.
    EXPECT_EQ(16 + 16 + 68 + 4, params.GetValuesSize());

    // The filler is not zero, so a byte that PrepareValues leaves untouched shows up in the checks
    // below.
    std::vector<uint8_t> bytes(size_t(params.GetValuesSize()), 0xCD);
    uint8_t* end = params.PrepareValues(&*sheet, bytes.data(), bytes.data(), nullptr, nullptr);
    EXPECT_EQ(bytes.data() + bytes.size(), end);
    // Id order: _Color, _Cutoff, _Rotation.
    EXPECT_EQ(3.0f, FloatAt(bytes, 8));
    EXPECT_EQ(0.5f, FloatAt(bytes, 16));
    // "_Cutoff" fills bytes 16 to 31 but has one component; the part behind it must be written as
    // zero and not left as filler.
    EXPECT_EQ(0.0f, FloatAt(bytes, 20));
    // The two vectors end at byte 32, where the matrix begins with its count of floats.
    EXPECT_EQ(16, IntAt(bytes, 32)); // a 3x3 matrix asks for 16 floats, not 9
}

TEST_F(GpuProgramParametersTest, RecordingPatchesValuesThatAreNotTheSheets)
{
    SheetRef sheet;
    sheet->SetFloat(GetPropertyID("_Own"), 2.0f);
    GetGlobalProperties().SetFloat(GetPropertyID("_Global"), 3.0f);
    GpuProgramParameters params;
    params.AddVectorParam(0, 0, 1, "_Own", -1, nullptr);
    params.AddVectorParam(1, 0, 1, "_Global", -1, nullptr);
    params.AddVectorParam(2, 0, 1, "_Absent", -1, nullptr);
    params.AddTextureParam(0, 0, "_Unset", kTexDim2D, nullptr);

    std::vector<uint8_t> bytes(size_t(params.GetValuesSize()));
    DisplayListPatchTable patches;
    bool notRecordable = false;
    params.PrepareValues(&*sheet, bytes.data(), bytes.data(), &patches, &notRecordable);
    // "_Own" comes from the sheet and needs no patch. The other two can change before replay, so
    // each is noted with its byte position: 16 for "_Global" and 32 for "_Absent".
    ASSERT_EQ(2u, patches.floats.size());
    EXPECT_EQ(GetPropertyID("_Global"), patches.floats[0].nameID);
    EXPECT_NE(nullptr, patches.floats[0].value);
    EXPECT_EQ(16, patches.floats[0].position);
    EXPECT_EQ(GetPropertyID("_Absent"), patches.floats[1].nameID);
    EXPECT_EQ(nullptr, patches.floats[1].value); // replay reads the global sheet
    // A value found nowhere is written as zero for now.
    EXPECT_EQ(0.0f, FloatAt(bytes, 32));
    EXPECT_TRUE(notRecordable); // a default texture cannot be recorded
}

TEST_F(GpuProgramParametersTest, UsedPropertiesCountEachOrdinaryIdOnce)
{
    ShaderKit::UsedPropertySet used;
    GpuProgramParameters params;
    params.AddVectorParam(0, 0, 4, "_Color", -1, &used);
    params.AddMatrixParam(1, 0, "_Matrix", 4, 4, -1, &used);
    params.AddTextureParam(0, 0, "_MainTex", kTexDim2D, &used);
    params.AddVectorParam(2, 0, 4, "_WorldSpaceCameraPos", -1, &used); // built-in: the device's
    GpuProgramParameters other;
    other.AddVectorParam(0, 0, 4, "_Color", -1, &used);
    EXPECT_EQ(3u, used.ids.size());
    // "_Color" counts 16 bytes, "_Matrix" 68 and "_MainTex" 80, 164 in all. The second record's
    // "_Color" adds nothing, because its id is already in the set.
    EXPECT_EQ(16 + 68 + 80, used.byteTotal);
}

TEST_F(GpuProgramParametersTest, ImpossibleOffsetsSizesAndUnitsLeaveTheRecordInvalid)
{
    struct Case
    {
        const char* name;
        void (*add)(GpuProgramParameters&);
    };
    // Each entry breaks one limit by the smallest step or with a negative number: 65537 is one
    // byte over 64 KiB, and a four-float vector at offset 20 would end at 36 in a 32-byte buffer.
    // Where a buffer is added inside the argument list, it is created first and its index is
    // passed on.
    const Case cases[] = {
        {"dimension 0", [](GpuProgramParameters& p) { p.AddVectorParam(0, 0, 0, "_A", -1, nullptr); }},
        {"dimension 5", [](GpuProgramParameters& p) { p.AddVectorParam(0, 0, 5, "_A", -1, nullptr); }},
        {"rows 5", [](GpuProgramParameters& p) { p.AddMatrixParam(0, 0, "_A", 5, 4, -1, nullptr); }},
        {"unit 32", [](GpuProgramParameters& p) { p.AddTextureParam(0, 32, "_A", kTexDim2D, nullptr); }},
        {"unit -1", [](GpuProgramParameters& p) { p.AddTextureParam(0, -1, "_A", kTexDim2D, nullptr); }},
        {"buffer over 64 KiB", [](GpuProgramParameters& p) { p.AddConstantBuffer("B", 65537, 0); }},
        {"negative buffer size", [](GpuProgramParameters& p) { p.AddConstantBuffer("B", -16, 0); }},
        {"negative offset",
         [](GpuProgramParameters& p) { p.AddVectorParam(-4, 0, 4, "_A", p.AddConstantBuffer("B", 32, 0), nullptr); }},
        {"past the end",
         [](GpuProgramParameters& p) { p.AddVectorParam(20, 0, 4, "_A", p.AddConstantBuffer("B", 32, 0), nullptr); }},
        {"no such buffer", [](GpuProgramParameters& p) { p.AddVectorParam(0, 0, 4, "_A", 3, nullptr); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GpuProgramParameters params;
        LogCapture log;
        c.add(params);
        EXPECT_FALSE(params.IsValid());
        EXPECT_TRUE(log.Contains("refused"));
        // A refused parameter must not stay behind in the record, besides marking it invalid.
        EXPECT_TRUE(params.GetValueParams().empty());
    }
    // These are the last values that are still allowed: 16 + 16 ends exactly at byte 32, and 31 is
    // the highest texture unit.
    GpuProgramParameters fits;
    fits.AddVectorParam(16, 0, 4, "_A", fits.AddConstantBuffer("B", 32, 0), nullptr);
    fits.AddTextureParam(0, 31, "_T", kTexDim2D, nullptr);
    EXPECT_TRUE(fits.IsValid());
}

TEST_F(GpuProgramParametersTest, ArraysAccountTheBytesTheyWrite)
{
    GpuProgramParameters::ValueParameter array = {0, 0, 20, 0, 1, 4};
    // Twenty elements of one row and four columns are 80 floats, 320 bytes, with a 4-byte count in
    // front: 324 in all.
    EXPECT_EQ(4 + 4 * 80, GpuProgramParameters::PreparedValueSize(array));
    GpuProgramParameters::ValueParameter matrix = {0, 0, 1, 0, 4, 4};
    EXPECT_EQ(68, GpuProgramParameters::PreparedValueSize(matrix));
}
