/*
 * Checks how a property sheet stores values by name id and how its lookups fall back when it has
 * none. A Find call tries the sheet, the global sheet or the device's built-in values, and reports
 * through its source argument which one answered; a miss still yields a usable default. Textures
 * bring companion vectors for scale, offset and texel size, and the sheet keeps these current as
 * the texture changes. Several tests hold raw pointers into a sheet across later calls, so they
 * also fix which pointers must survive growth. Copying, blending and the byte count are covered as
 * well.
 */
#include "Runtime/Shading/PropertySheet.h"

#include <cstring>

#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/Shading/TextureDimension.h"
#include "Runtime/TexturesText/Texture/Texture.h"
#include "ShadingTest.h"
#include "Tests/Support/LogCapture.h"

using ShaderKit::PropertySheet;
using ShaderKit::PropertySource;

namespace
{
int32_t ID(const char* name)
{
    return GetPropertyID(name);
}

class PropertySheetTest : public ShadingTest
{
};

// _Shine is stored in both sheets, with 2 here and 5 globally, so the expected 2 shows that the
// sheet's own value wins. An id of -1 reports that there was no name, which is a different answer
// from a name nobody has set.
TEST_F(PropertySheetTest, FloatAndVectorLookupsReportWhereTheyFoundTheValue)
{
    SheetRef sheet;
    sheet->SetFloat(ID("_Shine"), 2.0f);
    sheet->SetVectorValues(ID("_Tint"), 1, 2, 3, 4);
    GetGlobalProperties().SetFloat(ID("_Shine"), 5.0f);
    GetGlobalProperties().SetFloat(ID("_GlobalOnly"), 6.0f);
    GetGlobalProperties().SetVectorValues(ID("_GlobalTint"), 7, 8, 9, 10);
    Builtins().vectors[36][0] = 11.0f; // _ProjectionParams
    // _World2Shadow carries a matrix tag, yet a float or vector lookup uses its index 5 on the
    // vector table and finds this 12.
    Builtins().vectors[5][0] = 12.0f;  // index 5 through a matrix-tagged id

    struct Case
    {
        int32_t id;
        float floatValue;
        float vectorX;
        PropertySource source;
    };
    const Case cases[] = {
        {ID("_Shine"), 2.0f, 0.0f, ShaderKit::kPropertyFromSheet},
        {ID("_GlobalOnly"), 6.0f, 0.0f, ShaderKit::kPropertyFromGlobal},
        {ID("_Nowhere"), 0.0f, 0.0f, ShaderKit::kPropertyNotFound},
        {-1, 0.0f, 0.0f, ShaderKit::kPropertyNoName},
        {ID("_ProjectionParams"), 11.0f, 11.0f, ShaderKit::kPropertyFromBuiltin},
        {ID("_World2Shadow"), 12.0f, 12.0f, ShaderKit::kPropertyFromBuiltin},
    };
    for (const Case& c : cases)
    {
        PropertySource source = ShaderKit::kPropertyNotFound;
        EXPECT_EQ(c.floatValue, *sheet->FindFloat(c.id, &source)) << FastPropertyName::GetName(c.id);
        EXPECT_EQ(c.source, source) << FastPropertyName::GetName(c.id);
    }
    // Starts from a value that none of the vector checks below expects, so the first lookup has to
    // write it.
    PropertySource source = ShaderKit::kPropertyNoName;
    EXPECT_EQ(1.0f, sheet->FindVector(ID("_Tint"), &source)[0]);
    EXPECT_EQ(ShaderKit::kPropertyFromSheet, source);
    EXPECT_EQ(10.0f, sheet->FindVector(ID("_GlobalTint"), &source)[3]);
    EXPECT_EQ(ShaderKit::kPropertyFromGlobal, source);
    // A float is not converted to a vector: _Shine exists in both sheets, but the vector lookup
    // misses and answers zero.
    EXPECT_EQ(0.0f, sheet->FindVector(ID("_Shine"), &source)[0]);
    EXPECT_EQ(ShaderKit::kPropertyNotFound, source);
    // Compares addresses: a built-in vector is returned as a pointer into the device table, not as
    // a copy.
    EXPECT_EQ(Builtins().vectors[36], sheet->FindVector(ID("_ProjectionParams"), &source));
}

// Up to 16 floats, a stored run must be at least as long as the request, otherwise the search
// moves on. The sheet's run of 4 satisfies a request for 4 but not one for 16. Callers asking for
// more than 16 must read the returned count, since the run may be shorter than they wanted.
TEST_F(PropertySheetTest, FloatArraysAcceptEnoughFloatsOrAnyCountAboveSixteen)
{
    SheetRef sheet;
    const float four[4] = {1, 2, 3, 4};
    sheet->SetMatrix(ID("_Short"), 4, four);
    float global[16];
    for (int i = 0; i < 16; ++i)
        global[i] = 100.0f + i;
    GetGlobalProperties().SetMatrix(ID("_Short"), 16, global);
    Builtins().matrices[1][0] = 42.0f;

    int count = 0;
    PropertySource source = ShaderKit::kPropertyNotFound;
    EXPECT_EQ(1.0f, sheet->FindFloatArray(ID("_Short"), 4, &count, &source)[0]);
    EXPECT_EQ(4, count);
    EXPECT_EQ(ShaderKit::kPropertyFromSheet, source);
    // Too few floats stored here: the global sheet's 16 answer.
    EXPECT_EQ(100.0f, sheet->FindFloatArray(ID("_Short"), 16, &count, &source)[0]);
    EXPECT_EQ(ShaderKit::kPropertyFromGlobal, source);
    // More than 16 wanted: any stored count is accepted and reported as it is.
    EXPECT_EQ(1.0f, sheet->FindFloatArray(ID("_Short"), 20, &count, &source)[0]);
    EXPECT_EQ(4, count);
    // A miss yields an identity matrix with a count of 16, even though 20 were asked for. Elements
    // 0 and 15 lie on the diagonal, element 1 does not.
    const float* identity = sheet->FindFloatArray(ID("_NoArray"), 20, &count, &source);
    EXPECT_EQ(ShaderKit::kPropertyNotFound, source);
    EXPECT_EQ(16, count);
    EXPECT_EQ(1.0f, identity[0]);
    EXPECT_EQ(0.0f, identity[1]);
    EXPECT_EQ(1.0f, identity[15]);
    EXPECT_EQ(42.0f, sheet->FindFloatArray(ID("glstate_matrix_projection"), 16, &count, &source)[0]);
    EXPECT_EQ(ShaderKit::kPropertyFromBuiltin, source);
    // A vector- or texture-tagged id is not a matrix: not found, never read past the matrix table.
    for (const char* name : {"_glesFogParams", "norvo_RandomRotation16"})
    {
        EXPECT_EQ(1.0f, sheet->FindFloatArray(ID(name), 16, &count, &source)[0]) << name;
        EXPECT_EQ(ShaderKit::kPropertyNotFound, source) << name;
    }
}

// Float runs sit one after another in one buffer. A run that grows is moved to the end and its old
// floats stay behind unused, while a run that shrinks is overwritten where it is.
TEST_F(PropertySheetTest, SetMatrixRelocatesOnlyWhenTheRunIsTooSmall)
{
    SheetRef sheet;
    const int32_t a = ID("_A"), b = ID("_B");
    float values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = static_cast<float>(i);
    sheet->SetMatrix(a, 4, values);
    sheet->SetMatrix(b, 16, values);
    sheet->SetMatrix(a, 16, values);
    int count = 0;
    // Both pointers are fetched after the last call that enlarges the buffer, so subtracting them
    // is meaningful. The old run of a fills floats 0 to 3, b has 4 to 19 and the new run of a has
    // 20 to 35, which gives 20 - 4 = 16.
    const float* moved = sheet->GetFloatArray(a, &count);
    EXPECT_EQ(16, count);
    const float* bRun = sheet->GetFloatArray(b, &count);
    // a's 4 floats were left behind at the start, b's 16 follow, a now comes after them.
    EXPECT_EQ(16, moved - bRun);
    EXPECT_EQ(15.0f, moved[15]);
    // The 36 floats include the 4 abandoned ones: 4 + 16 + 16. With the fixed 172 bytes and 12 for
    // each of the two entries, that makes 172 + 24 + 144 = 340.
    EXPECT_EQ(172u + 2u * 12u + 36u * sizeof(float), sheet->GetMemoryUsage());

    const float shorter[4] = {9, 8, 7, 6};
    sheet->SetMatrix(b, 4, shorter);
    const float* inPlace = sheet->GetFloatArray(b, &count);
    EXPECT_EQ(4, count);
    EXPECT_EQ(bRun, inPlace);
    EXPECT_EQ(9.0f, inPlace[0]);
    EXPECT_EQ(4.0f, inPlace[4]) << "the rest of the old run is left as it was";
    // Shrinking b gives nothing back, so the sum is still 340.
    EXPECT_EQ(172u + 2u * 12u + 36u * sizeof(float), sheet->GetMemoryUsage());
}

// An empty sheet counts 172 bytes. The float adds 8, the matrix 12 for its entry and 64 for its
// floats, the color mark 8 and the buffer 8, which makes 272.
TEST_F(PropertySheetTest, MemoryUsageCountsBytes)
{
    SheetRef sheet;
    EXPECT_EQ(172u, sheet->GetMemoryUsage());
    const float values[16] = {};
    sheet->SetFloat(ID("_F"), 1.0f);
    sheet->SetMatrix(ID("_M"), 16, values);
    sheet->AddColorProperty(ID("_C"));
    sheet->SetBuffer(ID("_Buf"), 3);
    EXPECT_EQ(172u + 8u + 12u + 16u * sizeof(float) + 8u + 8u, sheet->GetMemoryUsage());
}

// A handle of 0 does not stop the search, so the global buffer 9 answers. The entry itself still
// exists, which is why HasProperty says yes for the same name. An id of -1 yields a pointer to 0
// rather than null.
TEST_F(PropertySheetTest, BuffersOfHandleZeroCountAsAbsent)
{
    SheetRef sheet;
    sheet->SetBuffer(ID("_Data"), 0);
    GetGlobalProperties().SetBuffer(ID("_Data"), 9);
    PropertySource source = ShaderKit::kPropertyNotFound;
    EXPECT_EQ(9u, *sheet->FindBuffer(ID("_Data"), &source));
    EXPECT_EQ(ShaderKit::kPropertyFromGlobal, source);
    EXPECT_EQ(0u, *sheet->FindBuffer(-1, &source));
    EXPECT_EQ(ShaderKit::kPropertyNoName, source);
    EXPECT_TRUE(sheet->HasProperty(ID("_Data")));
}

// The texture entry points straight at its two companion vectors, so those vectors must not move
// when others are added.
TEST_F(PropertySheetTest, TextureCompanionsAreCreatedAndStayValidWhileTheSheetGrows)
{
    SheetRef sheet;
    const int32_t mainTex = ID("_MainTex");
    sheet->SetTexture(mainTex, nullptr);
    const ShaderKit::PropertySheet::TexEnvEntry* entry = sheet->FindTexEnvEntry(mainTex);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(sheet->GetVector(ID("_MainTex_ST")), entry->scaleOffset);
    EXPECT_EQ(sheet->GetVector(ID("_MainTex_TexelSize")), entry->texelSize);
    const float scaleOffset[4] = {1, 1, 0, 0};
    // With no texture assigned, the companions hold neutral values: scale 1, offset 0 and a size
    // of 1.
    EXPECT_EQ(0, std::memcmp(scaleOffset, entry->scaleOffset, sizeof(scaleOffset)));
    EXPECT_EQ(1.0f, entry->texelSize[2]);

    float* const stored = entry->scaleOffset;
    char name[32];
    // Each round adds a plain vector and a texture with two companions, about 1500 vectors in all,
    // enough to expose storage that moves its elements when it grows.
    for (int i = 0; i < 500; ++i)
    {
        std::snprintf(name, sizeof(name), "_Grow%d", i);
        sheet->SetVectorValues(ID(name), 1, 2, 3, 4);
        std::snprintf(name, sizeof(name), "_GrowTex%d", i);
        sheet->SetTexture(ID(name), nullptr);
    }
    // Writes through the entry after the growth; the offset occupies components 2 and 3, so 0.5
    // must appear in the last one.
    sheet->SetTextureOffset(mainTex, 0.25f, 0.5f);
    EXPECT_EQ(stored, sheet->FindTexEnvEntry(mainTex)->scaleOffset);
    EXPECT_EQ(0.5f, sheet->GetVector(ID("_MainTex_ST"))[3]);
}

// For a built-in texture name, the entry points at the device's own vector instead of one created
// in the sheet.
TEST_F(PropertySheetTest, BuiltinCompanionsAreTheDevicesValues)
{
    SheetRef sheet;
    sheet->SetTexture(ID("lightmap"), nullptr);
    EXPECT_EQ(Builtins().vectors[93], sheet->FindTexEnvEntry(ID("lightmap"))->texelSize);
}

// The companion's scale is the scale set on the sheet multiplied by the texture's UV scale: 2 *
// 0.5 = 1 for x and 3 * 1 = 3 for y. The offset is stored unscaled. st and texel are fetched once
// and must show every later change.
TEST_F(PropertySheetTest, TextureSettersKeepTheScaleOffsetVectorInStep)
{
    SheetRef sheet;
    Texture texture;
    texture.SetTextureID(5);
    texture.SetDataSize(64, 32);
    texture.SetUVScale(0.5f, 1.0f);
    const int32_t id = ID("_Detail");
    sheet->SetTextureWithPlacement(id, &texture, 2, 3, 0.25f, 0.75f);
    const float* st = sheet->GetVector(ID("_Detail_ST"));
    const float* texel = sheet->GetVector(ID("_Detail_TexelSize"));
    EXPECT_FLOAT_EQ(1.0f, st[0]);
    EXPECT_FLOAT_EQ(3.0f, st[1]);
    EXPECT_FLOAT_EQ(0.25f, st[2]);
    EXPECT_FLOAT_EQ(0.75f, st[3]);
    EXPECT_FLOAT_EQ(1.0f / 64, texel[0]);
    EXPECT_FLOAT_EQ(32.0f, texel[3]);

    sheet->SetTextureScaleOffsetComponent(id, 0, 4.0f);
    // The sheet's own scale is now 4, and 4 * 0.5 = 2. Writing one component must not lose the UV
    // scale.
    EXPECT_FLOAT_EQ(2.0f, st[0]);
    // The texture's UV scale reaches the companion through the environment.
    texture.SetUVScale(0.25f, 1.0f);
    // Nothing was called on the sheet: 4 * 0.25 = 1 arrives from the texture alone.
    EXPECT_FLOAT_EQ(1.0f, st[0]);

    sheet->SetTexture(id, nullptr);
    EXPECT_EQ(0, sheet->GetTexEnv(id)->GetTextureID());
    EXPECT_FLOAT_EQ(1.0f, texel[0]);
    // The scale of 4 set on the sheet outlives the texture, so clearing gives 4 * 1 = 4.
    EXPECT_FLOAT_EQ(4.0f, st[0]) << "cleared: UV scale back to 1";
}

TEST_F(PropertySheetTest, DimensionMismatchIsReportedAndTheTextureStaysAssigned)
{
    Texture cube;
    cube.SetTextureID(8);
    cube.SetDimension(kTexDimCube);
    SheetRef sheet;
    const int32_t id = ID("_Albedo");
    // The declared dimension has to be in place before the assignment, which is what compares the
    // two.
    sheet->GetOrCreateTexEnv(id).texEnv->SetDeclaredDimension(kTexDim2D);
    LogCapture capture;
    sheet->SetTexture(id, &cube);
    EXPECT_TRUE(capture.Contains("Error assigning cubemap texture to 2D texture property: Dimensions must match"))
        << capture.All();
    // A second, separate message: this one names the property, the one above does not, and neither
    // text contains the other.
    EXPECT_TRUE(
        capture.Contains("Error assigning cubemap texture to 2D texture property '_Albedo': Dimensions must match"))
        << capture.All();
    EXPECT_EQ(8, sheet->GetTexEnv(id)->GetTextureID());
    EXPECT_EQ(kTexDimCube, sheet->GetTexEnv(id)->GetAssignedDimension());
}

// An environment without a texture, or with one of the wrong dimension, counts as a miss. The
// caller then gets the default environment for the dimension it asked for.
TEST_F(PropertySheetTest, TexEnvLookupsFallBackAndNeverAnswerNull)
{
    Texture flat, globalFlat, fallbackTexture;
    flat.SetTextureID(1);
    globalFlat.SetTextureID(2);
    fallbackTexture.SetTextureID(3);
    SheetRef sheet;
    sheet->SetTexture(ID("_Own"), &flat);
    GetGlobalProperties().SetTexture(ID("_Shared"), &globalFlat);
    GetGlobalProperties().SetTexture(ID("_Fallback"), &fallbackTexture);
    sheet->GetOrCreateTexEnv(ID("_Empty"));
    // This environment has no texture but names _Fallback as its default. The lookup follows that
    // name to the global sheet, finds texture 3 and reports the global source.
    ShaderKit::TexEnv* named = new ShaderKit::TexEnv("", "_Fallback", kTexDim2D, kTexGenNone);
    // The entry holds a raw pointer, so the environment just created is deleted before another
    // takes its place.
    delete sheet->GetOrCreateTexEnv(ID("_WithDefault")).texEnv;
    sheet->GetOrCreateTexEnv(ID("_WithDefault")).texEnv = named;
    // Gives the environment behind "black" a texture. The one behind "white" stays empty, so that
    // name ends at the default.
    GetBuiltinTexEnv(1).SetTexture(4, kTexDim2D, nullptr, nullptr);

    struct Case
    {
        const char* name;
        int dimension;
        int textureID;
        PropertySource source;
    };
    const Case cases[] = {
        {"_Own", kTexDimAny, 1, ShaderKit::kPropertyFromSheet},
        {"_Own", kTexDim2D, 1, ShaderKit::kPropertyFromSheet},
        {"_Own", kTexDimCube, 0, ShaderKit::kPropertyNotFound},
        {"_Shared", kTexDim2D, 2, ShaderKit::kPropertyFromGlobal},
        {"_Empty", kTexDim2D, 0, ShaderKit::kPropertyNotFound},
        {"_WithDefault", kTexDim2D, 3, ShaderKit::kPropertyFromGlobal},
        {"black", kTexDimAny, 4, ShaderKit::kPropertyFromBuiltin},
        {"white", kTexDimAny, 0, ShaderKit::kPropertyNotFound},
        // Tagged as a vector: no texture environment, and no read past the texture table.
        {"_glesFogParams", kTexDimAny, 0, ShaderKit::kPropertyNotFound},
    };
    for (const Case& c : cases)
    {
        // No case expects this value, so a lookup that leaves the source unwritten fails the
        // comparison.
        PropertySource source = ShaderKit::kPropertyNoName;
        ShaderKit::TexEnv* env = sheet->FindTexEnv(ID(c.name), c.dimension, &source);
        ASSERT_NE(nullptr, env) << c.name;
        EXPECT_EQ(c.textureID, env->GetTextureID()) << c.name;
        EXPECT_EQ(c.source, source) << c.name;
        if (c.source == ShaderKit::kPropertyNotFound)
        {
            EXPECT_EQ(&GetDefaultTexEnv(c.dimension), env) << c.name;
        }
    }
    int dimension = 0, texGen = 0;
    sheet->FindTexEnvMode(ID("_Nothing"), &dimension, &texGen);
    // An unknown texture overwrites the initial 0 with -1, so a caller can tell it from a real
    // dimension.
    EXPECT_EQ(-1, dimension);
    sheet->FindTexEnvMode(ID("_Shared"), &dimension, &texGen);
    EXPECT_EQ(kTexDim2D, dimension);
    EXPECT_EQ(kTexGenNone, texGen);
}

// A copy gets texture environments of its own, each counted as a user of the texture and tied to
// the copy. Changing the copy therefore leaves the source alone. The owner is not carried over, so
// the copy does not notify it.
TEST_F(PropertySheetTest, CopiesOwnTheirEnvironmentsAndDropTheOwner)
{
    struct Owner : ShaderKit::PropertySheetOwner
    {
        void MarkCachesStale() override { ++staleCount; }
        int staleCount = 0;
    } owner;
    Texture first, second;
    first.SetTextureID(1);
    second.SetTextureID(2);
    SheetRef source;
    source->SetOwner(&owner);
    source->SetFloat(ID("_F"), 3.0f);
    source->SetTextureWithPlacement(ID("_Tex"), &first, 2, 2, 0, 0);
    {
        SheetRef copy(*source);
        EXPECT_EQ(nullptr, copy->GetOwner());
        EXPECT_EQ(3.0f, *copy->GetFloat(ID("_F")));
        EXPECT_EQ(2.0f, copy->GetVector(ID("_Tex_ST"))[0]);
        // One user is the source's environment and the other is the copy's.
        EXPECT_EQ(2, first.GetUserCount());
        EXPECT_NE(source->GetTexEnv(ID("_Tex")), copy->GetTexEnv(ID("_Tex")));
        EXPECT_EQ(&*copy, copy->GetTexEnv(ID("_Tex"))->GetOwnerSheet());

        copy->SetTexture(ID("_Tex"), &second);
        EXPECT_EQ(1, source->GetTexEnv(ID("_Tex"))->GetTextureID());
        EXPECT_EQ(1, first.GetUserCount());
        EXPECT_EQ(1, second.GetUserCount());
    }
    // Destroying the copy also removed its environment from the texture's users.
    EXPECT_EQ(0, second.GetUserCount());
    // A change on the texture travels through the environment and the sheet to the owner. The
    // count covers the whole test, so the earlier setters and the work on the copy must not have
    // marked anything stale.
    first.SetMipBias(0.5f);
    EXPECT_EQ(1, owner.staleCount);
    EXPECT_EQ(0.5f, source->GetTexEnv(ID("_Tex"))->GetMipBias());
}

// The first sheet decides which properties the result has, and a value missing from the second
// counts as zero. _F gives 2 + (4 - 2) * 0.25 = 2.5, _OnlyA gives 8 * 0.75 = 6 and the y of _V
// gives 10 * 0.75 = 7.5.
TEST_F(PropertySheetTest, LerpBlendsFloatsAndVectorsOfTheFirstSheet)
{
    SheetRef a, b, target;
    a->SetFloat(ID("_F"), 2.0f);
    b->SetFloat(ID("_F"), 4.0f);
    a->SetFloat(ID("_OnlyA"), 8.0f);
    a->SetVectorValues(ID("_V"), 0, 10, 0, 0);
    b->SetFloat(ID("_OnlyB"), 1.0f);
    target->LerpProperties(*a, *b, 0.25f);
    EXPECT_FLOAT_EQ(2.5f, *target->GetFloat(ID("_F")));
    EXPECT_FLOAT_EQ(6.0f, *target->GetFloat(ID("_OnlyA")));
    EXPECT_FLOAT_EQ(7.5f, target->GetVector(ID("_V"))[1]);
    EXPECT_FALSE(target->HasProperty(ID("_OnlyB")));
}
} // namespace
