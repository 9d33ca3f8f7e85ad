/*
 * Turns a render mesh into a cooked physics mesh. ExtractCollisionData gathers positions and a
 * 16-bit triangle list from the submeshes and welds them, CookMeshIntoStream has the kit write
 * them to a stream as a convex or triangle mesh, and CreateMeshFromStream builds the kit object
 * from those bytes. CookAndCreateMesh runs the whole chain over a temporary stream, while
 * CookMeshToNewStream stops at the bytes and leaves the stream to its caller. Cooking, creation
 * and release must agree on the kind, since the meshes travel as untyped pointers.
 */
#include "Runtime/Physics3D/MeshCooking.h"

#include "Platform/PhysicsKit/KitCooking.h"
#include "Platform/PhysicsKit/KitMeshes.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Geometry/TriangleStrips.h"
#include "Runtime/Physics3D/MemoryStream.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Utility/WeldVertices.h"

bool ExtractCollisionData(const Mesh& mesh, std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices)
{
    std::vector<uint16_t> remap;
    return ExtractCollisionData(mesh, vertices, indices, remap);
}

// On success `vertices` and `indices` hold the welded mesh and `remap` leads from the mesh's own
// vertex numbers to the welded ones. After a false result the outputs may be partly filled.
bool ExtractCollisionData(const Mesh& mesh, std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices,
                          std::vector<uint16_t>& remap, std::vector<uint16_t>* meshIndices)
{
    const uint32_t vertexCount = mesh.GetVertexCount();
    if (vertexCount == 0)
        return false;
    const VertexData& data = mesh.GetVertexData();
    if (!mesh.IsReadable() || !data.GetChannelPointer(kVertexChannelVertex))
    {
        NORVO_ERROR_OBJECT("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible",
                           mesh.GetInstanceID());
        return false;
    }
    StrideIterator<Vector3f> positions = data.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    vertices.resize(vertexCount);
    for (uint32_t i = 0; i < vertexCount; ++i, ++positions)
        vertices[i] = *positions;

    indices.clear();
    for (int s = 0; s < mesh.GetSubMeshCount(); ++s)
    {
        const SubMesh& submesh = mesh.GetSubMesh(s);
        const uint16_t* source = mesh.GetSubMeshIndexData(s);
        // Indices are 16-bit, so half of firstByte is the first index. The min keeps the unsigned
        // subtraction from wrapping: with 100 indices in total and a firstByte of 240, the start
        // of 120 is clamped to 100 and 0 remain.
        const uint32_t available =
            mesh.GetTotalIndexCount() - std::min(mesh.GetTotalIndexCount(), submesh.firstByte / 2);
        const uint32_t count = std::min(submesh.indexCount, available);
        if (submesh.topology == kTopologyTriangles)
        {
            // Drops an incomplete last triangle: a count of 8 copies 6 indices.
            if (source)
                indices.insert(indices.end(), source, source + count - count % 3);
        }
        else if (submesh.topology == kTopologyTriangleStrip)
        {
            if (!source)
                continue;
            // Counted first because the writer fills the resized tail in place, behind the
            // triangles of earlier submeshes.
            const int triangles = CountStripTriangles16(source, static_cast<int>(count));
            const size_t start = indices.size();
            indices.resize(start + static_cast<size_t>(triangles) * 3);
            WriteStripTriangles16(source, static_cast<int>(count), indices.data() + start);
        }
        else
        {
            NORVO_ERROR_OBJECT("Failed to extract collision data: non-triangle mesh.", mesh.GetInstanceID());
            return false;
        }
    }
    // Runs before welding and cooking, which follow these indices into the vertex array.
    for (uint16_t index : indices)
        if (index >= vertexCount)
        {
            NORVO_ERROR_OBJECT("Failed to extract collision data: an index lies past the vertices.",
                               mesh.GetInstanceID());
            return false;
        }
    // Copied before the weld, so these indices still refer to the mesh's own vertices.
    if (meshIndices)
        *meshIndices = indices;
    // When nothing was welded, each vertex maps to itself, so callers can use `remap` either way.
    if (!WeldVertices(vertices, indices, remap))
    {
        remap.resize(vertexCount);
        for (uint32_t i = 0; i < vertexCount; ++i)
            remap[i] = static_cast<uint16_t>(i);
    }
    return true;
}

bool CookMeshIntoStream(const Mesh& mesh, int kind, const Matrix4x4f& matrix, uint32_t transformFlags,
                        PhysicsKit::Stream& stream)
{
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices;
    if (!ExtractCollisionData(mesh, vertices, indices))
        return false;
    // With flags of 0 the matrix is ignored and the positions stay as extracted.
    if (transformFlags != 0)
        for (Vector3f& v : vertices)
            v = matrix.MultiplyPoint3(v);
    // The kit needs more than one triangle to build a mesh; the same one twice stands in for one.
    if (indices.size() == 3)
        indices.insert(indices.end(), indices.begin(), indices.end());

    // The convex path passes points alone and lets the kit compute the hull; the triangle list is
    // not used. Both descriptions point into the local vectors, which must outlive the cook call.
    if (kind == kCookConvexMesh)
    {
        PhysicsKit::ConvexMeshDescription description;
        description.numVertices = static_cast<uint32_t>(vertices.size());
        description.pointStrideBytes = 12;
        description.points = vertices.data();
        description.flags = PhysicsKit::kConvexComputeHull;
        return PhysicsKit::CookConvexMesh(description, stream);
    }
    PhysicsKit::TriangleMeshDescription description;
    description.numVertices = static_cast<uint32_t>(vertices.size());
    description.numTriangles = static_cast<uint32_t>(indices.size() / 3);
    // A point is three packed floats, 12 bytes, and a triangle three 16-bit indices, 6 bytes.
    description.pointStrideBytes = 12;
    description.triangleStrideBytes = 6;
    description.points = vertices.data();
    description.triangles = indices.data();
    description.flags = PhysicsKit::kMesh16BitIndices;
    // The index order stays as it is; the kit is told to flip instead.
    if (transformFlags & kCookFlipWinding)
        description.flags |= PhysicsKit::kMeshFlipNormals;
    description.materialIndices = nullptr;
    description.heightFieldVerticalAxis = 255;
    description.convexEdgeThreshold = 0.001f;
    return PhysicsKit::CookTriangleMesh(description, stream);
}

void* CreateMeshFromStream(int kind, PhysicsKit::Stream& stream)
{
    PhysicsKit::Sdk* sdk = GetPhysicsSDK();
    if (!sdk)
        return nullptr;
    if (kind == kCookConvexMesh)
        return sdk->CreateConvexMesh(stream);
    return sdk->CreateTriangleMesh(stream);
}

void ReleaseTriangleMesh(void* mesh)
{
    // Does nothing once the SDK is gone or when the mesh is null.
    if (PhysicsKit::Sdk* sdk = GetPhysicsSDK())
        if (mesh)
            sdk->ReleaseTriangleMesh(*static_cast<PhysicsKit::TriangleMesh*>(mesh));
}

void ReleaseConvexMesh(void* mesh)
{
    if (PhysicsKit::Sdk* sdk = GetPhysicsSDK())
        if (mesh)
            sdk->ReleaseConvexMesh(*static_cast<PhysicsKit::ConvexMesh*>(mesh));
}

void* CookAndCreateMesh(const Mesh& mesh, int kind, const Matrix4x4f& matrix, uint32_t transformFlags)
{
    MemoryStream stream(nullptr, 0);
    if (!CookMeshIntoStream(mesh, kind, matrix, transformFlags, stream))
        return nullptr;
    // Cooking moved only the write position, so reading starts at the first cooked byte.
    return CreateMeshFromStream(kind, stream);
}

MemoryStream* CookMeshToNewStream(const Mesh& mesh, int kind)
{
    MemoryStream* stream = NORVO_NEW(MemoryStream, kMemPhysics, nullptr, 0);
    // Transform flags of 0 leave the matrix unused, so the bytes hold the mesh's untransformed
    // positions.
    if (CookMeshIntoStream(mesh, kind, Matrix4x4f(), 0, *stream))
        return stream;
    // A failed cook may have stored some bytes already; the caller gets null rather than a partial
    // stream.
    NORVO_DELETE(stream, kMemPhysics);
    return nullptr;
}

// Pairs with CookMeshToNewStream: the stream has to be deleted under the label it was allocated
// with.
void ReleaseStream(MemoryStream* stream)
{
    if (stream)
        NORVO_DELETE(stream, kMemPhysics);
}
