/*
 * Generates the light volume meshes from small tables. A name selects the base shape; the two
 * round ones are scaled to contain the unit sphere, the finer one after two subdivisions. Every
 * shape then has its triangles wound outward before it is handed to the mesh. Because winding is
 * settled last, the index tables and the subdivision need not care about it.
 */
#include "Runtime/CameraRendering/PrePass/LightVolumeMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/MeshRendering/Mesh.h"

namespace
{
struct Shape
{
    std::vector<Vector3f> positions;
    std::vector<uint32_t> indices;
};

// Puts each triangle's corners in the engine's clockwise order seen from outside (the side away
// from `inside`).
void WindOutward(Shape& shape, const Vector3f& inside)
{
    for (size_t t = 0; t + 2 < shape.indices.size(); t += 3)
    {
        const Vector3f& a = shape.positions[shape.indices[t]];
        const Vector3f& b = shape.positions[shape.indices[t + 1]];
        const Vector3f& c = shape.positions[shape.indices[t + 2]];
        // The cross product must point away from `inside`; where it does not, swapping two corners
        // flips it. For the pyramid's triangle 0, 1, 2 it is (0, 2, 2) and the dot product is
        // -1.5, so the triangle becomes 0, 2, 1. This holds for convex shapes with `inside`
        // strictly within.
        if (Dot(Cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0)
            std::swap(shape.indices[t + 1], shape.indices[t + 2]);
    }
}

Shape Icosahedron()
{
    const float g = (1.0f + std::sqrt(5.0f)) / 2.0f;
    Shape shape;
    shape.positions = {{-1, g, 0},  {1, g, 0},  {-1, -g, 0}, {1, -g, 0}, {0, -1, g},  {0, 1, g},
                       {0, -1, -g}, {0, 1, -g}, {g, 0, -1},  {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1}};
    for (Vector3f& p : shape.positions)
        p = Normalize(p);
    shape.indices = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                     4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                     6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    return shape;
}

// Each triangle split in four, the new corners pushed out onto the unit sphere.
Shape Subdivide(const Shape& source)
{
    Shape shape;
    shape.positions = source.positions;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
    const auto middle = [&](uint32_t a, uint32_t b)
    {
        // Ordering the pair lets both triangles on an edge find the same new corner, so the
        // surface stays closed without duplicates. The icosahedron's 12 corners and 20 triangles
        // become 42 and 80, then 162 and 320.
        const std::pair<uint32_t, uint32_t> key(std::min(a, b), std::max(a, b));
        const auto found = middles.find(key);
        if (found != middles.end())
            return found->second;
        shape.positions.push_back(Normalize(shape.positions[a] + shape.positions[b]));
        const uint32_t index = uint32_t(shape.positions.size() - 1);
        middles.emplace(key, index);
        return index;
    };
    for (size_t t = 0; t + 2 < source.indices.size(); t += 3)
    {
        const uint32_t a = source.indices[t], b = source.indices[t + 1], c = source.indices[t + 2];
        const uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        shape.indices.insert(shape.indices.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    return shape;
}

// Scales a shape whose corners lie on the unit sphere until its faces clear it.
void EncloseUnitSphere(Shape& shape)
{
    float nearest = 1.0f;
    for (size_t t = 0; t + 2 < shape.indices.size(); t += 3)
    {
        const Vector3f& a = shape.positions[shape.indices[t]];
        const Vector3f n =
            Normalize(Cross(shape.positions[shape.indices[t + 1]] - a, shape.positions[shape.indices[t + 2]] - a));
        // The distance from the origin to the face's plane; fabs makes it independent of the
        // winding, which is not settled yet. The icosahedron's faces come within about 0.795, so
        // its corners move out to about 1.258.
        nearest = std::min(nearest, std::fabs(Dot(n, a)));
    }
    for (Vector3f& p : shape.positions)
        p = p / nearest;
}

Shape Pyramid()
{
    Shape shape;
    shape.positions = {{0, 0, 0}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    shape.indices = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 2, 3, 1, 3, 4};
    return shape;
}

} // namespace

// BuildLightVolumeMesh compares against its own copies of these strings, so a name changed here
// must change there too.
const char* const kLightVolumeMeshNames[kLightVolumeMeshCount] = {"icosahedron.fbx", "icosphere.fbx", "pyramid.fbx"};

// An unknown name returns false before the mesh is touched.
bool BuildLightVolumeMesh(const char* name, ::Mesh& mesh)
{
    Shape shape;
    Vector3f inside(0, 0, 0);
    const bool sphere = std::strcmp(name, "icosphere.fbx") == 0;
    if (sphere || std::strcmp(name, "icosahedron.fbx") == 0)
    {
        shape = sphere ? Subdivide(Subdivide(Icosahedron())) : Icosahedron();
        EncloseUnitSphere(shape);
    }
    else if (std::strcmp(name, "pyramid.fbx") == 0)
    {
        shape = Pyramid();
        // The origin would not do as the inner point: the apex lies there, so the planes of the
        // four sides pass through it and the winding test would give 0 for them.
        inside = Vector3f(0, 0, 0.75f);
    }
    else
        return false;
    WindOutward(shape, inside);
    mesh.SetVertices(shape.positions.data(), uint32_t(shape.positions.size()));
    mesh.SetTriangles(shape.indices.data(), uint32_t(shape.indices.size()), 0, kTopologyTriangles, 0);
    mesh.RecalculateBounds();
    return true;
}
