#include <gtest/gtest.h>

#include <memory>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/Trees/TreeMeshIntermediateRenderer.h"
#include "Runtime/TerrainSystem/Trees/TreeRenderer.h"
#include "Tests/Runtime/TerrainSystem/TreeTestFixture.h"
#include "Tests/Support/LogCapture.h"

// A flat terrain of 100 x 50 x 100 at the origin, the camera at (0, 10, 0) looking along +z, and
// trees at x-z distances from it along the z axis.
class TreeRenderers : public TreeTest
{
  protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        camera = &MakeCurrentCamera(~0u);
        camera->SetFieldOfView(60);
    }
    void TearDown() override
    {
        GetCameraIntermediateRenderers(*camera).Clear();
        renderer.reset();
        TreeTest::TearDown();
    }
    // One prototype of `materials` materials on a mesh of `subMeshes` sub-meshes.
    TreeDatabase& MakeForest(const std::vector<float>& distances, int materials = 1, int subMeshes = 1)
    {
        Mesh& mesh = MakeTreeMesh(AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1)), subMeshes);
        std::vector<Norvo::Material*> list;
        for (int i = 0; i < materials; ++i)
            list.push_back(&MakeTreeMaterial("Test/Tree"));
        Norvo::GameObject& prefab = MakePrefab("Oak", &mesh, list);
        TreeDatabase& trees = MakeTreeData({&prefab}).GetTreeDatabase();
        for (float d : distances)
            trees.GetInstances().push_back(MakeInstance(0, d / 100, 0));
        return trees;
    }
    TreeRenderer& MakeRenderer(TreeDatabase& trees, int lightmapIndex = -1)
    {
        renderer.reset(new TreeRenderer(trees, Vector3f(0, 0, 0), lightmapIndex));
        return *renderer;
    }
    void Render(float billboardDistance, float treeDistance, float crossFade)
    {
        renderer->Render(*camera, {}, billboardDistance, treeDistance, crossFade, 50, 3);
    }
    TreeMeshIntermediateRenderer& RendererOf(int tree, int k = 0)
    {
        return *renderer->GetTreeRenderer(renderer->GetRendererRanges()[static_cast<size_t>(tree)].first + k);
    }
    static float FloatOf(TreeMeshIntermediateRenderer& r, const char* name)
    {
        const float* value = r.GetPropertyBlock()->FindFloat(GetPropertyID(name));
        return value ? *value : -1;
    }

    Camera* camera = nullptr;
    std::unique_ptr<TreeRenderer> renderer;
};

// Cross-fade -1: no fade band, so a tree short of the billboard start is a full mesh: fade 1, both
// shadow flags, "_SquashAmount" 1, on the render layer; one past it is not a mesh.
TEST_F(TreeRenderers, WithoutCrossFadeNearTreesAreFullMeshes)
{
    TreeRenderer& trees = MakeRenderer(MakeForest({5, 15}));
    Render(10, 100, -1);
    EXPECT_EQ(trees.GetFadeLength(), 0.0f);
    EXPECT_EQ(trees.GetCullPass().meshTrees, (std::vector<int>{0}));
    TreeMeshIntermediateRenderer& near = RendererOf(0);
    EXPECT_TRUE(near.CastsShadows());
    EXPECT_TRUE(near.ReceivesShadows());
    EXPECT_FLOAT_EQ(FloatOf(near, "_SquashAmount"), 1.0f);
    EXPECT_EQ(near.GetLayer(), 3);
    std::vector<AABB> bounds;
    std::vector<RendererSceneNode> records;
    trees.CollectMeshTreeRenderers(bounds, records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].renderer, &near);
    EXPECT_EQ(records[0].layer, 3);
}

// Billboard start 10, fade 10: a tree at 15 is half faded (x = 0.5, a = 0.5), without shadows and
// squashed by 0.5 + 0.04 x 0.5; one exactly at the fade end (20) is no mesh.
TEST_F(TreeRenderers, TheFadeBandSquashesAndEndsBeforeTheFadeEnd)
{
    TreeRenderer& trees = MakeRenderer(MakeForest({15, 20}));
    Render(10, 100, 10);
    EXPECT_EQ(trees.GetFadeLength(), 10.0f);
    EXPECT_EQ(trees.GetCullPass().meshTrees, (std::vector<int>{0}));
    TreeMeshIntermediateRenderer& faded = RendererOf(0);
    EXPECT_FALSE(faded.CastsShadows());
    EXPECT_NEAR(FloatOf(faded, "_SquashAmount"), 0.52f, 1e-5f);
}

// A billboard distance past the tree distance starts the billboards at the tree distance: there are
// none, and the trees beyond are not drawn at all.
TEST_F(TreeRenderers, ABillboardDistancePastTheTreeDistanceDrawsNoBillboards)
{
    TreeRenderer& trees = MakeRenderer(MakeForest({10, 40, 60, 90}));
    Render(200, 50, 5);
    EXPECT_EQ(trees.GetFadeLength(), 0.0f);
    EXPECT_EQ(trees.GetCullPass().meshTrees, (std::vector<int>{0, 1}));
    EXPECT_TRUE(trees.GetCullPass().billboards.empty());
    EXPECT_TRUE(trees.GetCullPass().visibleLeaves.empty());
    EXPECT_TRUE(trees.GetNearBillboardMeshes().empty());
}

// A prototype of 3 materials on a mesh of 2 sub-meshes gets 2 renderers per tree; a terrain with a
// lightmap gives them index 254, one without keeps none.
TEST_F(TreeRenderers, RenderersFollowTheSubMeshesAndTheTerrainsLightmap)
{
    TreeDatabase& forest = MakeForest({5}, 3, 2);
    TreeRenderer& trees = MakeRenderer(forest, 5);
    ASSERT_EQ(trees.GetRendererRanges().size(), 1u);
    EXPECT_EQ(trees.GetRendererRanges()[0].count, 2);
    Render(10, 100, -1);
    EXPECT_EQ(RendererOf(0, 0).GetLightmapIndex(), 254);
    EXPECT_EQ(RendererOf(0, 1).GetLightmapIndex(), 254);

    TreeRenderer& unlit = MakeRenderer(forest, -1);
    Render(10, 100, -1);
    EXPECT_EQ(unlit.GetTreeRenderer(0)->GetLightmapIndex(), -1);
}

// No prototype with a material: nothing to draw with, whatever the instances.
TEST_F(TreeRenderers, NoMaterialNoDrawing)
{
    Mesh& mesh = MakeTreeMesh(AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1)));
    Norvo::GameObject& prefab = MakePrefab("Holey", &mesh, {nullptr});
    LogCapture log;
    TreeDatabase& forest = MakeTreeData({&prefab}).GetTreeDatabase();
    forest.GetInstances().push_back(MakeInstance(0, 0.05f, 0));
    TreeRenderer& trees = MakeRenderer(forest);
    EXPECT_FALSE(trees.HasDatabase());
    Render(10, 100, -1);
    EXPECT_TRUE(trees.GetCullPass().meshTrees.empty());
}

// Six lights: the first four are used; two lights: slots 2 and 3 are black, their directions kept.
TEST_F(TreeRenderers, TheFirstFourLightsLightTheTrees)
{
    std::vector<Light*> lights;
    for (int i = 0; i < 6; ++i)
    {
        Light& light = *MakeObject("Light", Vector3f(0, 0, 0), "Light").QueryComponent<Light>();
        light.SetColor(ColorRGBAf(0.1f * (i + 1), 0, 0, 1));
        light.SetIntensity(2);
        lights.push_back(&light);
    }
    static_cast<Transform*>(lights[0]->GetGameObject()->GetTransform())->SetLocalEulerAngles(Vector3f(90, 0, 0));
    const ShaderKit::PropertySheet& globals = GetGlobalProperties();
    auto colorOf = [&](int i)
    { return globals.GetVector(GetPropertyID(("_TerrainTreeLightColors" + std::to_string(i)).c_str())); };
    SetTreeLightGlobals(lights);
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_NE(colorOf(i), nullptr);
        EXPECT_NEAR(colorOf(i)[0], 0.2f * (i + 1), 1e-5f) << i;
        EXPECT_NEAR(colorOf(i)[3], 2.0f, 1e-5f) << i;
    }
    // Pitched down 90 degrees, the light shines along -y: its direction towards it is +y.
    const float* direction = globals.GetVector(GetPropertyID("_TerrainTreeLightDirections0"));
    ASSERT_NE(direction, nullptr);
    EXPECT_NEAR(direction[1], 1.0f, 1e-5f);
    const float keptDirection = globals.GetVector(GetPropertyID("_TerrainTreeLightDirections3"))[2];

    lights.resize(2);
    SetTreeLightGlobals(lights);
    EXPECT_NEAR(colorOf(1)[0], 0.4f, 1e-5f);
    for (int i = 2; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(colorOf(i)[c], 0.0f) << i;
    EXPECT_EQ(globals.GetVector(GetPropertyID("_TerrainTreeLightDirections3"))[2], keptDirection);
}

// A leaf that straddles the fade end hands its far trees to the per-frame batch, drawn for this camera
// only with the billboard material and the camera values of the billboard shader.
TEST_F(TreeRenderers, FarTreesOfANearLeafGoIntoTheBillboardBatch)
{
    TreeRenderer& trees = MakeRenderer(MakeForest({5, 50, 70}));
    Render(10, 100, -1);
    EXPECT_EQ(trees.GetCullPass().billboards, (std::vector<int>{2, 1})) << "farthest first";
    ASSERT_EQ(trees.GetNearBillboardMeshes().size(), 1u);
    EXPECT_EQ(trees.GetNearBillboardMeshes()[0]->GetVertexCount(), 8u);
    IntermediateRenderers& queued = GetCameraIntermediateRenderers(*camera);
    ASSERT_EQ(queued.GetCount(), 1);
    const BaseRenderer& billboard = *queued.GetNodes()[0].renderer;
    EXPECT_EQ(billboard.GetMaterialInstanceID(0), trees.GetBillboardMaterial()->GetInstanceID());
    const float* distances = billboard.GetPropertyBlock()->FindVector(GetPropertyID("_TreeBillboardDistances"));
    ASSERT_NE(distances, nullptr);
    EXPECT_FLOAT_EQ(distances[0], 100.0f * 100.0f);
}

// Instances replaced behind the renderer's back (before the terrain passes the change on) are picked up
// at the next render instead of being read past their end.
TEST_F(TreeRenderers, ReplacedInstancesAreReloadedBeforeCulling)
{
    TreeDatabase& forest = MakeForest({5, 8, 12});
    TreeRenderer& trees = MakeRenderer(forest);
    forest.GetInstances().resize(1);
    Render(10, 100, -1);
    EXPECT_EQ(trees.GetRendererRanges().size(), 1u);
    EXPECT_EQ(trees.GetCullPass().meshTrees, (std::vector<int>{0}));
}
