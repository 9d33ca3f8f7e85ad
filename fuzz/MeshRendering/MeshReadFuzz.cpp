// Feeds arbitrary bytes to the streamed read of a mesh (raw or compressed), then the operations a
// script can reach: bounds and normals recalculated, triangles and indices read back per submesh,
// vertices set again, a write and a clear. Whatever the data, nothing may read or write outside the
// mesh's own buffers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"

namespace
{
Mesh* MakeMesh()
{
    return static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// A quad strip of n vertices with every channel and two submeshes, at the given compression level.
std::vector<uint8_t> SeedMesh(uint32_t n, int compression)
{
    Mesh* mesh = MakeMesh();
    mesh->SetName("Seed");
    mesh->ResizeVertices(n, kVertexChannelMaskAll);
    VertexData& data = mesh->GetVertexData();
    // Vertices alternate between the two long edges of the strip: v / 2 gives the column and v % 2
    // the row, so vertex 5 lands at (2, 1, 0).
    for (uint32_t v = 0; v < n; ++v)
    {
        data.MakeStrideIterator<Vector3f>(kVertexChannelVertex)[v] = Vector3f(float(v / 2), float(v % 2), 0.0f);
        data.MakeStrideIterator<Vector3f>(kVertexChannelNormal)[v] = Vector3f(0.0f, 0.0f, 1.0f);
        data.MakeStrideIterator<uint32_t>(kVertexChannelColor)[v] = 0xFF000000u | v;
    }
    std::vector<uint8_t>& indices = mesh->GetIndexBuffer();
    // Each vertex with two successors starts a triangle. Writing the bound as q + 2 < n keeps the
    // unsigned arithmetic from wrapping for small n, so n = 0 adds no index, while n = 8 gives 6
    // triangles, or 18 indices.
    for (uint32_t q = 0; q + 2 < n; ++q)
        for (uint32_t corner : {q, q + 1, q + 2})
        {
            // Indices are stored as 16-bit values, low byte first, so the 18 indices of an
            // 8-vertex strip take 36 bytes.
            indices.push_back(static_cast<uint8_t>(corner & 0xFF));
            indices.push_back(static_cast<uint8_t>(corner >> 8));
        }
    // The first submesh takes one triangle, 3 indices of 2 bytes, which is why the second starts
    // at byte 6. With 8 vertices the second holds 18 - 3 = 15 indices.
    mesh->GetSubMeshes()[0].indexCount = 3;
    SubMesh second;
    second.firstByte = 6;
    second.indexCount = static_cast<uint32_t>(indices.size() / 2 - 3);
    second.topology = kTopologyTriangles;
    mesh->GetSubMeshes().push_back(second);
    mesh->GetBindposes().resize(2);
    // Must come before the write below, which serializes the mesh with the level it holds at that
    // moment.
    mesh->SetMeshCompression(compression);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*mesh, bytes);
    DestroySingleObject(mesh);
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterMeshRenderingClasses();
    };
    hostOptions.installServices = [&] { InstallObjectsServices(); };
    StartEngineHost(hostOptions);
    // Has to follow the engine start, because building a seed produces a real Mesh object.
    FuzzSupport::WriteSeedsIfAsked(
        [](const std::string& directory)
        {
            FuzzSupport::WriteSeed(directory, "raw-strip", SeedMesh(8, 0));
            FuzzSupport::WriteSeed(directory, "compressed-low", SeedMesh(8, 1));
            FuzzSupport::WriteSeed(directory, "compressed-high", SeedMesh(8, 3));
            FuzzSupport::WriteSeed(directory, "empty", SeedMesh(0, 0));
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Mesh* mesh = MakeMesh();
    // The temporary vector holds exactly the input's bytes, so a memory checker can notice a read
    // past their end.
    ReadObjectFromVector(*mesh, std::vector<uint8_t>(data, data + size));
    mesh->AwakeFromLoad(kDidLoadFromDisk);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    IndexArray triangles;
    mesh->GetTriangles(triangles);
    // The submesh count comes from the loaded data, not from a fixed layout.
    for (int submesh = 0; submesh < mesh->GetSubMeshCount(); ++submesh)
    {
        IndexArray indices;
        mesh->GetIndices(indices, submesh);
        mesh->GetTriangles(indices, submesh);
        mesh->RecalculateSubmeshBounds(submesh);
    }
    const uint32_t count = mesh->GetVertexCount();
    // Loaded data may describe vertices without a position channel, which would leave the iterator
    // below nothing to walk.
    if (count > 0 && mesh->GetVertexData().HasChannel(kVertexChannelVertex))
    {
        // Positions are copied out first, so SetVertices never reads from the vertex buffer it is
        // writing to.
        std::vector<Vector3f> positions(count);
        StrideIterator<Vector3f> from = mesh->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex);
        for (uint32_t v = 0; v < count; ++v, ++from)
            positions[v] = *from;
        mesh->SetVertices(positions.data(), count);
    }
    // The output is not compared with the input; this step only exercises the write path on
    // whatever was loaded.
    std::vector<uint8_t> written;
    WriteObjectToVector(*mesh, written);
    mesh->Clear(true);
    DestroySingleObject(mesh);
    return 0;
}
