/*
 * Generates vertex data for a fixed set of shapes and stores it as meshes in the resources file
 * being written. The shape functions fill a Geometry through AddGrid, AddRing, StitchRings and
 * AddCap; StitchRings only writes indices and relies on the rings lying one after another as
 * AddRing appended them. AddBuiltinPrimitiveMeshes runs the builder of a table entry whose name
 * has a built-in row and copies the arrays into a new mesh.
 */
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
// Positions, normals and uvs run in parallel: whatever appends a vertex must append to all three,
// as the mesh gets one count for them. The indices come in threes, one triangle each.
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
                // Stored as given, not derived: it has to point along v × u to agree with the
                // winding below, as -z does for u = x and v = y.
                normals.push_back(normal);
                uvs.push_back(Vector2f(s, t));
            }
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
            {
                // Adding first lets several grids share one Geometry. The cube's second face
                // starts at vertex 4, so a, b, c and d are 4, 5, 6 and 7 and its triangles 4-6-7
                // and 4-7-5.
                const uint32_t a = first + uint32_t(row * (columns + 1) + column);
                const uint32_t b = a + 1, c = a + uint32_t(columns + 1), d = c + 1;
                indices.insert(indices.end(), {a, c, d, a, d, b});
            }
    }
};

// Six faces, each seen from outside with u to the right and v up.
Geometry Cube()
{
    // Faces share no corners, because each needs its own flat normal: 6 × 4 = 24 vertices and 12
    // triangles.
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

const float kPi = 3.14159265358979f;
const int kSegments = 24;

// One ring of kSegments + 1 vertices (the seam doubled for its UVs) around the y axis at height y and
// radius; normals lean by `lean` (sin of the angle above the horizontal).
void AddRing(Geometry& geometry, float y, float radius, float lean, float v)
{
    // Cosine of the same angle, which keeps the normal at unit length: lean 0.6 gives 0.8.
    const float across = std::sqrt(1 - lean * lean);
    // The last vertex repeats the first one's position with u = 1 instead of 0; sharing one vertex
    // would run the texture backwards over the last segment.
    for (int segment = 0; segment <= kSegments; ++segment)
    {
        const float phi = 2 * kPi * float(segment) / float(kSegments);
        const float c = std::cos(phi), s = std::sin(phi);
        geometry.positions.push_back(Vector3f(radius * c, y, radius * s));
        geometry.normals.push_back(Vector3f(across * c, lean, across * s));
        geometry.uvs.push_back(Vector2f(float(segment) / float(kSegments), v));
    }
}

// Quads between consecutive rings from firstRing on, wound clockwise seen from outside.
void StitchRings(Geometry& geometry, uint32_t firstRing, int ringCount)
{
    for (int ring = 0; ring + 1 < ringCount; ++ring)
        for (int segment = 0; segment < kSegments; ++segment)
        {
            // firstRing is a vertex index, not a ring number. A ring takes 25 vertices, so from 0,
            // ring 1 and segment 2 give a = 27, b = 28, c = 52 and d = 53. The winding needs c
            // above a: rings added from the top down would face inwards.
            const uint32_t a = firstRing + uint32_t(ring * (kSegments + 1) + segment);
            const uint32_t b = a + 1, c = a + uint32_t(kSegments + 1), d = c + 1;
            geometry.indices.insert(geometry.indices.end(), {a, c, d, a, d, b});
        }
}

// A flat disc facing up (+y) or down at height y.
void AddCap(Geometry& geometry, float y, float radius, bool up)
{
    // The cap has rim vertices of its own, since those of a tube carry sideways normals.
    const uint32_t centre = uint32_t(geometry.positions.size());
    const Vector3f normal(0, up ? 1.0f : -1.0f, 0);
    geometry.positions.push_back(Vector3f(0, y, 0));
    geometry.normals.push_back(normal);
    geometry.uvs.push_back(Vector2f(0.5f, 0.5f));
    for (int segment = 0; segment <= kSegments; ++segment)
    {
        const float phi = 2 * kPi * float(segment) / float(kSegments);
        const float c = std::cos(phi), s = std::sin(phi);
        geometry.positions.push_back(Vector3f(radius * c, y, radius * s));
        geometry.normals.push_back(normal);
        geometry.uvs.push_back(Vector2f(0.5f + 0.5f * c, 0.5f + 0.5f * s));
    }
    for (int segment = 0; segment < kSegments; ++segment)
    {
        // With the centre at 50, segment 0 has a = 51 and b = 52; an upper cap emits 50-52-51 and
        // a lower one 50-51-52, so both are clockwise from their outer side.
        const uint32_t a = centre + 1 + uint32_t(segment), b = a + 1;
        if (up)
            geometry.indices.insert(geometry.indices.end(), {centre, b, a});
        else
            geometry.indices.insert(geometry.indices.end(), {centre, a, b});
    }
}

// Radius 0.5, 16 rings from the south pole up.
Geometry Sphere()
{
    const int rings = 16;
    Geometry sphere;
    for (int ring = 0; ring <= rings; ++ring)
    {
        // Latitude from -90 to 90 degrees in steps of 11.25. The pole rings shrink to a point but
        // keep their 25 vertices, so one triangle of each quad touching a pole has no area.
        const float theta = kPi * float(ring) / float(rings) - kPi / 2;
        AddRing(sphere, 0.5f * std::sin(theta), 0.5f * std::cos(theta), std::sin(theta), float(ring) / float(rings));
    }
    StitchRings(sphere, 0, rings + 1);
    return sphere;
}

// Radius 0.5 and two units tall: a hemisphere of 8 rings at each end of a one-unit tube.
Geometry Capsule()
{
    const int ringsPerEnd = 8;
    Geometry capsule;
    for (int ring = 0; ring <= 2 * ringsPerEnd + 1; ++ring)
    {
        const bool upper = ring > ringsPerEnd;
        // The equator is emitted twice, as ring 8 at y = -0.5 and ring 9 at y = 0.5, both with
        // step 8 and theta 0; the quads between them form the tube.
        const int step = upper ? ring - 1 : ring;
        const float theta = kPi * float(step) / float(2 * ringsPerEnd) - kPi / 2;
        const float y = 0.5f * std::sin(theta) + (upper ? 0.5f : -0.5f);
        // v follows height rather than ring number, so the long tube quads are not squeezed: y =
        // -0.5 maps to 0.25 and y = 0.5 to 0.75.
        AddRing(capsule, y, 0.5f * std::cos(theta), std::sin(theta), (y + 1) / 2);
    }
    StitchRings(capsule, 0, 2 * ringsPerEnd + 2);
    return capsule;
}

// Radius 0.5 and two units tall, with flat caps.
Geometry Cylinder()
{
    Geometry cylinder;
    AddRing(cylinder, -1, 0.5f, 0, 0);
    AddRing(cylinder, 1, 0.5f, 0, 1);
    StitchRings(cylinder, 0, 2);
    AddCap(cylinder, 1, 0.5f, true);
    AddCap(cylinder, -1, 0.5f, false);
    return cylinder;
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
    {"New-Capsule.fbx", &Capsule},
    {"New-Cylinder.fbx", &Cylinder},
    // The older rows of the same shapes.
    {"Sphere.fbx", &Sphere},
    {"Plane.fbx", &Plane},
    {"Capsule.fbx", &Capsule},
    {"Cylinder.fbx", &Cylinder},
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
        // Older and newer rows stay apart by name: "New-Sphere.fbx" becomes "New-Sphere" and
        // "Sphere.fbx" becomes "Sphere", two meshes with equal geometry.
        mesh->SetName(name.substr(0, name.find('.')).c_str());
        const uint32_t count = uint32_t(geometry.positions.size());
        mesh->SetVertices(geometry.positions.data(), count);
        mesh->SetNormals(geometry.normals.data(), count);
        mesh->SetUv(0, geometry.uvs.data(), count);
        mesh->SetTriangles(geometry.indices.data(), uint32_t(geometry.indices.size()), 0, kTopologyTriangles, 0);
        // Bounds come from the vertices, so this has to follow SetVertices.
        mesh->RecalculateBounds();
        objects.push_back(mesh);
        writer.AddObject(fileID, *mesh);
    }
}
