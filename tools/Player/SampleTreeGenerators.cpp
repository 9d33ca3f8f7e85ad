#include "tools/Player/SampleTreeGenerators.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "tools/SceneBuilder/SceneBuilder.h"

namespace
{
bool ReadNumbers(const SceneSourceField& make, size_t first, size_t count, std::vector<float>& out)
{
    if (make.values.size() < first + count)
        return false;
    out.clear();
    for (size_t i = first; i < first + count; ++i)
    {
        char* end = nullptr;
        out.push_back(std::strtof(make.values[i].c_str(), &end));
        if (!end || *end)
            return false;
    }
    return true;
}

// One box from y0 to y1, `half` wide on x and z, appended to the lists; its faces wind clockwise seen
// from outside, as the sample's boxes do.
void AppendBox(float half, float y0, float y1, std::vector<Vector3f>& positions, std::vector<Vector3f>& normals,
               std::vector<uint16_t>& indices)
{
    const Vector3f faces[6][3] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    const Vector3f centre(0, (y0 + y1) / 2, 0), size(half, (y1 - y0) / 2, half);
    for (const auto& face : faces)
    {
        const uint16_t base = static_cast<uint16_t>(positions.size());
        for (int corner = 0; corner < 4; ++corner)
        {
            const float su = (corner & 1) ? 1.0f : -1.0f, sv = (corner & 2) ? 1.0f : -1.0f;
            const Vector3f p = face[0] + face[1] * su + face[2] * sv;
            positions.push_back(centre + Vector3f(p.x * size.x, p.y * size.y, p.z * size.z));
            normals.push_back(face[0]);
        }
        for (uint16_t index : {0, 2, 1, 2, 3, 1})
            indices.push_back(static_cast<uint16_t>(base + index));
    }
}

// "treemesh trunkHeight trunkWidth crownHeight crownWidth": a trunk standing on the origin (sub-mesh 0)
// and a crown over its upper third (sub-mesh 1).
bool MakeTreeMesh(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    std::vector<float> w;
    if (object.GetClassID() != Mesh::kClassID)
        return (error = "makes only a Mesh"), false;
    if (!ReadNumbers(make, 0, 4, w) || !(w[0] > 0 && w[1] > 0 && w[2] > 0 && w[3] > 0))
        return (error = "takes the trunk's height and width and the crown's, all above 0"), false;
    std::vector<Vector3f> positions, normals;
    std::vector<uint16_t> trunk, crown;
    AppendBox(w[1] / 2, 0, w[0], positions, normals, trunk);
    const float crownBase = w[0] * 2 / 3;
    AppendBox(w[3] / 2, crownBase, crownBase + w[2], positions, normals, crown);
    Mesh& mesh = static_cast<Mesh&>(object);
    mesh.SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
    mesh.SetNormals(normals.data(), static_cast<uint32_t>(normals.size()));
    mesh.SetSubMeshCount(2, false);
    mesh.SetTriangles(trunk.data(), static_cast<uint32_t>(trunk.size()), 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
    mesh.SetTriangles(crown.data(), static_cast<uint32_t>(crown.size()), 1, kPrimitiveTriangles, Mesh::kIndices16Bit);
    mesh.RecalculateBounds();
    return true;
}

// "trees @prefab z z …": the prefab as the only tree prototype and, for each normalized z given, a row
// of trees across x from 0.1 to 0.9, standing on the heightmap (made before).
bool MakeTrees(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    const char* usage = "takes an @id of a prefab game object and one or more rows' normalized z, 0 to 1";
    if (object.GetClassID() != TerrainData::kClassID)
        return (error = "makes only a TerrainData"), false;
    std::vector<float> rows;
    Object* prefab = make.values.empty() ? nullptr : builder.FindReference(make.values[0]);
    if (!prefab || prefab->GetClassID() != ClassID::kGameObject ||
        !ReadNumbers(make, 1, make.values.size() - 1, rows) || rows.empty())
        return (error = usage), false;
    TerrainData& data = static_cast<TerrainData&>(object);
    TreeDatabase& trees = data.GetTreeDatabase();
    trees.GetPrototypes().assign(1, TreePrototype());
    trees.GetPrototypes()[0].prefab.SetInstanceID(prefab->GetInstanceID());
    trees.GetInstances().clear();
    const Heightmap& heightmap = data.GetHeightmap();
    for (float z : rows)
        for (int i = 0; i <= 8; ++i)
        {
            TreeInstance tree;
            tree.position.x = 0.1f + 0.1f * i;
            tree.position.z = z;
            tree.position.y = heightmap.GetInterpolatedHeight(tree.position.x, z) / heightmap.GetSize().y;
            tree.widthScale = 0.8f + 0.05f * (i % 5);
            tree.heightScale = 0.9f + 0.06f * (i % 4);
            tree.color = ColorRGBA32(255, 255, 255, 255);
            tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
            tree.index = 0;
            trees.GetInstances().push_back(tree);
        }
    return true;
}

// "details @texture resolution perPatch count x0 z0 x1 z1": one grass prototype of the texture (waving
// quads, also listed for the loading thread's atlas) over a detail grid of the resolution, with
// `count` instances in each cell of the rectangle of cells.
bool MakeDetails(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    const char* usage = "takes an @id of a texture, the detail resolution, the cells a patch, a count per cell and a "
                        "rectangle of cells x0 z0 x1 z1";
    if (object.GetClassID() != TerrainData::kClassID)
        return (error = "makes only a TerrainData"), false;
    std::vector<float> w;
    Object* texture = make.values.empty() ? nullptr : builder.FindReference(make.values[0]);
    if (!texture || texture->GetClassID() != ClassID::kTexture2D || make.values.size() != 8 ||
        !ReadNumbers(make, 1, 7, w) || !(w[0] >= 8) || !(w[1] >= 8) || w[2] < 0 || w[2] > 255)
        return (error = usage), false;
    DetailDatabase& details = static_cast<TerrainData&>(object).GetDetailDatabase();
    details.SetDetailResolution(static_cast<int>(w[0]), static_cast<int>(w[1]));
    DetailPrototype grass;
    grass.prototypeTexture.SetInstanceID(texture->GetInstanceID());
    grass.minWidth = 0.6f;
    grass.maxWidth = 1.0f;
    grass.minHeight = 0.5f;
    grass.maxHeight = 1.0f;
    // The geometry is made again when the data loads; here the prototype is only listed.
    details.GetPrototypes().assign(1, grass);
    details.GetPreloadTextureAtlasData().assign(1, PPtr<Texture2D>());
    details.GetPreloadTextureAtlasData()[0].SetInstanceID(texture->GetInstanceID());
    const int x0 = static_cast<int>(w[3]), z0 = static_cast<int>(w[4]), x1 = static_cast<int>(w[5]),
              z1 = static_cast<int>(w[6]);
    if (x1 <= x0 || z1 <= z0)
        return (error = usage), false;
    std::vector<int> counts(static_cast<size_t>(x1 - x0) * (z1 - z0), static_cast<int>(w[2]));
    details.SetLayers(x0, z0, x1 - x0, z1 - z0, 0, counts.data());
    return true;
}
} // namespace

void AddSampleTreeGenerators(SceneBuilder& builder)
{
    builder.AddGenerator("treemesh", &MakeTreeMesh);
    builder.AddGenerator("trees", &MakeTrees);
    builder.AddGenerator("details", &MakeDetails);
}
