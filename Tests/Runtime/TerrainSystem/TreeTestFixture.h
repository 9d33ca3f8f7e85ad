#pragma once
// The terrain shader fixture with tree prefabs: a mesh filter with a box mesh, a mesh renderer with
// materials on a small tree shader whose "BillboardShader" dependency is listed.
#include <vector>

#include "Runtime/Foundation/Math/AABB.h"
#include "TerrainShaderFixture.h"

class Mesh;
namespace Norvo
{
class Material;
}

class TreeTest : public TerrainShaderTest
{
  protected:
    void SetUp() override;
    // The renderer classes too: mesh filters, mesh renderers and wind zones.
    void RegisterExtraClasses() override;
    // Shaders "Test/Tree" (with the dependency), "Test/TreeBillboard" and "Test/Plain" (without), and
    // the terrain's "Hidden/TerrainEngine/BillboardTree".
    void AddTreeShaders();
    // A mesh of `subMeshes` sub-meshes whose local bounds are `bounds`.
    static Mesh& MakeTreeMesh(const AABB& bounds, int subMeshes = 1);
    static Norvo::Material& MakeTreeMaterial(const char* shaderName);
    // A prefab of the mesh and materials (a null material leaves its slot empty).
    static Norvo::GameObject& MakePrefab(const char* name, Mesh* mesh, const std::vector<Norvo::Material*>& materials);
    // Terrain data of 33 samples over `size` with one prototype per prefab.
    static TerrainData& MakeTreeData(const std::vector<Norvo::GameObject*>& prefabs,
                                     const Vector3f& size = Vector3f(100, 50, 100));
    static TreeInstance MakeInstance(float x, float z, int prototype, float widthScale = 1, float heightScale = 1);
};
