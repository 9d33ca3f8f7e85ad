#include "tools/Player/BuiltinPrimitiveMeshes.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "tools/Player/BuiltinResourceRows.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
struct Geometry
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> indices;

    // A grid of (columns + 1) × (rows + 1) vertices from corner along u and v, facing normal.
    void AddGrid(const Vector3f& corner, const Vector3f& u, const Vector3f& v, const Vector3f& normal, int columns,
                 int rows)
    {
        const uint32_t first = uint32_t(positions.size());
        for (int row = 0; row <= rows; ++row)
            for (int column = 0; column <= columns; ++column)
            {
                const float s = float(column) / float(columns), t = float(row) / float(rows);
                positions.push_back(corner + u * s + v * t);
                normals.push_back(normal);
                uvs.push_back(Vector2f(s, t));
            }
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
            {
                const uint32_t a = first + uint32_t(row * (columns + 1) + column);
                const uint32_t b = a + 1, c = a + uint32_t(columns + 1), d = c + 1;
                indices.insert(indices.end(), {a, c, d, a, d, b});
            }
    }
};

// Six faces, each seen from outside with u to the right and v up.
Geometry Cube()
{
    Geometry cube;
    const Vector3f x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    cube.AddGrid(Vector3f(-0.5f, -0.5f, -0.5f), x, y, -z, 1, 1);
    cube.AddGrid(Vector3f(0.5f, -0.5f, 0.5f), -x, y, z, 1, 1);
    cube.AddGrid(Vector3f(0.5f, -0.5f, -0.5f), z, y, x, 1, 1);
    cube.AddGrid(Vector3f(-0.5f, -0.5f, 0.5f), -z, y, -x, 1, 1);
    cube.AddGrid(Vector3f(-0.5f, 0.5f, -0.5f), x, z, y, 1, 1);
    cube.AddGrid(Vector3f(-0.5f, -0.5f, 0.5f), x, -z, -y, 1, 1);
    return cube;
}

Geometry Quad()
{
    Geometry quad;
    quad.AddGrid(Vector3f(-0.5f, -0.5f, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, -1), 1, 1);
    return quad;
}

Geometry Plane()
{
    Geometry plane;
    plane.AddGrid(Vector3f(-5, 0, -5), Vector3f(10, 0, 0), Vector3f(0, 0, 10), Vector3f(0, 1, 0), 10, 10);
    return plane;
}

// Radius 0.5, 24 segments around and 16 rings from the south pole up.
Geometry Sphere()
{
    const int segments = 24, rings = 16;
    const float pi = 3.14159265358979f;
    Geometry sphere;
    for (int ring = 0; ring <= rings; ++ring)
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float theta = pi * float(ring) / float(rings) - pi / 2;
            const float phi = 2 * pi * float(segment) / float(segments);
            const Vector3f normal(std::cos(theta) * std::cos(phi), std::sin(theta), std::cos(theta) * std::sin(phi));
            sphere.positions.push_back(normal * 0.5f);
            sphere.normals.push_back(normal);
            sphere.uvs.push_back(Vector2f(float(segment) / float(segments), float(ring) / float(rings)));
        }
    for (int ring = 0; ring < rings; ++ring)
        for (int segment = 0; segment < segments; ++segment)
        {
            const uint32_t a = uint32_t(ring * (segments + 1) + segment);
            const uint32_t b = a + 1, c = a + uint32_t(segments + 1), d = c + 1;
            sphere.indices.insert(sphere.indices.end(), {a, c, d, a, d, b});
        }
    return sphere;
}

struct Primitive
{
    const char* row;
    Geometry (*build)();
};

const Primitive kPrimitives[] = {
    {"Cube.fbx", &Cube},
    {"Quad.fbx", &Quad},
    {"New-Plane.fbx", &Plane},
    {"New-Sphere.fbx", &Sphere},
};
} // namespace

void AddBuiltinPrimitiveMeshes(SerializedFileWriter& writer, std::vector<Object*>& objects)
{
    for (const Primitive& primitive : kPrimitives)
    {
        const int fileID = BuiltinRowFileID(::Mesh::kClassID, primitive.row);
        if (!fileID)
            continue;
        const Geometry geometry = primitive.build();
        ::Mesh* mesh = static_cast<::Mesh*>(Object::Produce(::Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        const std::string name(primitive.row);
        mesh->SetName(name.substr(0, name.find('.')).c_str());
        const uint32_t count = uint32_t(geometry.positions.size());
        mesh->SetVertices(geometry.positions.data(), count);
        mesh->SetNormals(geometry.normals.data(), count);
        mesh->SetUv(0, geometry.uvs.data(), count);
        mesh->SetTriangles(geometry.indices.data(), uint32_t(geometry.indices.size()), 0, kTopologyTriangles, 0);
        mesh->RecalculateBounds();
        objects.push_back(mesh);
        writer.AddObject(fileID, *mesh);
    }
}
