#include "tools/Player/SampleNavMeshGenerators.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Navigation/NavMesh.h"
#include "tools/NavMeshBake/NavMeshBake.h"
#include "tools/SceneBuilder/SceneBuilder.h"

namespace
{
bool MakeNavMesh(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (object.GetClassID() != ClassID::kNavMesh)
        return (error = "makes a NavMesh"), false;
    if (make.values.empty() || make.values.size() % 6 != 0)
        return (error = "takes boxes of six numbers: min x y z, max x y z"), false;
    std::vector<WalkableBox> boxes(make.values.size() / 6);
    for (size_t i = 0; i < make.values.size(); ++i)
    {
        char* end = nullptr;
        const float value = std::strtof(make.values[i].c_str(), &end);
        if (make.quoted[i] || end == make.values[i].c_str() || *end)
            return (error = "'" + make.values[i] + "' is not a number"), false;
        WalkableBox& box = boxes[i / 6];
        // Through a pointer: g++ 12 with the bounds sanitizer stores into the wrong array when a conditional
        // that picks one of two arrays is subscripted directly.
        float* corner = i % 6 < 3 ? box.min : box.max;
        corner[i % 3] = value;
    }
    for (const WalkableBox& box : boxes)
        if (!(box.min[0] < box.max[0] && box.min[1] <= box.max[1] && box.min[2] < box.max[2]))
            return (error = "a box's minimum lies below its maximum"), false;
    std::vector<uint8_t> set;
    if (!BakeNavMeshFromBoxes(boxes, NavMeshBakeSettings(), set, error))
        return false;
    static_cast<NavMesh&>(object).SetMeshData(set);
    return true;
}
} // namespace

void AddSampleNavMeshGenerators(SceneBuilder& builder)
{
    builder.AddGenerator("navmesh", &MakeNavMesh);
}
