/*
 * Checks the caller's vertex and index arrays, copies them into a CookedMesh and hands that to
 * WriteCookedMesh. InitCooking sets the flag and the error stream that the cook functions share;
 * before it, and again after CloseCooking, they return false without a message. Points come in
 * through ReadPoints; then the indices are checked and widened or, for a convex mesh, the points
 * may be reduced to their hull. Writing comes last, so input that fails a check leaves the stream
 * untouched.
 */
#include "Platform/PhysicsKit/KitCooking.h"

#include <cmath>
#include <cstring>

#include <LinearMath/btConvexHullComputer.h>

#include "Platform/PhysicsKit/CookedMeshFormat.h"
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitClothDescriptions.h"

namespace PhysicsKit
{
namespace
{
OutputStream* s_CookingOutput = nullptr;
bool s_CookingInitialized = false;

// The constant false lets a check report and leave in one return statement. With no output stream
// the message is dropped and the cook still fails.
bool CookingFailed(const char* message)
{
    if (s_CookingOutput)
        s_CookingOutput->ReportError(kErrorInvalidParameter, message, __FILE__, __LINE__);
    return false;
}

bool ReadPoints(const void* points, uint32_t count, uint32_t stride, std::vector<Vector3f>& out)
{
    // A vertex takes 12 bytes and a wider stride skips what lies between: stride 32 reads bytes 0
    // to 11, then 32 to 43.
    if (!points || stride < 12)
        return false;
    out.resize(count);
    const unsigned char* bytes = static_cast<const unsigned char*>(points);
    for (uint32_t i = 0; i < count; ++i)
    {
        // Copying bytes allows unaligned source data, and widening the index first keeps a large
        // offset from wrapping at 32 bits where size_t is wider.
        std::memcpy(&out[i].x, bytes + static_cast<size_t>(i) * stride, 12);
        // One NaN or infinity refuses the whole array; the output is then partly filled and must
        // be discarded, as the callers do.
        if (!std::isfinite(out[i].x) || !std::isfinite(out[i].y) || !std::isfinite(out[i].z))
            return false;
    }
    return true;
}
} // namespace

bool InitCooking(UserAllocator*, OutputStream* output)
{
    // The stream is borrowed: it must stay alive until CloseCooking or until another InitCooking
    // replaces it. The allocator is ignored.
    s_CookingOutput = output;
    s_CookingInitialized = true;
    return true;
}

void CloseCooking()
{
    s_CookingOutput = nullptr;
    s_CookingInitialized = false;
}

bool IsCookingInitialized()
{
    return s_CookingInitialized;
}

bool CookTriangleMesh(const TriangleMeshDescription& description, Stream& stream)
{
    if (!s_CookingInitialized)
        return false;
    // The index limit is divided by 3 rather than the triangle count multiplied, so a huge count
    // cannot wrap past the test.
    if (description.numVertices == 0 || description.numTriangles == 0 || !description.triangles ||
        description.numVertices > kCookedMaxVertices || description.numTriangles > kCookedMaxIndices / 3)
        return CookingFailed("CookTriangleMesh: the mesh needs vertices and triangles");
    CookedMesh mesh;
    mesh.kind = kCookedTriangleMesh;
    mesh.flags = description.flags & kMeshFlipNormals;
    if (!ReadPoints(description.points, description.numVertices, description.pointStrideBytes, mesh.vertices))
        return CookingFailed("CookTriangleMesh: invalid vertices");
    const bool shortIndices = (description.flags & kMesh16BitIndices) != 0;
    const uint32_t indexBytes = shortIndices ? 2 : 4;
    // A triangle needs 6 bytes with 16-bit indices and 12 with 32-bit ones. The default stride of
    // 12 passes for both, so tightly packed 16-bit triangles need it set to 6, or every other
    // triangle is skipped.
    if (description.triangleStrideBytes < 3 * indexBytes)
        return CookingFailed("CookTriangleMesh: the triangle stride is smaller than a triangle");
    const unsigned char* bytes = static_cast<const unsigned char*>(description.triangles);
    mesh.indices.reserve(static_cast<size_t>(description.numTriangles) * 3);
    for (uint32_t t = 0; t < description.numTriangles; ++t)
    {
        uint32_t triangle[3];
        for (int corner = 0; corner < 3; ++corner)
        {
            // With 16-bit indices and stride 6, corner 1 of triangle 2 lies at byte 2 * 6 + 1 * 2
            // = 14.
            const unsigned char* at =
                bytes + static_cast<size_t>(t) * description.triangleStrideBytes + corner * indexBytes;
            if (shortIndices)
            {
                uint16_t index;
                std::memcpy(&index, at, 2);
                triangle[corner] = index;
            }
            else
                std::memcpy(&triangle[corner], at, 4);
            if (triangle[corner] >= description.numVertices)
                return CookingFailed("CookTriangleMesh: an index lies past the vertices");
        }
        // Exchanging two corners reverses the winding: 4, 5, 6 is stored as 4, 6, 5.
        if (description.flags & kMeshFlipNormals)
            std::swap(triangle[1], triangle[2]);
        mesh.indices.insert(mesh.indices.end(), triangle, triangle + 3);
    }
    WriteCookedMesh(mesh, stream);
    return true;
}

bool CookConvexMesh(const ConvexMeshDescription& description, Stream& stream)
{
    if (!s_CookingInitialized)
        return false;
    if (description.numVertices < 3 || description.numVertices > kCookedMaxVertices)
        return CookingFailed("CookConvexMesh: a convex mesh needs at least 3 vertices");
    CookedMesh mesh;
    mesh.kind = kCookedConvexMesh;
    if (!ReadPoints(description.points, description.numVertices, description.pointStrideBytes, mesh.vertices))
        return CookingFailed("CookConvexMesh: invalid vertices");
    // Without this flag the points are stored as given, interior ones included.
    if (description.flags & kConvexComputeHull)
    {
        btConvexHullComputer hull;
        // Bullet reads three consecutive floats from each Vector3f. Fewer than 3 hull vertices, as
        // coinciding points give, fails the cook.
        if (hull.compute(&mesh.vertices[0].x, sizeof(Vector3f), static_cast<int>(mesh.vertices.size()), 0, 0) < 0 ||
            hull.vertices.size() < 3)
            return CookingFailed("CookConvexMesh: the points span no hull");
        // The hull replaces the source points, so positions in the caller's array no longer
        // identify cooked vertices.
        mesh.vertices.resize(static_cast<size_t>(hull.vertices.size()));
        for (int i = 0; i < hull.vertices.size(); ++i)
            mesh.vertices[static_cast<size_t>(i)] =
                Vector3f(hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z());
    }
    WriteCookedMesh(mesh, stream);
    return true;
}

bool CookClothMesh(const ClothMeshDescription& description, Stream& stream)
{
    if (!s_CookingInitialized)
        return false;
    if (description.numVertices == 0 || description.numTriangles == 0 || !description.triangles ||
        description.numVertices > kCookedMaxVertices || description.numTriangles > kCookedMaxIndices / 3)
        return CookingFailed("CookClothMesh: the mesh needs vertices and triangles");
    CookedMesh mesh;
    mesh.kind = kCookedClothMesh;
    // The index width is not carried over, because the indices are widened to 32 bits below.
    mesh.flags = description.flags & kClothMeshTearable;
    if (!ReadPoints(description.points, description.numVertices, description.pointStrideBytes, mesh.vertices))
        return CookingFailed("CookClothMesh: invalid vertices");
    const bool shortIndices = (description.flags & kClothMesh16BitIndices) != 0;
    const uint32_t indexBytes = shortIndices ? 2 : 4;
    if (description.triangleStrideBytes < 3 * indexBytes)
        return CookingFailed("CookClothMesh: the triangle stride is smaller than a triangle");
    const unsigned char* bytes = static_cast<const unsigned char*>(description.triangles);
    mesh.indices.reserve(static_cast<size_t>(description.numTriangles) * 3);
    for (uint32_t t = 0; t < description.numTriangles; ++t)
        for (uint32_t corner = 0; corner < 3; ++corner)
        {
            const unsigned char* at =
                bytes + static_cast<size_t>(t) * description.triangleStrideBytes + corner * indexBytes;
            uint32_t index = 0;
            if (shortIndices)
            {
                uint16_t shortIndex;
                std::memcpy(&shortIndex, at, 2);
                index = shortIndex;
            }
            else
                std::memcpy(&index, at, 4);
            // With 8 vertices, index 7 passes and 8 fails the whole cook.
            if (index >= description.numVertices)
                return CookingFailed("CookClothMesh: an index lies past the vertices");
            mesh.indices.push_back(index);
        }
    WriteCookedMesh(mesh, stream);
    return true;
}
} // namespace PhysicsKit
