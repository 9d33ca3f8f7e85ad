/*
 * Places newly emitted particles on or in a shape and aims them. Start picks a point and a
 * direction in the shape's own space for each new particle, and ApplyToParticle scales the point,
 * takes both through the emitter matrix and writes them to the buffer. All draws come from one
 * generator, so their number and order for one particle decide the values of those after it. For
 * the mesh shape, AwakeFromLoad must have resolved the mesh and filled the cache before Start can
 * place anything. CalculateProceduralBounds covers the same shapes with boxes and has to be kept
 * in step with Start.
 */
#include "Runtime/ParticleSystems/Modules/ShapeModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleMath.h"
#include "Runtime/ParticleSystems/ParticleRandomSeeds.h"
#include "Runtime/ParticleSystems/ParticleSystemState.h"

namespace
{
const float kTwoPi = 6.2831853f;
const float kMinLength = 1e-5f;
// A squared length, so 0.1 in length. For a unit direction the cross product with forward is the
// sine of the angle between them, which makes this about 5.7 degrees.
const float kMinAxisSqr = 0.01f;
const float kOneThird = 0.333333f;

// A vector too short to have a direction, or a NaN length, gives zero. ApplyToParticle multiplies
// the speed by this result, so such a particle ends up standing still.
Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > kMinLength ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

// A unit direction from two draws: z uniform in [-1, 1], φ around it.
Vector3f SphereDirection(Rand& random, float& z, float& s, float& phi)
{
    // Bands of equal height on a sphere have equal area, so a uniform z spreads the directions
    // evenly; a uniform polar angle would crowd them at the poles.
    z = 1.0f - 2.0f * random.GetFloat();
    phi = (1.0f - random.GetFloat()) * kTwoPi;
    s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3f(s * std::cos(phi), s * std::sin(phi), z);
}

// A point of the unit disc, uniform by area: (ρ cos φ, ρ sin φ).
void DiscPoint(Rand& random, float& rho, float& phi)
{
    phi = (1.0f - random.GetFloat()) * kTwoPi;
    // The root evens out the area: the inner half of the radius holds a quarter of the disc, and
    // 0.25 under the root gives 0.5.
    rho = std::sqrt(1.0f - random.GetFloat());
}

// (cos φ, sin φ) of a draw, normalised.
void RimPoint(Rand& random, float& c, float& s)
{
    const float phi = (1.0f - random.GetFloat()) * kTwoPi;
    c = std::cos(phi);
    s = std::sin(phi);
    const float length = std::sqrt(c * c + s * s);
    if (length > kMinLength)
    {
        c /= length;
        s /= length;
    }
    else
        c = s = 0.0f;
}

// The added 1 makes a white vertex leave the particle's colour exact: 256 × p >> 8 is p. A vertex
// channel of 0 still gives 0, and 128 against 200 gives 129 × 200 >> 8 = 100.
ColorRGBA32 Tint(const ColorRGBA32& vertex, const ColorRGBA32& particle)
{
    return ColorRGBA32(uint8_t(((vertex.r + 1) * particle.r) >> 8), uint8_t(((vertex.g + 1) * particle.g) >> 8),
                       uint8_t(((vertex.b + 1) * particle.b) >> 8), uint8_t(((vertex.a + 1) * particle.a) >> 8));
}
} // namespace

ShapeModule::ShapeModule(Object* owner) : ParticleSystemModule(true), m_MeshNode(owner) {}

// Works on particles from first to the end of the buffer. Their position, velocity and colour must
// already be set: the point is added to the position, only the length of the velocity is kept, and
// the mesh shape multiplies the colour. A type out of range leaves them all as they were.
void ShapeModule::Start(const ParticleMainSettings& /*settings*/, const ParticleRunState& state,
                        ParticleBuffer& particles, const Matrix4x4f& emitter, size_t first)
{
    if (type < 0 || type >= kShapeTypeCount)
        return;
    const Vector3f& scale = state.emitterScale;
    // Degrees to radians: 30 gives 0.5236, with a sine of 0.5.
    const float a = angle / 360.0f * kTwoPi;
    const float sinA = std::sin(a), cosA = std::cos(a);
    const size_t count = particles.Count();
    for (size_t i = first; i < count; ++i)
    {
        Vector3f p(0.0f, 0.0f, 0.0f), d(0.0f, 0.0f, 1.0f);
        bool withRandomDirection = randomDirection;
        float z, s, phi, rho;
        switch (type)
        {
        case kSphere:
        case kHemisphere:
        {
            const Vector3f unit = SphereDirection(random, z, s, phi);
            // The cube root spreads points evenly by volume: half the radius encloses an eighth of
            // the ball, and a draw of 0.125 gives about 0.5.
            p = unit * (radius * std::pow(random.GetFloat(), kOneThird));
            // Mirroring the lower half upwards keeps the spread even and uses the same draws as
            // the full sphere.
            if (type == kHemisphere)
                p.z = std::fabs(p.z);
            d = p;
            break;
        }
        case kSphereShell:
        case kHemisphereShell:
            p = SphereDirection(random, z, s, phi) * radius;
            if (type == kHemisphereShell)
                p.z = std::fabs(p.z);
            d = p;
            break;
        case kCone:
            DiscPoint(random, rho, phi);
            p = Vector3f(radius * rho * std::cos(phi), radius * rho * std::sin(phi), 0.0f);
            // The lean grows with the distance from the axis: at 30 degrees a point on the rim has
            // 0.5 sideways, one half-way out 0.25, one at the centre goes straight ahead.
            d = Vector3f(sinA * rho * std::cos(phi), sinA * rho * std::sin(phi), cosA);
            if (randomDirection)
            {
                // A second disc point detaches the direction from the position but keeps it inside
                // the cone. The flag is then cleared, or ApplyToParticle would replace it with a
                // direction from the whole sphere.
                DiscPoint(random, rho, phi);
                d = Vector3f(sinA * rho * std::cos(phi), sinA * rho * std::sin(phi), cosA);
            }
            withRandomDirection = false;
            break;
        case kBox:
        {
            const float u1 = random.GetFloat();
            const float u2 = random.GetFloat();
            const float u3 = random.GetFloat();
            // Centred on the origin: with boxX 4, a draw of 0.25 gives 2 × 0.5 = 1, and the draws
            // span both sides up to ±2.
            p = Vector3f(0.5f * boxX * (1.0f - 2.0f * u1), 0.5f * boxY * (1.0f - 2.0f * u2),
                         0.5f * boxZ * (1.0f - 2.0f * u3));
            d = Vector3f(0.0f, 0.0f, 1.0f);
            break;
        }
        case kConeShell:
        {
            float c, sn;
            RimPoint(random, c, sn);
            p = Vector3f(radius * c, radius * sn, 0.0f);
            if (randomDirection)
            {
                // The position stays on the rim, but this draw covers the whole disc, so random
                // directions fill the cone, not just its surface.
                DiscPoint(random, rho, phi);
                c = rho * std::cos(phi);
                sn = rho * std::sin(phi);
            }
            d = Vector3f(sinA * c, sinA * sn, cosA);
            withRandomDirection = false;
            break;
        }
        case kConeVolume:
        {
            DiscPoint(random, rho, phi);
            const Vector3f base(radius * rho * std::cos(phi), radius * rho * std::sin(phi), 0.0f);
            d = Vector3f(sinA * rho * std::cos(phi), sinA * rho * std::sin(phi), cosA);
            // The point slides from the base along the slanted direction, so length is measured on
            // the slant, not along z: at the rim of a 60 degree cone, length 2 rises by at most 1.
            // The random flag is left set here, so random directions cover the full sphere.
            p = base + NormalizeOrZero(d) * (length * random.GetFloat());
            break;
        }
        case kConeVolumeShell:
        {
            float c, sn;
            RimPoint(random, c, sn);
            const Vector3f base(radius * c, radius * sn, 0.0f);
            d = Vector3f(sinA * c, sinA * sn, cosA);
            p = base + NormalizeOrZero(d) * (length * random.GetFloat());
            break;
        }
        case kMesh:
        {
            // Without triangles nothing is placed, not even on a vertex.
            if (!m_ResolvedMesh || !m_MeshCache.IsUsable())
                return;
            ColorRGBA32 color;
            if (placementMode == kVertex)
            {
                const std::vector<MeshShapeVertex>& vertices = m_MeshCache.GetVertices();
                // IsUsable above rules out an empty list, which would make this a remainder by
                // zero.
                const MeshShapeVertex& vertex = vertices[random.Get() % vertices.size()];
                p = vertex.position;
                d = vertex.normal;
                color = vertex.color;
            }
            else
                m_MeshCache.SampleSurface(random, placementMode == kEdge, p, d, color);
            particles.color[i] = Tint(color, particles.color[i]);
            break;
        }
        default:
            break;
        }
        ApplyToParticle(particles, i, emitter, scale, p, d, withRandomDirection);
    }
}

void ShapeModule::ApplyToParticle(ParticleBuffer& particles, size_t i, const Matrix4x4f& emitter, const Vector3f& scale,
                                  Vector3f p, Vector3f d, bool withRandomDirection)
{
    if (withRandomDirection)
    {
        float z, s, phi;
        // Drawn after the position's own numbers; moving it ahead of them would change every
        // placement for a given seed.
        d = SphereDirection(random, z, s, phi);
    }
    const Vector3f direction = NormalizeOrZero(d);
    // The emitter scale stretches the position only; the direction goes on unscaled, so a
    // flattened shape does not flatten its directions.
    const Vector3f scaled(p.x * scale.x, p.y * scale.y, p.z * scale.z);
    const Vector3f offset = emitter.MultiplyVector3(scaled);
    particles.position[i] += offset;
    // The speed set earlier survives and its direction is replaced: (0, 0, 5) with direction (1,
    // 0, 0) becomes (5, 0, 0) before the emitter matrix.
    particles.velocity[i] = emitter.MultiplyVector3(direction * Magnitude(particles.velocity[i]));
    if (particles.UsesAxisOfRotation())
    {
        const Vector3f forward(0.0f, 0.0f, 1.0f);
        Vector3f axis = Cross(forward, direction);
        // Close to the forward axis, either way along it, the cross product is too short to trust
        // as an axis, so the offset is tried next and then plain y. The negated test sends NaN
        // down the same path.
        if (!(SqrMagnitude(axis) > kMinAxisSqr))
        {
            axis = Cross(forward, offset);
            if (!(SqrMagnitude(axis) > kMinAxisSqr))
                axis = Vector3f(0.0f, 1.0f, 0.0f);
        }
        particles.axisOfRotation[i] = Normalize(axis);
    }
}

// Widens lo and hi, never shrinks them, so the caller must start them with valid values. The
// shape's box comes first, then the box of possible directions, then the reach of the two combined
// per axis.
void ShapeModule::CalculateProceduralBounds(Vector3f& lo, Vector3f& hi, const Vector3f& emitterScale,
                                            float nearDistance, float farDistance) const
{
    const float r = radius;
    const float a = angle / 360.0f * kTwoPi;
    const float sinA = std::sin(a);
    Vector3f smin(0.0f, 0.0f, 0.0f), smax(0.0f, 0.0f, 0.0f);
    switch (type)
    {
    case kSphere:
    case kSphereShell:
        smin = Vector3f(-r, -r, -r);
        smax = Vector3f(r, r, r);
        break;
    case kHemisphere:
    case kHemisphereShell:
        smin = Vector3f(-r, -r, 0.0f);
        smax = Vector3f(r, r, r);
        break;
    case kCone:
    case kConeShell:
        smin = Vector3f(-r, -r, 0.0f);
        smax = Vector3f(r, r, 0.0f);
        break;
    case kBox:
        smax = Vector3f(0.5f * boxX, 0.5f * boxY, 0.5f * boxZ);
        smin = -smax;
        break;
    case kMesh:
        if (m_ResolvedMesh && m_ResolvedMesh->GetSubMeshCount() > 0)
        {
            // Taken from the mesh itself, not from the cached vertices, so no pass over them is
            // needed.
            const AABB& box = m_ResolvedMesh->GetSubMesh(0).localAABB;
            smin = box.m_Center - box.m_Extent;
            smax = box.m_Center + box.m_Extent;
        }
        break;
    case kConeVolume:
    case kConeVolumeShell:
    {
        // The far end is wider by the sideways part of the slant: radius 1, length 2 and 30
        // degrees give 2 across, and a height of 2 × cos 30, about 1.73.
        const float e = r + length * sinA;
        smin = Vector3f(-e, -e, 0.0f);
        smax = Vector3f(e, e, length * std::cos(a));
        break;
    }
    default:
        break;
    }
    smin = Vector3f(smin.x * emitterScale.x, smin.y * emitterScale.y, smin.z * emitterScale.z);
    smax = Vector3f(smax.x * emitterScale.x, smax.y * emitterScale.y, smax.z * emitterScale.z);

    const bool cone = type == kCone || type == kConeShell;
    // Spheres and meshes can send a particle any way, so they keep the full ±1 box; the branches
    // below narrow it for the others.
    Vector3f dmin(-1.0f, -1.0f, -1.0f), dmax(1.0f, 1.0f, 1.0f);
    if (randomDirection)
    {
        if (cone)
        {
            dmin = Vector3f(-sinA, -sinA, 0.0f);
            dmax = Vector3f(sinA, sinA, 1.0f);
        }
        else
        {
            // With directions both ways, only the size of a distance matters. A far distance of -3
            // left signed would move the low side up by 3 and the high side down, instead of
            // pushing both outwards.
            nearDistance = std::fabs(nearDistance);
            farDistance = std::fabs(farDistance);
        }
    }
    else if (type == kHemisphere || type == kHemisphereShell)
        dmin.z = 0.0f;
    else if (cone || type == kConeVolume || type == kConeVolumeShell)
    {
        dmin = Vector3f(-sinA, -sinA, 0.0f);
        dmax = Vector3f(sinA, sinA, 1.0f);
    }
    else if (type == kBox)
    {
        dmin = Vector3f(0.0f, 0.0f, 0.0f);
        dmax = Vector3f(0.0f, 0.0f, 1.0f);
    }
    for (int k = 0; k < 3; ++k)
    {
        // Covers travel from the origin at the near distance, the shape itself, and the shape plus
        // travel at the far one. A sphere of radius 1 with near 0 and far 5 takes the least of 0,
        // 0, -1 and -6, and on the high side reaches 6.
        const float candidatesLow[4] = {nearDistance * dmin[k], nearDistance * dmax[k], smin[k],
                                        smin[k] + farDistance * dmin[k]};
        const float candidatesHigh[4] = {nearDistance * dmin[k], nearDistance * dmax[k], smax[k],
                                         smax[k] + farDistance * dmax[k]};
        lo[k] = std::min(lo[k], *std::min_element(candidatesLow, candidatesLow + 4));
        hi[k] = std::max(hi[k], *std::max_element(candidatesHigh, candidatesHigh + 4));
    }
}

void ShapeModule::AwakeFromLoad(const ParticleMainSettings& settings)
{
    // Unlinked first, since the node may still be in the list of the mesh used before. The pointer
    // is resolved next, because both the registration and the cache work from it.
    m_MeshNode.RemoveFromList();
    m_ResolvedMesh = m_Mesh.Get();
    if (m_ResolvedMesh)
        m_ResolvedMesh->AddObjectUser(m_MeshNode);
    RebuildMeshCache();
    ResetSeed(settings);
}

void ShapeModule::RebuildMeshCache()
{
    if (!m_ResolvedMesh)
    {
        m_MeshCache.Clear();
        return;
    }
    // A topology the shape cannot place on: no mesh shaping until the next load.
    if (!m_MeshCache.Rebuild(m_ResolvedMesh))
        m_ResolvedMesh = nullptr;
}

// The cache holds copies, not pointers into the mesh, so dropping the pointer is enough to stop
// mesh placement and mesh bounds. A later AwakeFromLoad resolves m_Mesh again.
void ShapeModule::DidDeleteMesh()
{
    m_ResolvedMesh = nullptr;
    m_MeshNode.RemoveFromList();
}

void ShapeModule::ResetSeed(const ParticleMainSettings& settings)
{
    // Restarts the sequence that all placements draw from, so the same seed and the same emissions
    // repeat the same points.
    random.SetSeed(PickParticleSeed(settings.randomSeed));
}

void ShapeModule::CheckConsistency()
{
    // Keeps both values within the choices Start switches on; Start still tests type itself before
    // using it.
    type = std::min(std::max(type, 0), 9);
    placementMode = std::min(std::max(placementMode, 0), 2);
    // Written so that NaN lands on the lower bound.
    angle = angle > 0.0f ? std::min(angle, 90.0f) : 0.0f;
    // Never zero, because sphere shapes use the point as the direction: at radius 0 it would have
    // no length and the particles would lose their speed. NaN ends at 0.01 too.
    radius = radius > 0.01f ? radius : 0.01f;
    length = NonNegative(length);
    boxX = NonNegative(boxX);
    boxY = NonNegative(boxY);
    boxZ = NonNegative(boxZ);
}

template <class TransferFunction> void ShapeModule::Transfer(TransferFunction& transfer)
{
    // The version is set before any field is transferred. The calls after it fix the stream order,
    // and the closing Align pads the trailing flag so that what follows starts on a boundary.
    transfer.SetVersion(2);
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(type, "type");
    transfer.Transfer(radius, "radius");
    transfer.Transfer(angle, "angle");
    transfer.Transfer(length, "length");
    transfer.Transfer(boxX, "boxX");
    transfer.Transfer(boxY, "boxY");
    transfer.Transfer(boxZ, "boxZ");
    transfer.Transfer(placementMode, "placementMode");
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(randomDirection, "randomDirection");
    transfer.Align();
}

template void ShapeModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void ShapeModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void ShapeModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void ShapeModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
