#pragma once
// Where a new particle starts relative to its emitter and in which direction it moves: spheres,
// hemispheres, cones, boxes and meshes. Start adds the shape offset to the particle's position and
// turns its velocity into the shape's direction, keeping its length; the emission step scales it by
// the start speed afterwards. The module owns its generator (its draws are taken in a fixed order,
// so a reseed repeats the shapes) and, for meshes, a flat cache of the mesh. Start runs inside the
// system's update job; loading, the cache and reseeding on the main thread.
#include <cstddef>

#include "Runtime/Foundation/Math/Rand.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/MeshRendering/MeshUsers.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystems/Modules/ShapeMeshCache.h"

class Matrix4x4f;
class Mesh;
class Object;
class ParticleBuffer;
struct ParticleMainSettings;
struct ParticleRunState;

class ShapeModule : public ParticleSystemModule
{
  public:
    enum ShapeType
    {
        kSphere = 0,
        kSphereShell = 1,
        kHemisphere = 2,
        kHemisphereShell = 3,
        kCone = 4,
        kBox = 5,
        kMesh = 6,
        kConeShell = 7,
        kConeVolume = 8,
        kConeVolumeShell = 9,
        kShapeTypeCount = 10,
    };
    enum PlacementMode
    {
        kVertex = 0,
        kEdge = 1,
        kTriangle = 2,
    };

    // owner: the system that hears of changes to the mesh (its user-list node names it).
    explicit ShapeModule(Object* owner = nullptr);

    // The particles [first, count) of the buffer, through the emission matrix and the emitter scale.
    void Start(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleBuffer& particles,
               const Matrix4x4f& emitter, size_t first);
    // Widens (lo, hi) by the shape and the start directions travelled from nearDistance to farDistance.
    void CalculateProceduralBounds(Vector3f& lo, Vector3f& hi, const Vector3f& emitterScale, float nearDistance,
                                   float farDistance) const;
    // Resolves the mesh, links into its user list, rebuilds the cache and reseeds.
    void AwakeFromLoad(const ParticleMainSettings& settings);
    void RebuildMeshCache();
    // The mesh is going away: no mesh placement until the next load.
    void DidDeleteMesh();
    void ResetSeed(const ParticleMainSettings& settings);
    void CheckConsistency();

    const Mesh* GetResolvedMesh() const { return m_ResolvedMesh; }
    const ShapeMeshCache& GetMeshCache() const { return m_MeshCache; }

    static const char* GetTypeString() { return "ShapeModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    int type = kCone;
    float radius = 1.0f;
    float angle = 25.0f; // cone half-angle, degrees
    float length = 5.0f; // cone volume shapes
    float boxX = 1.0f, boxY = 1.0f, boxZ = 1.0f;
    int placementMode = kVertex;
    PPtr<Mesh> m_Mesh;
    bool randomDirection = false;
    Rand random;

  private:
    void ApplyToParticle(ParticleBuffer& particles, size_t i, const Matrix4x4f& emitter, const Vector3f& scale,
                         Vector3f p, Vector3f d, bool withRandomDirection);

    Mesh* m_ResolvedMesh = nullptr;
    ShapeMeshCache m_MeshCache;
    MeshObjectUserNode m_MeshNode;
};
