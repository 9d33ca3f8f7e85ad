/*
 * Checks materials built from a small shader asset: values, render queue, tags, keywords, passes,
 * instancing and saving. A material keeps its values twice, as saved properties that are written
 * to disk and as a property sheet used for rendering, and several tests compare the two after a
 * change. Others swap, remove or reload the shader and check which of the two survives. The
 * fixture supplies the shader and material, and global shader keywords are put into a known state
 * where a test depends on them.
 */
#include "Runtime/Shading/Material.h"

#include <vector>

#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Tests/Runtime/Shading/LinearColorSpace.h"
#include "Tests/Runtime/Shading/ShaderAssetTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Norvo::Material;

// The tests rely on details of this text: the Transparent queue reads as 3000, there are two
// passes, so the valid indices are 0 and 1, and the first pass takes its colour from _Color.
const char* const kTinted = "Shader \"Tinted\" { Properties { _Color (\"Tint\", Color) = (1, 1, 1, 1) "
                            "_Gloss (\"Gloss\", Float) = 0.25 } "
                            "SubShader { Tags { \"Queue\" = \"Transparent\" \"RenderType\" = \"Glass\" } "
                            "Pass { Color [_Color] } Pass { } } }";

class MaterialTest : public ShaderAssetTest
{
  protected:
    // Keeps the shader in m_Shader so that a test can assign it again or compare against it. A
    // second call would replace that pointer, which is why tests needing more shaders call
    // MakeShader themselves.
    Material* MakeMaterial()
    {
        m_Shader = MakeShader(kTinted);
        return Material::CreateMaterial(*m_Shader, 0);
    }
    Shader* m_Shader = nullptr;
};

TEST_F(MaterialTest, BuildsFromShaderDefaultsAndTakesItsName)
{
    Material* material = MakeMaterial();
    EXPECT_STREQ("Tinted", material->GetName());
    EXPECT_EQ(0.25f, material->GetFloat(GetPropertyID("_Gloss")));
    EXPECT_EQ(ColorRGBAf(1, 1, 1, 1), material->GetColor(GetPropertyID("_Color")));
    EXPECT_EQ(3000, material->GetRenderQueue());
    // Zero is a real custom queue and replaces the shader's 3000. The value for "not set" is -1,
    // as the copy in MissingShaderFallsBackToTheErrorShader shows.
    material->SetCustomRenderQueue(0);
    EXPECT_EQ(0, material->GetRenderQueue());
    EXPECT_EQ(2, material->GetPassCount());
    EXPECT_EQ("Glass", material->GetTag("RenderType", true, "none"));
    // The last argument is returned when the tag is not found.
    EXPECT_EQ("none", material->GetTag("Missing", false, "none"));
}

TEST_F(MaterialTest, UndeclaredFloatStaysInTheSheetOnly)
{
    Material* material = MakeMaterial();
    const int32_t loose = GetPropertyID("_Loose");
    // The shader does not declare _Loose, so the value goes into the sheet but not into the saved
    // properties.
    material->SetFloat(loose, 4.0f);
    EXPECT_EQ(4.0f, material->GetFloat(loose));
    EXPECT_EQ(0u, material->GetSavedProperties().m_Floats.count(loose));
    // Setting even the same shader rebuilds the sheet from the saved properties. The undeclared
    // value was not among them, so it is gone and reads as 0.
    material->SetShader(m_Shader);
    EXPECT_EQ(0.0f, material->GetFloat(loose));
}

TEST_F(MaterialTest, LinearColoursAreConvertedInTheSheetOnly)
{
    ScopedColorSpace linear(true);
    Material* material = MakeMaterial();
    const int32_t color = GetPropertyID("_Color");
    material->SetColor(color, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    // The saved colour stays as the user gave it. The sheet holds the linear value, about 0.214
    // for 0.5 with alpha unchanged, and GetColor converts it back.
    EXPECT_EQ(0.5f, material->GetSavedProperties().m_Colors.at(color).r);
    const float* stored = material->GetProperties()->GetVector(color);
    EXPECT_NEAR(0.214f, stored[0], 1e-3f);
    EXPECT_EQ(0.5f, stored[3]);
    EXPECT_NEAR(0.5f, material->GetColor(color).g, 1e-4f);
    // The component index comes before the value here. A component is converted even when it is
    // alpha, so index 3 changes from 0.5 to 0.214.
    material->SetColorComponent(color, 3, 0.5f);
    EXPECT_NEAR(0.214f, material->GetProperties()->GetVector(color)[3], 1e-3f);
}

TEST_F(MaterialTest, WrittenMaterialRoundTrips)
{
    Material* material = MakeMaterial();
    material->SetFloat(GetPropertyID("_Gloss"), 0.75f);
    material->SetColor(GetPropertyID("_Color"), ColorRGBAf(0.1f, 0.2f, 0.3f, 1));
    material->EnableKeyword("GLASS_ON");
    material->SetCustomRenderQueue(2500);
    const std::vector<uint8_t> bytes = WriteObject(*material);

    Material* copy = Material::NewMaterial(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    ReadObject(*copy, bytes);
    // Reading fills in the saved data; the material is then woken as if loaded from disk before
    // the shader, sheet values and keyword mask are asked for.
    copy->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_STREQ("Tinted", copy->GetName());
    EXPECT_EQ(m_Shader, copy->GetShader());
    EXPECT_EQ(0.75f, copy->GetFloat(GetPropertyID("_Gloss")));
    EXPECT_NEAR(0.2f, copy->GetColor(GetPropertyID("_Color")).g, 1e-6f);
    EXPECT_EQ(std::vector<std::string>{"GLASS_ON"}, copy->GetShaderKeywords());
    EXPECT_TRUE(copy->GetKeywordMask() == material->GetKeywordMask());
    EXPECT_EQ(2500, copy->GetRenderQueue());
    // Writing the copy again must give the same bytes, which also catches fields that the checks
    // above do not look at.
    EXPECT_EQ(bytes, WriteObject(*copy));
}

TEST_F(MaterialTest, InstancesBelongToTheirOwner)
{
    Material* shared = MakeMaterial();
    Shader* ownerA = MakeShader(kTinted);
    Shader* ownerB = MakeShader(kTinted);
    LogCapture capture;
    // The shared material does not belong to ownerA, so a clone is made and its name gets "
    // (Instance)". Asking again with that clone and the same owner returns it unchanged, so
    // repeated access does not pile up copies.
    Material* a = Material::GetInstantiated(shared, ownerA, true);
    EXPECT_STREQ("Tinted (Instance)", a->GetName());
    EXPECT_EQ(a, Material::GetInstantiated(a, ownerA, true));
    // The instance belongs to ownerA, so ownerB gets a clone of the clone, and the suffix is added
    // a second time.
    Material* b = Material::GetInstantiated(a, ownerB, true);
    EXPECT_STREQ("Tinted (Instance) (Instance)", b->GetName());
    Material::GetInstantiated(shared, ownerB, false);
    EXPECT_EQ(0u, capture.Count()) << "the player is always in play mode";
}

TEST_F(MaterialTest, KeywordsAreAddedAndRemovedOnce)
{
    Material* material = MakeMaterial();
    material->EnableKeyword("A_ON");
    // Enabling a keyword twice must store it once; otherwise the single DisableKeyword below would
    // leave a copy behind.
    material->EnableKeyword("A_ON");
    material->EnableKeyword("B_ON");
    EXPECT_EQ((std::vector<std::string>{"A_ON", "B_ON"}), material->GetShaderKeywords());
    EXPECT_TRUE(material->GetKeywordMask().IsEnabled(GetShaderKeywordIndex("B_ON")));
    // Disabling a keyword that was not enabled changes nothing.
    material->DisableKeyword("C_ON");
    material->DisableKeyword("A_ON");
    EXPECT_EQ(std::vector<std::string>{"B_ON"}, material->GetShaderKeywords());
    EXPECT_FALSE(material->GetKeywordMask().IsEnabled(GetShaderKeywordIndex("A_ON")));
}

TEST_F(MaterialTest, SetPassRestoresGlobalKeywordsAndChecksTheIndex)
{
    Material* material = MakeMaterial();
    material->EnableKeyword("LIGHTMAP_ON");
    // The global set is emptied and given SPOT alone, so it differs from the material's
    // LIGHTMAP_ON. If SetPass left the material's keywords in place, the comparison below would
    // fail.
    g_ShaderKeywords.Reset();
    g_ShaderKeywords.Enable(GetShaderKeywordIndex("SPOT"));
    const ShaderKeywordSet before = g_ShaderKeywords;
    material->SetPass(0, 0);
    EXPECT_TRUE(g_ShaderKeywords == before);
    EXPECT_FALSE(material->IsCacheStale());

    LogCapture capture;
    // The shader has passes 0 and 1, so 2 is the first index too high. The second argument is
    // range-checked as well, as the 5 below shows. Each bad call returns null, logs once and
    // leaves the global keywords alone.
    EXPECT_EQ(nullptr, material->SetPass(2, 0));
    EXPECT_EQ(nullptr, material->SetPass(-1, 0));
    EXPECT_EQ(nullptr, material->SetPass(0, 5));
    EXPECT_EQ(3u, capture.CountContaining("Index out of bounds."));
    EXPECT_TRUE(g_ShaderKeywords == before);
}

TEST_F(MaterialTest, MissingShaderFallsBackToTheErrorShader)
{
    Material* material = MakeMaterial();
    // Taken before the shader is removed, because losing the shader must not change the state
    // hash.
    const uint32_t hash = material->GetStateHash();
    material->SetShader(nullptr);
    EXPECT_EQ(Shader::GetErrorShader(), material->GetShader());
    EXPECT_EQ(hash, material->GetStateHash());
    // The error shader has no such tag, so the caller's default comes back instead of the "Glass"
    // of the old shader.
    EXPECT_EQ("x", material->GetTag("RenderType", false, "x"));
    // A material whose shader is missing can still be copied, and its saved colours come along
    // even though the error shader is in use.
    Material* copy = Material::CreateMaterial(*material, 0);
    EXPECT_EQ(-1, copy->GetCustomRenderQueue());
    EXPECT_TRUE(copy->GetShaderKeywords().empty());
    EXPECT_EQ(material->GetSavedProperties().m_Colors, copy->GetSavedProperties().m_Colors);
}

TEST_F(MaterialTest, ReloadReparsesShadersButKeepsSheets)
{
    Material* material = MakeMaterial();
    // The address is remembered because reloading must keep this very sheet, not build an equal
    // one.
    const ShaderKit::PropertySheet* sheet = material->GetProperties();
    std::vector<PPtr<Shader>> shaders;
    Shader::UnloadAllShaders(shaders);
    // The shader asset stays alive while unloaded, but its parsed form is gone until
    // ReloadAllShaders parses it again.
    EXPECT_EQ(nullptr, m_Shader->GetShaderKitShader());
    ReloadAllShaders();
    EXPECT_TRUE(m_Shader->IsSupported());
    EXPECT_EQ(sheet, material->GetProperties());
    EXPECT_EQ(2, material->GetPassCount());
}

TEST_F(MaterialTest, DefaultMaterialUsesDiffuseElseTheErrorShader)
{
    // No shader named Diffuse is registered yet, so the error shader is used. The material is
    // kept, and a second call returns the same object.
    Material* fallback = Material::GetDefaultMaterial();
    ASSERT_NE(nullptr, fallback);
    EXPECT_EQ(Shader::GetErrorShader(), fallback->GetShader());
    EXPECT_EQ(13, fallback->GetHideFlags());
    EXPECT_EQ(fallback, Material::GetDefaultMaterial());
    // Destroys the cached default material so that the call after the mapper is installed has to
    // build a new one, which then finds Diffuse.
    DestroySingleObject(fallback);

    ScriptMapper& mapper = InstallMapper();
    Shader* diffuse = MakeShader("Shader \"Diffuse\" { SubShader { Pass { } } }");
    mapper.AddShader(diffuse, "Diffuse");
    EXPECT_EQ(diffuse, Material::GetDefaultMaterial()->GetShader());
}

TEST_F(MaterialTest, MatrixOfAFloatIsIdentity)
{
    Material* material = MakeMaterial();
    // _Gloss holds a float, so reading it as a matrix gives identity: 1 at index 0 and 0 at index
    // 1.
    const Matrix4x4f matrix = material->GetMatrix(GetPropertyID("_Gloss"));
    EXPECT_EQ(1.0f, matrix.m_Data[0]);
    EXPECT_EQ(0.0f, matrix.m_Data[1]);
    Matrix4x4f set;
    // Identity has 0 at index 12, so reading back 5 proves that the stored matrix was returned and
    // not the fallback.
    set.m_Data[12] = 5.0f;
    material->SetMatrix(GetPropertyID("_Mat"), set);
    EXPECT_EQ(5.0f, material->GetMatrix(GetPropertyID("_Mat")).m_Data[12]);
}
} // namespace
