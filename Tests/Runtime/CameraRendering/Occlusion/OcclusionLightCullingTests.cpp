// Local lights of a camera culled with occlusion data: a light whose range lies wholly behind a
// closed door is not active.
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionPortal.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Tests/Runtime/CameraRendering/Lighting/LightingTestFixture.h"
#include "Tests/Runtime/CameraRendering/Occlusion/OcclusionTestLevel.h"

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
