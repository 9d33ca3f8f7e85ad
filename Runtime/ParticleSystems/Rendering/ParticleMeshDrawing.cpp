// Mesh particles: every particle's mesh moved, turned and scaled into one indexed chunk per batch,
// in particle space, drawn with the particle-space matrix as the world matrix.
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/VertexData.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/Rendering/ParticleBatching.h"
#include "Runtime/ParticleSystems/Rendering/ParticleRenderAttributes.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"

namespace
{
// A view of one mesh for the length of a draw. It owns nothing: the iterators read the mesh's
// vertex data and triangles points into the cache, so neither may change meanwhile. An iterator
// left at its default marks a channel the mesh lacks.
struct MeshSource
{
    size_t vertexCount = 0;
    StrideIterator<Vector3f> positions, normals;
    StrideIterator<Vector4f> tangents;
    StrideIterator<Vector2f> uvs;
    StrideIterator<ColorRGBA32> colors;
    const std::vector<uint16_t>* triangles = nullptr;
};

// Appends the bytes and moves out along, so the order of the Put calls is the vertex layout.
// memcpy puts no alignment demand on out.
template <class T> void Put(uint8_t*& out, const T& value)
{
    std::memcpy(out, &value, sizeof(T));
    out += sizeof(T);
}
} // namespace

void ParticleSystemRenderer::DrawMeshParticles(GfxDevice& device, const ParticleBuffer& particles,
                                               const ParticleRenderData& data, const Matrix4x4f& particleSpace,
                                               const VertexChannelBindings& channels) const
{
    const int meshCount = m_MeshCache.GetUsableCount();
    const size_t count = particles.Count();
    if (meshCount == 0 || count == 0)
        return;
    std::vector<MeshSource> meshes(static_cast<size_t>(meshCount));
    for (int m = 0; m < meshCount; ++m)
    {
        const VertexData& vertices = m_MeshCache.GetMesh(m)->GetVertexData();
        MeshSource& source = meshes[size_t(m)];
        source.vertexCount = vertices.GetVertexCount();
        source.positions = vertices.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
        if (vertices.HasChannel(kVertexChannelNormal))
            source.normals = vertices.MakeStrideIterator<Vector3f>(kVertexChannelNormal);
        if (vertices.HasChannel(kVertexChannelTangent))
            source.tangents = vertices.MakeStrideIterator<Vector4f>(kVertexChannelTangent);
        if (vertices.HasChannel(kVertexChannelTexCoord0))
            source.uvs = vertices.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord0);
        if (vertices.HasChannel(kVertexChannelColor))
            source.colors = vertices.MakeStrideIterator<ColorRGBA32>(kVertexChannelColor);
        source.triangles = &m_MeshCache.GetTriangles(m);
    }
    // The choice is made once per particle and kept, because the batch planning and the copy loop
    // must agree on each particle's mesh.
    std::vector<int> pick(count);
    std::vector<size_t> vertexCounts(count), indexCounts(count);
    for (size_t i = 0; i < count; ++i)
    {
        pick[i] = MeshIndexForParticle(particles.randomSeed[i], meshCount);
        vertexCounts[i] = meshes[size_t(pick[i])].vertexCount;
        indexCounts[i] = meshes[size_t(pick[i])].triangles->size();
    }
    bool skipped = false;
    const std::vector<ParticleMeshBatch> batches =
        PlanParticleMeshBatches(vertexCounts.data(), indexCounts.data(), count, &skipped);
    if (skipped)
        NORVO_WARNING("A particle mesh has more vertices than one draw can index; its particles are not drawn");

    const uint32_t sourceMask = channels.sourceMask;
    const uint32_t produced = ParticleMeshProducedChannels(sourceMask);
    // Bit 2 is the normal and 0x20 the tangent. These flags decide both what is written and how
    // long a vertex is, so they have to come from the same mask the chunk is acquired with.
    const bool withNormals = (produced & 2u) != 0, withTangents = (produced & 0x20u) != 0;
    const Matrix4x4f view(device.GetViewMatrix());
    DynamicVBO& vbo = device.GetDynamicVBO();
    for (const ParticleMeshBatch& batch : batches)
    {
        void* vertexArea = nullptr;
        uint16_t* indexArea = nullptr;
        // 0xd adds position, colour and uv, which the loop writes for every vertex whatever the
        // shader asked for. If no chunk can be had, this batch and the ones after it are not
        // drawn.
        if (!vbo.AcquireChunk(produced | 0xdu, uint32_t(batch.vertexTotal), uint32_t(batch.indexTotal),
                              kDrawIndexedTriangles, &vertexArea, &indexArea))
            break;
        uint8_t* out = static_cast<uint8_t*>(vertexArea);
        uint32_t written = 0, indicesWritten = 0;
        for (size_t i = batch.firstParticle; i < batch.endParticle; ++i)
        {
            const MeshSource& mesh = meshes[size_t(pick[i])];
            // 65536 vertices are the most that 16-bit indices reach. A particle passed over here
            // adds nothing to written, so the next one closes the gap.
            if (mesh.vertexCount > 65536 || !CheckParticleMeshChannels(produced))
                continue;
            // Particles without a stored axis, or with one too short to normalise, turn about y.
            // The quaternion below needs a unit axis to be a pure rotation.
            Vector3f axis = particles.UsesAxisOfRotation() ? particles.axisOfRotation[i] : Vector3f(0, 1, 0);
            const float length = Magnitude(axis);
            axis = length > 1e-5f ? axis / length : Vector3f(0, 1, 0);
            // Quaternions take half the angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
            const float half = particles.rotation[i] * 0.5f;
            const float s = std::sin(half);
            Matrix4x4f turn;
            turn.SetTR(particles.position[i], Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half)));
            // Only the three axis columns are scaled, not the translation, so the mesh grows
            // around the particle's position. The unscaled turn is kept for normals and tangents,
            // whose length must not follow the size.
            Matrix4x4f scaled = turn;
            for (int column = 0; column < 3; ++column)
                for (int row = 0; row < 3; ++row)
                    scaled.Get(row, column) *= data.sizes[i];
            const ColorRGBA32 tint = data.colors[i];
            for (size_t v = 0; v < mesh.vertexCount; ++v)
            {
                Put(out, scaled.MultiplyPoint3(mesh.positions[int(v)]));
                if (withNormals)
                    Put(out, turn.MultiplyVector3(mesh.normals.IsNull() == false ? mesh.normals[int(v)]
                                                                                 : Vector3f(0, 0, 0)));
                // White leaves the tint unchanged for meshes without colours.
                const ColorRGBA32 own =
                    mesh.colors.IsNull() == false ? mesh.colors[int(v)] : ColorRGBA32(255, 255, 255, 255);
                // Adding 1 makes a full channel exact without a division by 255: 255 gives 256 ×
                // tint >> 8, which is tint itself, and 127 with tint 200 gives 25600 >> 8 = 100.
                // The largest result is 255, so the casts lose nothing.
                Put(out, ColorRGBA32(uint8_t(((own.r + 1) * tint.r) >> 8), uint8_t(((own.g + 1) * tint.g) >> 8),
                                     uint8_t(((own.b + 1) * tint.b) >> 8), uint8_t(((own.a + 1) * tint.a) >> 8)));
                Put(out, mesh.uvs.IsNull() == false ? mesh.uvs[int(v)] : Vector2f(0, 0));
                if (withTangents)
                {
                    // Only x, y and z are a direction and get turned; w is passed on as it is.
                    const Vector4f t = mesh.tangents.IsNull() == false ? mesh.tangents[int(v)] : Vector4f(0, 0, 0, 0);
                    const Vector3f turned = turn.MultiplyVector3(Vector3f(t.x, t.y, t.z));
                    Put(out, Vector4f(turned.x, turned.y, turned.z, t.w));
                }
            }
            // Mesh indices start at 0, so each is shifted by the vertices already in the chunk:
            // after one particle with 24 vertices, index 5 becomes 29. The sum fits 16 bits only
            // while a batch holds at most 65536 vertices.
            for (uint16_t index : *mesh.triangles)
                indexArea[indicesWritten++] = uint16_t(index + written);
            written += uint32_t(mesh.vertexCount);
        }
        // Commits what was really written, which is less than was acquired when particles were
        // passed over.
        vbo.CommitChunk(written, indicesWritten);
        device.SetViewMatrix(view.m_Data);
        device.SetWorldMatrix(particleSpace.m_Data);
        vbo.DrawLastChunk(channels);
    }
}
