#pragma once
// Meshes and game objects for the cloth tests.
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Core/Object.h"

struct ClothMeshOptions
{
    int size = 5;          // vertices per side
    float spacing = 0.25f; // metres between neighbours
    bool normals = true;
    bool uvs = true;
    bool colors = false;
    // The last column is stored twice, the copies with other UVs: a seam that welding joins.
    bool seam = false;
    bool readable = true;
};

// A flat grid in the xz plane centred on the origin, triangles wound upwards.
inline Mesh* MakeClothMesh(const ClothMeshOptions& options = ClothMeshOptions())
{
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID::kMesh, 0, kMemBaseObject, kCreateObjectDefault));
    const int n = options.size;
    const float offset = 0.5f * options.spacing * static_cast<float>(n - 1);
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uvs;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
        {
            positions.push_back(Vector3f(x * options.spacing - offset, 0, z * options.spacing - offset));
            uvs.push_back(Vector2f(x / float(n - 1), z / float(n - 1)));
        }
    std::vector<uint16_t> indices;
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x)
        {
            uint16_t a = uint16_t(z * n + x), b = uint16_t(a + 1), c = uint16_t(a + n), d = uint16_t(c + 1);
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    if (options.seam)
    {
        // Copies of the last column, used by the last column of triangles.
        const uint16_t first = uint16_t(positions.size());
        for (int z = 0; z < n; ++z)
        {
            positions.push_back(positions[size_t(z * n + n - 1)]);
            uvs.push_back(Vector2f(0.0f, z / float(n - 1)));
        }
        for (size_t t = 0; t < indices.size(); t += 6)
        {
            // Triangles of the last column of quads: (x = n - 2).
            const size_t quad = t / 6;
            if (int(quad % size_t(n - 1)) != n - 2)
                continue;
            for (size_t k = 0; k < 6; ++k)
                if (indices[t + k] % n == n - 1)
                    indices[t + k] = uint16_t(first + indices[t + k] / n);
        }
    }
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    if (options.normals)
    {
        std::vector<Vector3f> up(positions.size(), Vector3f(0, 1, 0));
        mesh->SetNormals(up.data(), uint32_t(up.size()));
    }
    if (options.uvs)
        mesh->SetUv(0, uvs.data(), uint32_t(uvs.size()));
    if (options.colors)
    {
        std::vector<ColorRGBA32> colors(positions.size(), ColorRGBA32(10, 20, 30, 40));
        mesh->SetColors32(colors.data(), uint32_t(colors.size()));
    }
    mesh->SetTriangles(indices.data(), uint32_t(indices.size()), 0, kTopologyTriangles, Mesh::kIndices16Bit);
    mesh->SetIsReadable(options.readable);
    return mesh;
}
