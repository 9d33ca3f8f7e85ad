/*
 * Checks the materials that SplatMaterials builds for a terrain: one for each group of up to four
 * layers, and a separate one for the base map. Every test registers its shaders first, then sets
 * up the layers, and only then asks for materials, because the shaders found decide what is built.
 * SplatMaterials holds the terrain data by instance ID and reads layers, alphamaps and base map
 * through it, so the tests change or destroy that data and look at the textures, shaders, queues
 * and keywords that come out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Shading/BuiltinShaderSources.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TerrainSystem/SplatMaterials.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "TerrainShaderFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Gives the index that the material getters take in place of a property name such as "_Control".
int ID(const char* name)
{
    FastPropertyName property;
    property.Init(name);
    return property.index;
}

// Makes a new texture on each call, so that layers can be told apart by pointer. No pixel values
// are set, since these tests compare only which texture is bound.
Texture2D& SolidTexture()
{
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    texture->InitTexture(4, 4, kTexFormatRGBA32, kTexInitMipMap, 1, 0);
    texture->Apply(true, false);
    return *texture;
}
} // namespace

class SplatMaterialSets : public TerrainShaderTest
{
  protected:
    // The base set-up runs before MakeData is used. The terrain is 60 m by 30 m, with unequal
    // sides, so that swapping the two axes in the tiling would give wrong numbers.
    void SetUp() override
    {
        TerrainShaderTest::SetUp();
        data = &MakeData(33, Vector3f(60, 10, 30));
        data->GetSplatDatabase().SetAlphamapResolution(16);
        data->GetSplatDatabase().SetBaseMapResolution(16);
    }
    // Gives each layer its own texture but the same tile size and offset, so any slot can be used
    // to check the tiling. The count decides the number of passes: 5 or 6 layers need two.
    void SetLayers(int count)
    {
        std::vector<SplatPrototype> layers(static_cast<size_t>(count));
        for (SplatPrototype& layer : layers)
        {
            layer.texture.SetInstanceID(SolidTexture().GetInstanceID());
            layer.tileSize = Vector2f(15, 10);
            layer.tileOffset = Vector2f(6, 3);
        }
        data->GetSplatDatabase().SetSplatPrototypes(layers);
    }
    // Set anew in SetUp for each test and only borrowed; the last test destroys the object it
    // points to.
    TerrainData* data = nullptr;
};

// Data read without its main-thread load step (a threaded load of a damaged file) may list fewer
// alphamaps than its layers need: the pass past the list gets no control map instead of a read past it.
TEST_F(SplatMaterialSets, APassWithoutItsAlphamapGetsNoControlMap)
{
    AddBuiltinShaders();
    SetLayers(6);
    // Six layers need two alphamaps. Cutting the list to one leaves the layer list asking for a
    // second pass whose alphamap is not there.
    data->GetSplatDatabase().GetAlphaTextures().resize(1);
    SplatMaterials materials(data->GetInstanceID());
    int count = 0;
    Norvo::Material** list = materials.GetSplatMaterials(nullptr, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(list[0]->GetTexture(ID("_Control")), data->GetSplatDatabase().GetAlphaTexture(0));
    EXPECT_NE(list[0]->GetTexture(ID("_Control")), nullptr);
    EXPECT_EQ(list[1]->GetTexture(ID("_Control")), nullptr);
    // An index past the list and a negative one both give null, and that is what lets the second
    // material be built without a control map.
    EXPECT_EQ(data->GetSplatDatabase().GetAlphaTexture(1), nullptr);
    EXPECT_EQ(data->GetSplatDatabase().GetAlphaTexture(-1), nullptr);
}

TEST_F(SplatMaterialSets, SixLayersGiveTwoMaterialsQueuedOneAfterTheOther)
{
    AddBuiltinShaders();
    // The first material takes layers 0 to 3, the second layers 4 and 5.
    SetLayers(6);
    SplatMaterials materials(data->GetInstanceID());
    int count = 0;
    Norvo::Material** list = materials.GetSplatMaterials(nullptr, count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(list[0]->GetShader()->GetName(), "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    EXPECT_STREQ(list[1]->GetShader()->GetName(), "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    EXPECT_EQ(list[0]->GetRenderQueue(), 1900);
    // The second material's queue is 1901 plus its index 1, so 1902. Materials with a higher queue
    // are drawn later, which puts the add pass on top of the first pass it builds on.
    EXPECT_EQ(list[1]->GetRenderQueue(), 1901 + 1);

    const SplatDatabase& splats = data->GetSplatDatabase();
    EXPECT_EQ(list[0]->GetTexture(ID("_Control")), splats.GetAlphaTexture(0));
    EXPECT_EQ(list[1]->GetTexture(ID("_Control")), splats.GetAlphaTexture(1));
    EXPECT_EQ(list[0]->GetTexture(ID("_MainTex")), splats.GetBasemap());
    // Layer 5 is the second one of its pass, 5 - 4 = 1, hence "_Splat1". The two slots left over
    // must read as null and not repeat a layer of the first pass.
    Texture2D* layer5 = splats.GetSplatPrototypes()[5].texture;
    EXPECT_EQ(list[1]->GetTexture(ID("_Splat1")), layer5);
    EXPECT_EQ(list[1]->GetTexture(ID("_Splat2")), nullptr);
    EXPECT_EQ(list[1]->GetTexture(ID("_Splat3")), nullptr);
    // Terrain 60 x 30 over tiles of 15 x 10: 4 x 3 tiles, offset (6 / 60) x 4 and (3 / 30) x 3.
    const Vector2f scale = list[0]->GetTextureScale(ID("_Splat0"));
    const Vector2f offset = list[0]->GetTextureOffset(ID("_Splat0"));
    EXPECT_FLOAT_EQ(scale.x, 4.0f);
    EXPECT_FLOAT_EQ(scale.y, 3.0f);
    EXPECT_FLOAT_EQ(offset.x, 0.4f);
    EXPECT_FLOAT_EQ(offset.y, 0.3f);
}

TEST_F(SplatMaterialSets, NoLayersGiveOneMaterialWithoutControl)
{
    AddBuiltinShaders();
    // SetLayers is not called, so the layer list is empty. One material still comes back, with
    // neither control map nor layer texture.
    SplatMaterials materials(data->GetInstanceID());
    int count = 0;
    Norvo::Material** list = materials.GetSplatMaterials(nullptr, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(list[0]->GetTexture(ID("_Control")), nullptr);
    EXPECT_EQ(list[0]->GetTexture(ID("_Splat0")), nullptr);
}

TEST_F(SplatMaterialSets, ATemplatesShaderDependenciesAndKeywordsReachEveryMaterial)
{
    AddBuiltinShaders();
    // The shaders named as dependencies are registered before the one that names them, so they can
    // already be found by name when "Custom/First" is added.
    Shader* add = AddShader(SplatTestShaderSource("Custom/Add", "Geometry-50", "4"));
    Shader* base = AddShader(SplatTestShaderSource("Custom/Base", "Geometry", "0"));
    Shader* first = AddShader(SplatTestShaderSource("Custom/First", "Geometry-51", "4",
                                                    "Dependency \"AddPassShader\" = \"Custom/Add\" "
                                                    "Dependency \"BaseMapShader\" = \"Custom/Base\""));
    Norvo::Material* terrainTemplate = Norvo::Material::CreateMaterial(*first, 0);
    terrainTemplate->SetShaderKeywords({"ROCKY", "WET"});
    // Five is the smallest count that needs an add pass; with four, the dependency on "Custom/Add"
    // would go untested.
    SetLayers(5);
    SplatMaterials materials(data->GetInstanceID());
    int count = 0;
    Norvo::Material** list = materials.GetSplatMaterials(terrainTemplate, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(list[0]->GetShader(), first);
    EXPECT_EQ(list[1]->GetShader(), add);
    Norvo::Material* baseMaterial = materials.GetSplatBaseMaterial(terrainTemplate);
    ASSERT_NE(baseMaterial, nullptr);
    EXPECT_EQ(baseMaterial->GetShader(), base);
    EXPECT_EQ(baseMaterial->GetTexture(ID("_MainTex")), data->GetSplatDatabase().GetBasemap());
    for (Norvo::Material* material : {list[0], list[1], baseMaterial})
        EXPECT_EQ(material->GetShaderKeywords(), std::vector<std::string>({"ROCKY", "WET"}));
}

TEST_F(SplatMaterialSets, ANewTemplateRebuildsEveryMaterial)
{
    AddBuiltinShaders();
    SetLayers(2);
    SplatMaterials materials(data->GetInstanceID());
    int count = 0;
    // Instance IDs are kept instead of pointers, because the old materials are destroyed further
    // down and an ID can still be looked up safely then.
    const int before = materials.GetSplatMaterials(nullptr, count)[0]->GetInstanceID();
    const int baseBefore = materials.GetSplatBaseMaterial(nullptr)->GetInstanceID();
    // Asking again with the same template returns the material already built.
    EXPECT_EQ(materials.GetSplatMaterials(nullptr, count)[0]->GetInstanceID(), before);

    Shader* first = AddShader(SplatTestShaderSource("Custom/Only", "Geometry", "4"));
    Norvo::Material* terrainTemplate = Norvo::Material::CreateMaterial(*first, 0);
    // Only the splat materials are requested with the new template, yet the old base material has
    // to go as well: all of them belong to one set that is rebuilt together.
    Norvo::Material** list = materials.GetSplatMaterials(terrainTemplate, count);
    EXPECT_NE(list[0]->GetInstanceID(), before);
    EXPECT_EQ(Object::IDToPointer(before), nullptr);
    EXPECT_EQ(Object::IDToPointer(baseBefore), nullptr);
    EXPECT_EQ(list[0]->GetShader(), first);
}

TEST_F(SplatMaterialSets, MissingShadersFallBackToDiffuseWhichShowsTheBaseMap)
{
    // The built-in "Diffuse" itself: its "_MainTex" is what shows the base map.
    AddShader(FindBuiltinShaderSource("Normal-Diffuse.shader"));
    // With the terrain shaders present, six layers would give two materials. The fallback gives a
    // single one, which shows the base map and so needs no control map.
    SetLayers(6);
    SplatMaterials materials(data->GetInstanceID());
    LogCapture log;
    int count = 0;
    Norvo::Material** list = materials.GetSplatMaterials(nullptr, count);
    EXPECT_EQ(log.CountContaining("Unable to find shaders used for the terrain engine. Please include "
                                  "Nature/Terrain/Diffuse shader in Graphics settings."),
              1u);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(list[0]->GetTexture(ID("_MainTex")), data->GetSplatDatabase().GetBasemap());
    EXPECT_EQ(list[0]->GetTexture(ID("_Control")), nullptr);
}

TEST_F(SplatMaterialSets, LayersPastTheLastSlotAreLeftOutWithOneError)
{
    AddBuiltinShaders();
    // 130 layers would take 33 passes. The limit is 32 materials of four layers, 128 in all, so
    // the last two layers are left out.
    SetLayers(130);
    SplatMaterials materials(data->GetInstanceID());
    LogCapture log;
    int count = 0;
    materials.GetSplatMaterials(nullptr, count);
    // The second request must not log the error again, as the count of one below checks.
    materials.GetSplatMaterials(nullptr, count);
    EXPECT_EQ(count, 32);
    EXPECT_EQ(log.CountContaining("Terrain has 130 splat layers; only the first 128 are drawn."), 1u);
}

TEST_F(SplatMaterialSets, GoneTerrainDataGivesNoMaterials)
{
    AddBuiltinShaders();
    SplatMaterials materials(data->GetInstanceID());
    // From here on `data` points to a destroyed object and must not be used; the materials have
    // only the instance ID and find nothing under it.
    DestroySingleObject(data);
    // Starting at 7 makes it visible that the count is set to 0 when no list is returned.
    int count = 7;
    EXPECT_EQ(materials.GetSplatMaterials(nullptr, count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(materials.GetSplatBaseMaterial(nullptr), nullptr);
}
