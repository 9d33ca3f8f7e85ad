/*
 * Starts new particles on the surface of a mesh, or at the emitter's own position when the mesh
 * cannot be used. The base emitter appends blank records and calls InitNewParticles with the index
 * of the first one. That call gathers the transforms and mesh data into a Frame, then picks a
 * vertex or a triangle for each record. Both routes end in InitFromPoint, which sets position,
 * velocity, spin, colour and size. The random draws share one generator that is reseeded when a
 * scene loads, so the order of the draws is part of the result.
 */
#include "Runtime/ParticleSystems/Legacy/MeshParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Foundation/Utility/CallbackArray.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/VertexChannels.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/Legacy/LegacyEmitterShapes.h"
#include "Runtime/ParticleSystems/Legacy/XorShiftRandom.h"
#include "Runtime/Player/Time/TimeManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(MeshParticleEmitter)

namespace
{
// Redraws of a degenerate strip before the particle falls back to the strip's first vertex: an
// all-degenerate strip would otherwise redraw for ever.
const int kMaxTriangleRedraws = 8;

void ReseedMeshRandom()
{
    ReseedLegacyParticleRandom(kMeshGenerator);
}
} // namespace

// What one call of InitNewParticles computes once.
struct MeshParticleEmitter::Frame
{
    XorShiftRandom* random = nullptr;
    // Already in the particles' space: CalcOffsets has applied the rotation, so it is added to
    // velocities as it stands.
    Vector3f emitterVelocity;
    Matrix3x3f rotation; // M
    Matrix3x3f scale;    // S
    // Includes the rotation, so a normal multiplied by it must not be rotated again.
    Matrix3x3f normals;  // N = inverse transpose of M × S
    float dt = 0;
    int vertexCount = 0;
    // Both iterators and the index pointer look into the mesh's own data, so a Frame must not
    // outlive the call that fills it.
    StrideIterator<Vector3f> positions;
    // Stays null when the mesh has no normals; the particles then get no speed along a normal.
    StrideIterator<Vector3f> vertexNormals;
    const uint16_t* indices = nullptr;
    int indexCount = 0;
};

// Must be paired with CleanupClass, which removes the callback by the same function pointer.
void MeshParticleEmitter::InitializeClass()
{
    GetGlobalCallbacks()[GlobalCallbacks::kDidLoadSceneCallbacks].Register(&ReseedMeshRandom);
}

void MeshParticleEmitter::CleanupClass()
{
    GetGlobalCallbacks()[GlobalCallbacks::kDidLoadSceneCallbacks].Unregister(&ReseedMeshRandom);
}

void MeshParticleEmitter::Reset()
{
    Super::Reset();
    m_InterpolateTriangles = false;
    m_Systematic = false;
    m_MinNormalVelocity = 0;
    m_MaxNormalVelocity = 0;
}

// The order, the names and the alignment after the two bools define the stored layout. The cursor
// of systematic emission is left out.
template <class TransferFunction> void MeshParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_InterpolateTriangles, "m_InterpolateTriangles");
    transfer.Transfer(m_Systematic, "m_Systematic");
    transfer.Align();
    transfer.Transfer(m_MinNormalVelocity, "m_MinNormalVelocity");
    transfer.Transfer(m_MaxNormalVelocity, "m_MaxNormalVelocity");
    transfer.Transfer(m_Mesh, "m_Mesh");
}

NORVO_IMPLEMENT_TRANSFER(MeshParticleEmitter)

void MeshParticleEmitter::InitFromPoint(const Frame& frame, Particle& p, const Vector3f& point, const Vector3f* normal)
{
    // The draws below run in a fixed order: place along the emitter's motion, normal speed, random
    // velocity, then spin, colour and size. Moving one changes the values that all later draws
    // receive.
    XorShiftRandom& random = *frame.random;
    const Vector3f scaled = frame.scale.MultiplyVector3(point);
    Vector3f q(0, 0, 0);
    if (normal)
    {
        // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1,
        // 1) and no rotation, normal (1, 1, 0) becomes (0.5, 1, 0), while plain scaling would tilt
        // it to (2, 1, 0).
        q = frame.normals.MultiplyVector3(*normal);
        // A zero normal stays zero instead of being divided by zero, and the particle simply gets
        // no normal velocity.
        const float squared = SqrMagnitude(q);
        if (squared != 0.0f)
            q = q / std::sqrt(squared);
    }
    // Starts from a place on the emitter's path during this frame, then adds the rotated and
    // scaled mesh point as an offset.
    p.position = SpreadAlongEmitterMotion(random, m_PrevEmitterPos, m_EmitterPos, frame.emitterVelocity, frame.dt);
    p.position += frame.rotation.MultiplyVector3(scaled);
    // Drawn even without a normal, where q is zero and the speed has no effect.
    const float speed = random.Between(m_MinNormalVelocity, m_MaxNormalVelocity);
    p.velocity = frame.emitterVelocity + q * speed;
    p.velocity += frame.rotation.MultiplyVector3(RandomVelocityInEllipsoid(random, rndVelocity));
    InitSpinColorAndSize(random, *this, p);
    m_PrivateInfo.aabb.Encapsulate(p.position);
}

void MeshParticleEmitter::InitFromVertex(const Frame& frame, Particle& p, int vertex)
{
    const Vector3f* normal = frame.vertexNormals.IsNull() ? nullptr : &frame.vertexNormals[vertex];
    InitFromPoint(frame, p, frame.positions[vertex], normal);
}

void MeshParticleEmitter::InitFromTriangle(const Frame& frame, Particle& p, const int corners[3])
{
    XorShiftRandom& random = *frame.random;
    float a = random.GetFloat();
    float b = random.GetFloat();
    // The two draws cover a unit square, and the half beyond the diagonal is folded back into the
    // triangle. For example, a = 0.8 and b = 0.7 become 0.2 and 0.3, which leaves c = 0.5. The
    // points stay evenly spread and no weight is negative.
    if (a + b > 1.0f)
    {
        a = 1.0f - a;
        b = 1.0f - b;
    }
    const float c = 1.0f - a - b;
    const Vector3f point =
        frame.positions[corners[0]] * a + frame.positions[corners[1]] * b + frame.positions[corners[2]] * c;
    if (frame.vertexNormals.IsNull())
    {
        InitFromPoint(frame, p, point, nullptr);
        return;
    }
    // The blended normal is generally shorter than one; InitFromPoint restores its length.
    const Vector3f normal =
        frame.vertexNormals[corners[0]] * a + frame.vertexNormals[corners[1]] * b + frame.vertexNormals[corners[2]] * c;
    InitFromPoint(frame, p, point, &normal);
}

namespace
{
bool CornersAreVertices(const int corners[3], int vertexCount)
{
    return corners[0] < vertexCount && corners[1] < vertexCount && corners[2] < vertexCount;
}

// Takes the position of the triangle's third index, so last must be at least 2. The alternating
// winding of a strip does not matter here, because only a point inside the triangle is wanted.
bool UsableTriangle(const uint16_t* indices, int last, int vertexCount, int corners[3])
{
    corners[0] = indices[last - 2];
    corners[1] = indices[last - 1];
    corners[2] = indices[last];
    if (!CornersAreVertices(corners, vertexCount))
        return false;
    // Strips repeat indices to join separate runs, and such triangles have no area to emit from.
    return corners[0] != corners[1] && corners[1] != corners[2] && corners[0] != corners[2];
}

// A non-degenerate triangle of the strip whose indices are all vertices: a random one, else the ones
// after it; redrawn a bounded number of times.
bool PickStripTriangle(XorShiftRandom& random, const uint16_t* indices, int count, int vertexCount, int corners[3])
{
    // Needs count to be at least 3, which the caller checks. With 5 indices the third corner lies
    // at 2, 3 or 4, giving three triangles.
    for (int attempt = 0; attempt < kMaxTriangleRedraws; ++attempt)
    {
        int i = random.RangeInt(2, count);
        if (UsableTriangle(indices, i, vertexCount, corners))
            return true;
        // A failed single try is followed by a walk from a new random start to the end of the
        // strip. The walk does not wrap, so usable triangles before its start are found only by
        // another attempt.
        i = random.RangeInt(2, count);
        for (; i < count; ++i)
            if (UsableTriangle(indices, i, vertexCount, corners))
                return true;
    }
    // The corners now hold the last rejected triangle and must not be used.
    return false;
}
} // namespace

void MeshParticleEmitter::InitNewParticles(ParticleArray& particles, const Vector3f& emitterVelocity,
                                           const Matrix3x3f& rotation, unsigned first)
{
    // Also keeps the systematic cursor and the generator untouched when there is nothing to start.
    if (first >= particles.size())
        return;
    Frame frame;
    frame.random = &GetLegacyParticleRandom(kMeshGenerator);
    frame.emitterVelocity = emitterVelocity;
    frame.rotation = rotation;
    if (Transform* transform = GetTransform())
        frame.scale = transform->GetWorldScaleMatrix();
    // The product is turned into its inverse transpose in place on the next line.
    frame.normals = rotation * frame.scale;
    frame.normals.InvertTranspose();
    TimeManager* time = GetTimeManagerPtr();
    frame.dt = time ? time->GetDeltaTime() : 0.0f;
    XorShiftRandom& random = *frame.random;

    // A mesh filter beside the emitter decides the mesh. It lives in a library below this one and cannot
    // hand its mesh over when it changes, so the emitter takes it here, before every emission.
    Norvo::GameObject* gameObject = GetGameObject();
    // A filter without a mesh clears m_Mesh too, and the emission then takes the fallback below.
    if (MeshFilter* filter = gameObject ? gameObject->QueryComponent<MeshFilter>() : nullptr)
        m_Mesh = filter->GetSharedMesh();
    Mesh* mesh = m_Mesh.Get();
    // Only submesh 0 is used. The tests run from left to right, so the mesh and its submesh count
    // are checked before the submesh is read. Emission from vertices also needs this submesh to
    // have indices.
    const bool usable = mesh && mesh->GetSubMeshCount() > 0 && mesh->GetSubMesh(0).indexCount > 0 &&
                        mesh->GetSubMeshIndexData(0) && mesh->GetVertexData().HasChannel(kVertexChannelVertex) &&
                        mesh->GetVertexCount() > 0;
    if (!usable)
    {
        // Scaling and rotation leave the zero point where it is, so these particles start on the
        // emitter's path alone.
        const Vector3f origin(0, 0, 0);
        for (size_t i = first; i < particles.size(); ++i)
        {
            InitParticleEnergy(random, particles[i], frame.dt);
            InitFromPoint(frame, particles[i], origin, nullptr);
        }
        return;
    }

    const VertexData& data = mesh->GetVertexData();
    frame.vertexCount = int(mesh->GetVertexCount());
    frame.positions = data.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    if (data.HasChannel(kVertexChannelNormal))
        frame.vertexNormals = data.MakeStrideIterator<Vector3f>(kVertexChannelNormal);
    const SubMesh& submesh = mesh->GetSubMesh(0);
    frame.indices = mesh->GetSubMeshIndexData(0);
    // Never read past the index buffer, whatever the submesh claims.
    const uint32_t available = mesh->GetTotalIndexCount() - submesh.firstByte / 2;
    frame.indexCount = int(std::min(submesh.indexCount, available));
    const int n = frame.vertexCount;

    // Submeshes too short for one triangle emit from their vertices.
    const bool triangles = m_InterpolateTriangles && frame.indexCount >= 3;
    // Systematic emission takes precedence over interpolation on triangles.
    if (m_Systematic)
    {
        // The cursor survives between calls, and the mesh may since have been replaced by one with
        // fewer vertices.
        if (m_VertexIndex >= n)
            m_VertexIndex = 0;
        for (size_t i = first; i < particles.size(); ++i)
        {
            InitParticleEnergy(random, particles[i], frame.dt);
            InitFromVertex(frame, particles[i], m_VertexIndex);
            // The next emission continues from here. With 4 vertices, the one after vertex 3 is
            // vertex 0.
            m_VertexIndex = (m_VertexIndex + 1) % n;
        }
    }
    else if (!triangles)
    {
        for (size_t i = first; i < particles.size(); ++i)
        {
            const int vertex = random.RangeInt(0, n);
            InitParticleEnergy(random, particles[i], frame.dt);
            InitFromVertex(frame, particles[i], vertex);
        }
    }
    else if (submesh.topology == kTopologyTriangles)
    {
        for (size_t i = first; i < particles.size(); ++i)
        {
            InitParticleEnergy(random, particles[i], frame.dt);
            // Whole triangles only: 8 indices give two triangles, so k is 0 or 1. The check for
            // three indices above keeps this range from being empty.
            const int k = random.RangeInt(0, frame.indexCount / 3);
            const int corners[3] = {frame.indices[3 * k], frame.indices[3 * k + 1], frame.indices[3 * k + 2]};
            // A triangle naming a vertex the mesh lacks falls back to the first vertex.
            if (CornersAreVertices(corners, n))
                InitFromTriangle(frame, particles[i], corners);
            else
                InitFromVertex(frame, particles[i], 0);
        }
    }
    else if (submesh.topology == kTopologyTriangleStrip)
    {
        for (size_t i = first; i < particles.size(); ++i)
        {
            InitParticleEnergy(random, particles[i], frame.dt);
            int corners[3];
            // When no usable triangle turns up, the strip's first index is used if it names a
            // vertex, otherwise vertex 0.
            if (PickStripTriangle(random, frame.indices, frame.indexCount, n, corners))
                InitFromTriangle(frame, particles[i], corners);
            else
                InitFromVertex(frame, particles[i], frame.indices[0] < n ? frame.indices[0] : 0);
        }
    }
    // Any other topology leaves the new records zero-filled: without energy, the animator removes them.
}
