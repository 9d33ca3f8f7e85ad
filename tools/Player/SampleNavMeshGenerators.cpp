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
    const char* const kShape = "takes boxes of six numbers: min x y z, max x y z, each optionally followed by layer N";
    std::vector<WalkableBox> boxes;
    for (size_t i = 0; i < make.values.size();)
    {
        if (make.values.size() - i < 6)
            return (error = kShape), false;
        WalkableBox box;
        for (size_t k = 0; k < 6; ++k, ++i)
        {
            char* end = nullptr;
            const float value = std::strtof(make.values[i].c_str(), &end);
            if (make.quoted[i] || end == make.values[i].c_str() || *end)
                return (error = "'" + make.values[i] + "' is not a number"), false;
            // Through a pointer: g++ 12 with the bounds sanitizer stores into the wrong array when a
            // conditional that picks one of two arrays is subscripted directly.
            float* corner = k < 3 ? box.min : box.max;
            corner[k % 3] = value;
        }
        if (i < make.values.size() && !make.quoted[i] && make.values[i] == "layer")
        {
            char* end = nullptr;
            const long layer = i + 1 < make.values.size() ? std::strtol(make.values[i + 1].c_str(), &end, 10) : -1;
            if (!end || end == make.values[i + 1].c_str() || *end || layer < 0 || layer > 31)
                return (error = "a box's layer is a number from 0 to 31"), false;
            box.layer = static_cast<int>(layer);
            i += 2;
        }
        boxes.push_back(box);
    }
    if (boxes.empty())
        return (error = kShape), false;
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
