#pragma once
// A baked two-room level for occlusion tests: room A (z -5..10) around a camera at the origin looking
// down +z, room B (z 10..30) behind a door at z = 10. Objects 0 (a crate in A) and 1 (a crate in B);
// the door is gate user id 2.
#include <vector>

#include "Platform/OcclusionKit/OcclusionBaker.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class OcclusionPortal;
class SceneSettings;
struct OcclusionData;

extern const Vector3f kOcclusionRoomA;
extern const Vector3f kOcclusionRoomB;

OcclusionBakeInput TwoRoomsAlongZ();
// Only the rooms and the door (gate user id 0), for levels whose renderers are all dynamic.
OcclusionBakeInput TwoEmptyRoomsAlongZ();
OcclusionData* LoadBaked(const OcclusionBakeInput& input);
// A scene's SceneSettings over the data and portals, bound to the renderer scene as before a camera.
SceneSettings* BindOcclusionLevel(OcclusionData* data, const std::vector<OcclusionPortal*>& portals);
