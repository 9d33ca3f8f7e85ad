/*
 * Supplies the pieces of a tree scene: shaders, a mesh, materials, prefabs, terrain data and tree
 * instances. They are built in that order, since a material looks its shader up by name, a prefab
 * takes a mesh and materials, and terrain data turns prefabs into prototypes. An instance then
 * picks its prototype by position in the prefab list, and the test itself adds it to the tree
 * database.
 */
#include "TreeTestFixture.h"

#include <gtest/gtest.h>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/TerrainSystem/TerrainData.h"

namespace
{
std::string TreeShaderSource(const char* name, const char* extra)
{
    return std::string("Shader \"") + name +
           "\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} _Color (\"Color\", Color) = (1, 0.5, 0.25, 1) "
           "_Cutoff (\"Cutoff\", Float) = 0.25 } SubShader { Pass { SetTexture [_MainTex] { combine texture } } } " +
           extra + " }";
}
} // namespace

void TreeTest::SetUp()
{
    // The base creates the mapper and device first; AddShader has no list to add to without them.
    TerrainShaderTest::SetUp();
    AddTreeShaders();
}

void TreeTest::RegisterExtraClasses()
{
    // The base call has to stay, as it registers the terrain, shading and camera classes.
    TerrainShaderTest::RegisterExtraClasses();
    RegisterRenderersClasses();
}

void TreeTest::AddTreeShaders()
{
    AddShader(TreeShaderSource("Test/TreeBillboard", ""));
    // Added after the billboard shader, so the name it depends on is already listed when this one
    // is parsed.
    AddShader(TreeShaderSource("Test/Tree", "Dependency \"BillboardShader\" = \"Test/TreeBillboard\""));
    AddShader("Shader \"Test/Plain\" { SubShader { Pass { } } }");
    AddShader(TreeShaderSource("Hidden/TerrainEngine/BillboardTree", ""));
}

Mesh& TreeTest::MakeTreeMesh(const AABB& bounds, int subMeshes)
{
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID::kMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->ResetToDefaults();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    const Vector3f lo = bounds.GetMin(), hi = bounds.GetMax();
    // A slanted quad from the low front edge to the high back edge, enough to touch every face of
    // the box. Bounds from (-1, 0, -1) to (1, 4, 1) give (-1, 0, -1), (1, 0, -1), (-1, 4, 1) and
    // (1, 4, 1).
    const Vector3f corners[4] = {lo, Vector3f(hi.x, lo.y, lo.z), Vector3f(lo.x, hi.y, hi.z), hi};
    mesh->SetVertices(corners, 4);
    mesh->SetSubMeshCount(subMeshes, false);
    const uint16_t triangle[6] = {0, 1, 2, 2, 1, 3};
    // Each sub-mesh gets the same two triangles, so the count changes how many there are but not
    // the shape.
    for (int k = 0; k < subMeshes; ++k)
        mesh->SetTriangles(triangle, 6, k, kPrimitiveTriangles, Mesh::kIndices16Bit);
    // Set last, so the requested box stands whatever the calls above did to the bounds.
    mesh->SetBounds(bounds);
    return *mesh;
}

Norvo::Material& TreeTest::MakeTreeMaterial(const char* shaderName)
{
    // The name must already be listed, because the lookup result is dereferenced directly.
    return *Norvo::Material::CreateMaterial(*GetScriptMapperPtr()->FindShader(shaderName), 0);
}

Norvo::GameObject& TreeTest::MakePrefab(const char* name, Mesh* mesh, const std::vector<Norvo::Material*>& materials)
{
    Norvo::GameObject& prefab = MakeObject(name, Vector3f(0, 0, 0), "MeshFilter");
    Norvo::AddComponentUnchecked(prefab, ClassID::kMeshRenderer);
    prefab.QueryComponent<MeshFilter>()->SetSharedMesh(PPtr<Mesh>(mesh));
    Renderer& renderer = *prefab.QueryComponent<Renderer>();
    // The slots must exist before they are filled; material i goes to slot i, which pairs it with
    // sub-mesh i.
    renderer.SetMaterialCount(static_cast<int>(materials.size()));
    for (size_t i = 0; i < materials.size(); ++i)
        renderer.SetMaterial(PPtr<Norvo::Material>(materials[i]), static_cast<int>(i));
    return prefab;
}

TerrainData& TreeTest::MakeTreeData(const std::vector<Norvo::GameObject*>& prefabs, const Vector3f& size)
{
    TerrainData& data = MakeData(33, size);
    std::vector<TreePrototype> prototypes(prefabs.size());
    // Order is kept: prefab i becomes prototype i, the number MakeInstance expects.
    for (size_t i = 0; i < prefabs.size(); ++i)
        prototypes[i].prefab = prefabs[i];
    data.GetTreeDatabase().SetTreePrototypes(prototypes);
    return data;
}

TreeInstance TreeTest::MakeInstance(float x, float z, int prototype, float widthScale, float heightScale)
{
    TreeInstance tree;
    // Positions are fractions of the terrain size: x = 0.5 on a terrain 100 wide is 50 in the
    // world.
    tree.position = Vector3f(x, 0, z);
    tree.widthScale = widthScale;
    tree.heightScale = heightScale;
    // White in both colours is neutral when they are multiplied, so a test sees just the tint it
    // sets.
    tree.color = ColorRGBA32(255, 255, 255, 255);
    tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
    tree.index = prototype;
    return tree;
}
