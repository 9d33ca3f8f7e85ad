// Lights of a camera culled with occlusion data: a local light whose range lies wholly behind a
// closed door is not active, and a directional light's casters are those that can shade what the
// camera sees.
#include <memory>

#include "Platform/OcclusionKit/OcclusionQuery.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionPortal.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/CameraRendering/SceneCullParams.h"
#include "Runtime/CameraRendering/Shadows/ShadowCasters.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Tests/Runtime/CameraRendering/Lighting/LightingTestFixture.h"
#include "Tests/Runtime/CameraRendering/Occlusion/OcclusionTestLevel.h"
#include "Tests/Runtime/CameraRendering/SceneTestRenderer.h"

namespace
{
class OcclusionLightCulling : public LightingTest
{
  protected:
    void TearDown() override
    {
        SetManagerPtrInContext(ManagerContext::kSceneSettings, nullptr);
        LightingTest::TearDown();
    }
    // The lights of the camera's cull, in record order.
    std::vector<Light*> ActiveLightsSeen()
    {
        CullResults results;
        camera->Cull(results);
        std::vector<Light*> lights;
        for (const ActiveLight& record : results.activeLights.lights)
            lights.push_back(record.light);
        return lights;
    }
    Light* PointLight(const Vector3f& position, float range)
    {
        Light* light = MakeLight(Light::kPoint, position);
        light->SetRange(range);
        return light;
    }
    Camera* camera = nullptr;
};
} // namespace

TEST_F(OcclusionLightCulling, LightsBehindAClosedDoorAreNotActive)
{
    camera = MakeCamera();
    Norvo::GameObject* door = Norvo::CreateGameObjectUnchecked("Door", "Transform", "OcclusionPortal", nullptr);
    OcclusionPortal* portal = door->QueryComponent<OcclusionPortal>();
    portal->SetOpen(false);
    BindOcclusionLevel(LoadBaked(TwoEmptyRoomsAlongZ()), {portal});
    Light* near = PointLight(kOcclusionRoomA, 2);
    Light* far = PointLight(kOcclusionRoomB, 2);
    Light* reaching = PointLight(Vector3f(0, 0, 14), 6); // in room B, its range crosses the wall
    EXPECT_EQ(ActiveLightsSeen(), (std::vector<Light*>{near, reaching}));
    portal->SetOpen(true);
    EXPECT_EQ(ActiveLightsSeen(), (std::vector<Light*>{near, far, reaching}));
}

namespace
{
// Crates in rooms A and B as dynamic renderers, and a directional light's candidate casters for the
// camera's cull.
class OcclusionShadowCasters : public LightingTest
{
  protected:
    void SetUp() override
    {
        LightingTest::SetUp();
        camera = MakeCamera();
        Norvo::GameObject* door = Norvo::CreateGameObjectUnchecked("Door", "Transform", "OcclusionPortal", nullptr);
        portal = door->QueryComponent<OcclusionPortal>();
        portal->SetOpen(false);
        BindOcclusionLevel(LoadBaked(TwoEmptyRoomsAlongZ()), {portal});
        for (const Vector3f& center : {kOcclusionRoomA, kOcclusionRoomB})
        {
            crates.push_back(std::make_unique<SceneTestRenderer>(center));
            crates.back()->m_SceneHandle = GetRendererScene().AddRenderer(*crates.back());
        }
    }
    void TearDown() override
    {
        SetManagerPtrInContext(ManagerContext::kSceneSettings, nullptr);
        for (auto& crate : crates)
            GetRendererScene().RemoveRenderer(crate->m_SceneHandle);
        LightingTest::TearDown();
    }
    std::vector<const BaseRenderer*> Casters(const Light& light)
    {
        CullResults results;
        camera->Cull(results);
        // Shadows reaching the camera's far plane, so the planes alone keep whatever is in view.
        results.shadowCullData.shadowCullPlanes[SceneCullParams::kFarPlane] =
            results.sceneCullParams.cullingPlanes[SceneCullParams::kFarPlane];
        SceneCullParams params;
        VisibleLists visible;
        CullShadowCasterCandidates(results.shadowCullData, light, params, visible);
        std::vector<const BaseRenderer*> found;
        for (int l = 0; l < kCullListCount; ++l)
            for (int i = 0; i < visible.lists[l].count; ++i)
                found.push_back(params.lists[l].nodes[visible.lists[l].indices[size_t(i)]].renderer);
        return found;
    }

    Camera* camera = nullptr;
    OcclusionPortal* portal = nullptr;
    std::vector<std::unique_ptr<SceneTestRenderer>> crates;
};
} // namespace

TEST_F(OcclusionShadowCasters, ADirectionalLightCastsOnlyFromWhereItCanShadeTheCamerasRoom)
{
    const BaseRenderer* inA = crates[0].get();
    const BaseRenderer* inB = crates[1].get();
    Light* away = MakeLight(Light::kDirectional); // shines down +z, from room A into room B
    Light* towards = MakeLight(Light::kDirectional, Vector3f(0, 0, 0), Quaternionf(0, 1, 0, 0));
    EXPECT_EQ(Casters(*away), (std::vector<const BaseRenderer*>{inA})) << "room B is hidden and shades nothing seen";
    EXPECT_EQ(Casters(*towards), (std::vector<const BaseRenderer*>{inA, inB})) << "room B's crate shades room A";
    portal->SetOpen(true);
    EXPECT_EQ(Casters(*away), (std::vector<const BaseRenderer*>{inA, inB})) << "through the open door";
    portal->SetOpen(false);
    camera->UseOcclusionCulling() = false;
    EXPECT_EQ(Casters(*away), (std::vector<const BaseRenderer*>{inA, inB})) << "without occlusion the planes decide";
}

TEST_F(OcclusionShadowCasters, LocalLightsAndAFailedQueryUseThePlanes)
{
    Light* spot = MakeLight(Light::kSpot);
    spot->SetRange(100);
    EXPECT_EQ(Casters(*spot).size(), 2u) << "only directional casters go through the kit";
    // A failed query during the camera's cull sends its shadows to the planes as well.
    OcclusionBakeInput input = TwoEmptyRoomsAlongZ();
    input.cells.resize(OcclusionQuery::kMaxCells + 1, MinMaxAABB(Vector3f(50, 50, 50), Vector3f(51, 51, 51)));
    BindOcclusionLevel(LoadBaked(input), {portal});
    Light* away = MakeLight(Light::kDirectional);
    EXPECT_EQ(Casters(*away).size(), 2u);
}
