/*
 * Builds quads and sets submesh 0 through SetTriangles, which checks indices against the vertices,
 * so MakeQuad fills the vertices first.
 */
#include "Tests/Runtime/MeshRendering/MeshDeviceTest.h"

#include <gtest/gtest.h>

Mesh* MeshDeviceTest::MakeQuad(uint32_t mask)
{
    Mesh* mesh = MakeMesh();
    FillTestVertices(*mesh, 4, mask);
    SetIndices(*mesh, {0, 1, 2, 0, 2, 3});
    return mesh;
}

void MeshDeviceTest::SetIndices(Mesh& mesh, const std::vector<uint32_t>& indices, int topology)
{
    EXPECT_TRUE(mesh.SetTriangles(indices.data(), static_cast<uint32_t>(indices.size()), 0, topology, 0));
}
