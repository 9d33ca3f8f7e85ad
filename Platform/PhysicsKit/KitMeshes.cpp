/*
 * Holds the vertex data of collision geometry and, for triangles, a Bullet tree shape that reads
 * those same vectors in place.
 */
#include "Platform/PhysicsKit/KitMeshes.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace PhysicsKit
{
TriangleMesh::TriangleMesh(std::vector<Vector3f> vertices, std::vector<uint32_t> indices)
    : m_Vertices(std::move(vertices)), m_Indices(std::move(indices))
{
    // Bullet keeps these pointers and copies nothing, so neither vector may be resized while the
    // shape lives.
    m_Array = new btTriangleIndexVertexArray(static_cast<int>(m_Indices.size() / 3),
                                             reinterpret_cast<int*>(m_Indices.data()), 3 * sizeof(uint32_t),
                                             static_cast<int>(m_Vertices.size()), &m_Vertices[0].x, sizeof(Vector3f));
    m_Shape = new btBvhTriangleMeshShape(m_Array, true);
}

TriangleMesh::~TriangleMesh()
{
    // The shape refers to the array, so it goes first.
    delete m_Shape;
    delete m_Array;
}

ConvexMesh::ConvexMesh(std::vector<Vector3f> vertices) : m_Vertices(std::move(vertices)) {}

ConvexMesh::~ConvexMesh() = default;

} // namespace PhysicsKit
