/*
 * Brings the test class registry up and down around each test and supplies the meshes the tests
 * work on. MakeMesh needs the registry that SetUp starts, and RoundTrip builds on MakeMesh.
 * FillTestVertices uses fixed formulas, so a run always sees the same data.
 */
#include "Tests/Runtime/MeshRendering/MeshTestFixture.h"

#include <cmath>

#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Tests/Support/MeshRendering/MeshTestRegistry.h"

void MeshTest::SetUp()
{
    StartMeshTestRegistry();
}

void MeshTest::TearDown()
{
    StopMeshTestRegistry();
}

// The cast is unchecked and relies on the Mesh class id being registered to Mesh. The mesh is not
// woken here.
Mesh* MeshTest::MakeMesh()
{
    return static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Reads into a fresh mesh, so nothing in the result can be left over from the source.
Mesh* MeshTest::RoundTrip(Mesh& mesh, uint32_t flags)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(mesh, bytes, flags);
    Mesh* copy = MakeMesh();
    ReadObjectFromVector(*copy, bytes, flags);
    return copy;
}

void FillTestVertices(Mesh& mesh, uint32_t count, uint32_t mask)
{
    mesh.ResizeVertices(count, mask);
    VertexData& data = mesh.GetVertexData();
    for (uint32_t v = 0; v < count; ++v)
    {
        // Different frequencies keep the components from moving together.
        float a = 0.37f * v + 0.1f, b = 0.91f * v + 0.3f;
        if (mask & kVertexChannelMaskVertex)
            data.MakeStrideIterator<Vector3f>(kVertexChannelVertex)[v] =
                Vector3f(5 * std::sin(a), 5 * std::cos(b), -5 + 10.0f * v / (count > 1 ? count - 1 : 1));
        // Spherical coordinates, so the length is 1 for any a and b.
        Vector3f unit(std::cos(a) * std::sin(b), std::sin(a) * std::sin(b), std::cos(b));
        if (mask & kVertexChannelMaskNormal)
            data.MakeStrideIterator<Vector3f>(kVertexChannelNormal)[v] = unit;
        if (mask & kVertexChannelMaskTangent)
        {
            float* t = &data.MakeStrideIterator<float>(kVertexChannelTangent)[v];
            // The normal's components in rotated order: still of length 1, but another direction.
            t[0] = unit.y;
            t[1] = unit.z;
            t[2] = unit.x;
            t[3] = v % 2 ? 1.0f : -1.0f;
        }
        if (mask & kVertexChannelMaskColor)
            data.MakeStrideIterator<uint32_t>(kVertexChannelColor)[v] = 0x01020304u * (v + 1);
        for (int c : {kVertexChannelTexCoord0, kVertexChannelTexCoord1})
            if (mask & (1u << c))
            {
                float* uv = &data.MakeStrideIterator<float>(c)[v];
                // c is the channel number, so the two coordinate sets differ.
                uv[0] = 0.5f + 0.5f * std::sin(a * c);
                uv[1] = 0.5f + 0.5f * std::cos(b * c);
            }
    }
}
