/*
 * Bakes a small two-room level in memory and makes it the occlusion data of the renderer scene. A
 * test takes one of the two inputs, LoadBaked turns it into loaded data, and BindOcclusionLevel
 * puts that data and the door portals into a new SceneSettings. The settings stay in the manager
 * context after the call, so the light culling fixtures set that slot back to null in TearDown.
 */
#include "Tests/Runtime/CameraRendering/Occlusion/OcclusionTestLevel.h"

#include "Platform/OcclusionKit/OcclusionData.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionPortal.h"
#include "Runtime/CameraRendering/Occlusion/SceneSettings.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Objects/Managers/ManagerContext.h"

const Vector3f kOcclusionRoomA(0, 0, 5);
const Vector3f kOcclusionRoomB(0, 0, 20);

namespace
{
MinMaxAABB Cube(const Vector3f& center, float half)
{
    return MinMaxAABB(center - Vector3f(half, half, half), center + Vector3f(half, half, half));
}
} // namespace

OcclusionBakeInput TwoRoomsAlongZ()
{
    OcclusionBakeInput input;
    input.cells = {MinMaxAABB(Vector3f(-10, -5, -5), Vector3f(10, 5, 10)),
                   MinMaxAABB(Vector3f(-10, -5, 10), Vector3f(10, 5, 30))};
    // The door's box straddles the face the two cells share at z = 10, reaching 0.1 into each
    // room.
    input.portals = {{MinMaxAABB(Vector3f(-1, -1, 9.9f), Vector3f(1, 2, 10.1f)), 2}};
    input.objects = {{Cube(kOcclusionRoomA, 1), 0}, {Cube(kOcclusionRoomB, 1), 1}};
    return input;
}

OcclusionBakeInput TwoEmptyRoomsAlongZ()
{
    OcclusionBakeInput input = TwoRoomsAlongZ();
    input.objects.clear();
    // The door's id changes from 2 to 0, the index of the sole portal in the list that the light
    // culling tests bind.
    input.portals[0].userId = 0;
    return input;
}

OcclusionData* LoadBaked(const OcclusionBakeInput& input)
{
    const std::vector<uint8_t> bytes = BakeOcclusionData(input);
    return LoadOcclusionData(bytes.data(), bytes.size());
}

SceneSettings* BindOcclusionLevel(OcclusionData* data, const std::vector<OcclusionPortal*>& portals)
{
    SceneSettings* settings =
        static_cast<SceneSettings*>(Object::Produce(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->SetOcclusionData(data);
    for (OcclusionPortal* portal : portals)
        settings->GetPVSPortals().push_back(portal);
    SetManagerPtrInContext(ManagerContext::kSceneSettings, settings);
    // The scene is told only once the settings hold data and portals and sit in the context;
    // rebuilding here leaves no pending rebuild for the test's first cull.
    GetRendererScene().NotifyOcclusionDataChanged();
    GetRendererScene().RebuildIfNeeded();
    return settings;
}
