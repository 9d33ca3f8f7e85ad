#pragma once
// The legacy emitter that starts particles on the vertices or triangles of a mesh, with a velocity
// along the surface normal. Without a usable mesh it emits from the emitter's own position.
// Main thread only.
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/ParticleSystems/Legacy/ParticleEmitter.h"

class Mesh;

class MeshParticleEmitter : public ParticleEmitter
{
    NORVO_DECLARE_OBJECT_CLASS(MeshParticleEmitter, ClassID::kMeshParticleEmitter, ParticleEmitter)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit MeshParticleEmitter(MemLabel label) : ParticleEmitter(label) {}

    static void InitializeClass();
    static void CleanupClass();
    void Reset() override;

    // A mesh filter on the game object overrides this at the next emission.
    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    int GetVertexIndex() const { return m_VertexIndex; }

    bool m_InterpolateTriangles = false; // anywhere on the triangles instead of on vertices
    bool m_Systematic = false;           // the vertices in order instead of at random
    float m_MinNormalVelocity = 0;
    float m_MaxNormalVelocity = 0;

  protected:
    void InitNewParticles(ParticleArray& particles, const Vector3f& emitterVelocity, const Matrix3x3f& rotation,
                          unsigned first) override;

  private:
    struct Frame;
    void InitFromPoint(const Frame& frame, Particle& p, const Vector3f& point, const Vector3f* normal);
    void InitFromVertex(const Frame& frame, Particle& p, int vertex);
    void InitFromTriangle(const Frame& frame, Particle& p, const int corners[3]);

    int m_VertexIndex = 0; // the next vertex of systematic emission; not serialized
    PPtr<Mesh> m_Mesh;
};
