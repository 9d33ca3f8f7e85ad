/*
 * Draws a particle system and its renderer-less descendants as one by merging their particles into
 * a single buffer. Counting, merging and enabling axes share one recursive walk, so they cover the
 * same systems in the same order. The caller counts first and passes that total to the merge,
 * which sizes its arrays from it and writes without further bounds checks; the hierarchy and the
 * particle counts must therefore not change in between.
 */
#include "Runtime/ParticleSystems/Rendering/ParticleChildSystems.h"

#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/Rendering/ParticleRenderAttributes.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"

namespace
{
Transform* TransformOf(ParticleSystem& system)
{
    Norvo::GameObject* gameObject = system.GetGameObject();
    return gameObject ? gameObject->QueryComponent<Transform>() : nullptr;
}

// Calls visit(system) for root and every renderer-less system below it, parents before children.
template <class Visit> void VisitDrawnSystems(ParticleSystem& system, bool isRoot, Visit& visit)
{
    Norvo::GameObject* gameObject = system.GetGameObject();
    // A descendant with its own renderer ends the walk for its whole subtree, which keeps those
    // particles out of this merge. The root is exempt, as it may well carry a renderer.
    if (!gameObject || (!isRoot && gameObject->QueryComponent<ParticleSystemRenderer>()))
        return;
    visit(system);
    Transform* transform = gameObject->QueryComponent<Transform>();
    if (!transform)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        Norvo::GameObject* childObject = child ? child->GetGameObject() : nullptr;
        // Descent goes only through children that have a particle system; a system beneath a plain
        // child object is not reached.
        if (ParticleSystem* childSystem = childObject ? childObject->QueryComponent<ParticleSystem>() : nullptr)
            VisitDrawnSystems(*childSystem, false, visit);
    }
}

// Writes source particle i to target slot at + i. The target must already hold at + source.Count()
// entries.
void CopyParticles(const ParticleBuffer& source, ParticleBuffer& target, size_t at, bool withAxis)
{
    for (size_t i = 0, n = source.Count(); i < n; ++i)
    {
        const size_t j = at + i;
        target.position[j] = source.position[i];
        target.velocity[j] = source.velocity[i];
        target.animatedVelocity[j] = source.animatedVelocity[i];
        target.rotation[j] = source.rotation[i];
        target.size[j] = source.size[i];
        target.color[j] = source.color[i];
        target.randomSeed[j] = source.randomSeed[i];
        target.lifetime[j] = source.lifetime[i];
        target.startLifetime[j] = source.startLifetime[i];
        // A source without axes gets the up vector, so each merged slot has a defined axis when
        // axes are in use.
        if (withAxis)
            target.axisOfRotation[j] = source.UsesAxisOfRotation() ? source.axisOfRotation[i] : Vector3f(0, 1, 0);
    }
}
} // namespace

size_t CountChildParticles(ParticleSystem& root)
{
    size_t total = 0;
    auto count = [&total](ParticleSystem& system) { total += system.GetParticleCount(); };
    VisitDrawnSystems(root, true, count);
    return total;
}

void MergeChildParticles(ParticleSystem& root, size_t total, ParticleBuffer& merged, ParticleRenderData& data,
                         bool withAxis, bool withSheet)
{
    if (withAxis)
        merged.SetUsesAxisOfRotation();
    merged.Resize(total);
    data.colors.resize(total);
    data.sizes.resize(total);
    data.sheetIndices.assign(withSheet ? total : 0, 0.0f);
    // Next free slot, shared by the visits through the capture. A root with 3 particles and a
    // child with 2 fill [0, 3) and [3, 5).
    size_t at = 0;
    auto merge = [&](ParticleSystem& system)
    {
        const ParticleBuffer& own = system.GetParticles();
        const size_t end = at + own.Count();
        CopyParticles(own, merged, at, withAxis);
        Transform* transform = TransformOf(system);
        // Systems that move with their transform are converted to world space, so that all merged
        // particles share one space; the others are copied unchanged.
        if (system.GetSettings().moveWithTransform && transform)
        {
            const Matrix4x4f toWorld = transform->GetLocalToWorldMatrixNoScale();
            for (size_t i = at; i < end; ++i)
            {
                // Positions transform as points and take the translation; velocities and axes
                // transform as vectors and do not.
                merged.position[i] = toWorld.MultiplyPoint3(merged.position[i]);
                merged.velocity[i] = toWorld.MultiplyVector3(merged.velocity[i]);
                merged.animatedVelocity[i] = toWorld.MultiplyVector3(merged.animatedVelocity[i]);
                if (withAxis)
                    merged.axisOfRotation[i] = toWorld.MultiplyVector3(merged.axisOfRotation[i]);
            }
        }
        // Runs after the conversion and once per system, because the attributes come from that
        // system and its own slice of the merged buffer.
        ComputeRenderAttributes(system, merged, at, end, data);
        at = end;
    };
    VisitDrawnSystems(root, true, merge);
    // A child with a sheet of its own must not leave the array longer than the particles.
    data.sheetIndices.resize(withSheet ? total : 0);
}

void EnableRotationAxesInChildren(ParticleSystem& root)
{
    auto enable = [](ParticleSystem& system)
    {
        // The current and the staging buffer are tested separately, so one that already has axes
        // is left alone while the other is still switched.
        if (!system.GetParticles().UsesAxisOfRotation())
            system.GetParticles().SetUsesAxisOfRotation();
        if (!system.GetStagingParticles().UsesAxisOfRotation())
            system.GetStagingParticles().SetUsesAxisOfRotation();
    };
    VisitDrawnSystems(root, true, enable);
}
