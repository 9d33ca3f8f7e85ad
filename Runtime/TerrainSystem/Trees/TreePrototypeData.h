#pragma once
// What the tree renderer and the billboard texture draw one tree prototype with, derived from its
// prefab: the mesh, private copies of the prefab renderer's materials (and a second copy of each on the
// shader's "BillboardShader"), and the prototype's size. Owns its material copies; main thread only.
#include <vector>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Objects/Core/PPtr.h"

class Mesh;
class TerrainData;
struct TreePrototype;
namespace Norvo
{
class GameObject;
class Material;
} // namespace Norvo

struct TreePrototypeData
{
    TreePrototypeData() = default;
    ~TreePrototypeData();
    TreePrototypeData(const TreePrototypeData&) = delete;
    TreePrototypeData& operator=(const TreePrototypeData&) = delete;
    TreePrototypeData(TreePrototypeData&& other) noexcept;
    TreePrototypeData& operator=(TreePrototypeData&& other) noexcept;

    // Derives the record from the prototype; each failure is reported and leaves the rest empty.
    void Set(const TreePrototype& prototype, const TerrainData& owner);
    // False when the copy's shader has no "BillboardShader" (the billboard copy keeps its own shader).
    bool SetupMaterial(int slot, Norvo::Material& source);
    void DestroyMaterials();

    PPtr<Norvo::GameObject> prefab;
    PPtr<Mesh> mesh;
    std::vector<float> halfOverCutoff; // 0.5 / "_Cutoff", 1 without one
    std::vector<Norvo::Material*> materials;
    std::vector<ColorRGBAf> materialColors;
    std::vector<Norvo::Material*> billboardMaterials;
    float height = 1;
    float top = 1;
    float width = 1;
    float aspect = 1; // width / height
    AABB bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    float bendFactor = 0;
};
