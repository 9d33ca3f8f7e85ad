/*
 * Turns the words of a "make navmesh" into walkable boxes, gathers the scene's usable off-mesh
 * links and hands both to the baker, then stores the resulting bytes on the NavMesh and the
 * references on the links. MakeNavMesh runs this in one pass: check the class, parse, validate,
 * collect, bake, store. It changes no link and no mesh data before the bake has succeeded, so a
 * refused source leaves them as they were.
 */
#include "tools/Player/SampleNavMeshGenerators.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "tools/NavMeshBake/NavMeshBake.h"
#include "tools/SceneBuilder/SceneBuilder.h"

namespace
{
// The scene's links whose two ends are set, as the bake stores them.
void CollectLinks(const SceneBuilder& builder, std::vector<OffMeshLink*>& owners, std::vector<BakedLink>& links)
{
    for (const auto& entry : builder.GetObjects())
    {
        // The entry's pointer can be null, so it is tested before the class id is read; the id is
        // also what makes the static_cast below valid.
        if (!entry.second || entry.second->GetClassID() != ClassID::kOffMeshLink)
            continue;
        OffMeshLink& link = static_cast<OffMeshLink&>(*entry.second);
        const Transform* start = link.GetStartTransform();
        const Transform* end = link.GetEndTransform();
        if (!start || !end)
            continue;
        BakedLink baked;
        const Vector3f a = start->GetPosition(), b = end->GetPosition();
        const float ends[6] = {a.x, a.y, a.z, b.x, b.y, b.z};
        std::copy(ends, ends + 3, baked.start);
        std::copy(ends + 3, ends + 6, baked.end);
        baked.biDirectional = link.GetBiDirectional();
        baked.area = static_cast<uint8_t>(link.GetNavMeshLayer());
        baked.cost = link.GetCostOverride();
        // Both lists grow together, so owners[i] and links[i] describe the same link; MakeNavMesh
        // relies on this when it gives refs[i] back to owners[i].
        owners.push_back(&link);
        links.push_back(baked);
    }
}

bool MakeNavMesh(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    if (object.GetClassID() != ClassID::kNavMesh)
        return (error = "makes a NavMesh"), false;
    const char* const kShape = "takes boxes of six numbers: min x y z, max x y z, each optionally followed by layer N";
    std::vector<WalkableBox> boxes;
    // The loop has no increment of its own: the body advances i by 6 for the numbers and by 2 more
    // for a layer, so "0 0 0 4 1 4 layer 3" is one box and ends at i = 8.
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
            // end stays null when no word follows "layer", and testing it first keeps values[i +
            // 1] from being read past the list.
            if (!end || end == make.values[i + 1].c_str() || *end || layer < 0 || layer > 31)
                return (error = "a box's layer is a number from 0 to 31"), false;
            box.layer = static_cast<int>(layer);
            i += 2;
        }
        boxes.push_back(box);
    }
    if (boxes.empty())
        return (error = kShape), false;
    // The height may be zero, which gives a flat box, but the width and depth may not. The test is
    // a negation so that a NaN, which strtof accepts as a number, is refused too.
    for (const WalkableBox& box : boxes)
        if (!(box.min[0] < box.max[0] && box.min[1] <= box.max[1] && box.min[2] < box.max[2]))
            return (error = "a box's minimum lies below its maximum"), false;
    std::vector<OffMeshLink*> owners;
    std::vector<BakedLink> links;
    CollectLinks(builder, owners, links);
    std::vector<uint8_t> set;
    std::vector<uint32_t> refs;
    if (!BakeNavMeshFromBoxes(boxes, NavMeshBakeSettings(), set, error, links, &refs))
        return false;
    for (size_t i = 0; i < owners.size(); ++i)
        owners[i]->SetBakedReference(refs[i]);
    static_cast<NavMesh&>(object).SetMeshData(set);
    return true;
}
} // namespace

void AddSampleNavMeshGenerators(SceneBuilder& builder)
{
    builder.AddGenerator("navmesh", &MakeNavMesh);
}
