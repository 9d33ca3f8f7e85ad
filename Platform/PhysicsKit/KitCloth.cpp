/*
 * Sets a cloth up from its description and mesh, then drives its stepping, sleep and output. The
 * constructor copies the mesh's indices and places its vertices in the world, so later changes
 * stay within this cloth. Pushes wait in per-particle arrays until Step, which cuts the frame into
 * sub-steps, clears those arrays, decides about sleep and then fills the caller's buffers. An
 * inverse mass of 0 marks a particle that pushes and contacts must leave alone. Positions and
 * targets are copied in by stride, so their source arrays are needed only during the call.
 */
#include "Platform/PhysicsKit/KitCloth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/PhysicsKit/KitClothMesh.h"
#include "Platform/PhysicsKit/KitShape.h"

namespace PhysicsKit
{
namespace
{
// Below this speed (metres per second) a particle counts as resting, when the description leaves it.
const float kDefaultSleepVelocity = 0.15f;

// Copies 12 bytes with memcpy, so the caller's data needs no particular alignment; it relies on x,
// y and z lying one after the other in Vector3f. With a stride of 32, element 3 starts at byte 96.
Vector3f ReadVector(const void* base, uint32_t stride, uint32_t i)
{
    Vector3f v;
    std::memcpy(&v.x, static_cast<const unsigned char*>(base) + static_cast<size_t>(i) * stride, 12);
    return v;
}

// Touches only the 12 bytes of the element, so other attributes interleaved within the stride
// survive.
void WriteVector(void* base, uint32_t stride, uint32_t i, const Vector3f& v)
{
    std::memcpy(static_cast<unsigned char*>(base) + static_cast<size_t>(i) * stride, &v.x, 12);
}

void WriteIndex(void* base, uint32_t stride, bool sixteenBits, uint32_t i, uint32_t value)
{
    unsigned char* at = static_cast<unsigned char*>(base) + static_cast<size_t>(i) * stride;
    if (sixteenBits)
    {
        // The cast keeps the low 16 bits: 65535 is the largest index that survives, and 65536
        // would be stored as 0.
        const uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(at, &v, 2);
    }
    else
        std::memcpy(at, &value, 4);
}
} // namespace

// Most out-of-range settings are clamped rather than rejected. The group keeps its low five bits,
// so 33 becomes 1, and a negative sleep velocity selects the default. The mesh pointer is used
// unchecked and must not be null.
Cloth::Cloth(Scene& scene, const ClothDescription& description)
    : m_Scene(scene), m_Mesh(description.clothMesh), m_UserData(description.userData), m_MeshData(description.meshData),
      m_Flags(description.flags), m_BendingStiffness(Clamp01(description.bendingStiffness)),
      m_StretchingStiffness(Clamp01(description.stretchingStiffness)),
      m_Damping(Clamp01(description.dampingCoefficient)), m_Thickness(std::max(description.thickness, 1e-4f)),
      m_SelfThickness(std::max(description.selfCollisionThickness, 1e-4f)), m_Density(description.density),
      m_Friction(Clamp01(description.friction)), m_Pressure(std::max(description.pressure, 0.0f)),
      m_TearFactor(std::max(description.tearFactor, 1.0f)),
      m_AttachmentTearFactor(std::max(description.attachmentTearFactor, 1.0f)),
      m_AttachmentResponse(Clamp01(description.attachmentResponseCoefficient)),
      m_CollisionResponse(std::max(description.collisionResponseCoefficient, 0.0f)),
      m_Iterations(std::max(1, description.solverIterations)), m_ExternalAcceleration(description.externalAcceleration),
      m_StepAcceleration(0, 0, 0), m_Group(description.collisionGroup & 31), m_WakeUpDefault(description.wakeUpCounter),
      m_WakeCounter(description.wakeUpCounter),
      m_SleepVelocity(description.sleepLinearVelocity < 0 ? kDefaultSleepVelocity : description.sleepLinearVelocity)
{
    m_Mesh->AddReference();
    const std::vector<Vector3f>& rest = m_Mesh->GetVertices();
    const uint32_t count = static_cast<uint32_t>(rest.size());
    // The caller's maxVertices counts only when there is a position buffer, and the capacity is
    // never below the mesh's own vertex count.
    m_Capacity = std::max(count, m_MeshData.positions ? m_MeshData.maxVertices : count);
    m_Positions.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        m_Positions[i] = RotateVectorByQuat(description.globalPose.rotation, rest[i]) + description.globalPose.position;
    m_Predicted = m_Positions;
    m_Velocities.assign(count, Vector3f(0, 0, 0));
    m_PendingVelocity.assign(count, Vector3f(0, 0, 0));
    m_PendingAcceleration.assign(count, Vector3f(0, 0, 0));
    m_InverseMass.assign(count, 1.0f);
    m_Parents.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        m_Parents[i] = i;
    m_Triangles = m_Mesh->GetIndices();

    float area = 0;
    for (size_t t = 0; t + 2 < m_Triangles.size(); t += 3)
        area += 0.5f * Magnitude(Cross(m_Positions[m_Triangles[t + 1]] - m_Positions[m_Triangles[t]],
                                       m_Positions[m_Triangles[t + 2]] - m_Positions[m_Triangles[t]]));
    // Spreads the whole mass evenly: density 0.2 over 2 square metres and 100 vertices gives 0.004
    // per particle. The floor keeps later divisions by the mass finite when the area or density is
    // zero.
    m_ParticleMass = count ? std::max(m_Density * area / static_cast<float>(count), 1e-6f) : 1.0f;
    BuildConstraints();
    // Volume reads m_Predicted and m_Triangles, so both must be filled before this line.
    m_RestVolume = Volume();
}

Cloth::~Cloth()
{
    m_Mesh->RemoveReference();
}

void Cloth::SetFlags(uint32_t flags)
{
    m_Flags = flags;
}

// Clears the velocities so a later wake-up starts from rest; positions and pending pushes are
// kept.
void Cloth::PutToSleep()
{
    m_Sleeping = true;
    m_WakeCounter = 0;
    std::fill(m_Velocities.begin(), m_Velocities.end(), Vector3f(0, 0, 0));
}

void Cloth::WakeUp(float counter)
{
    m_Sleeping = false;
    m_WakeCounter = counter;
}

void Cloth::ForgetShape(const Shape& shape)
{
    DetachFromShape(shape);
}

void Cloth::DetachFromShape(const Shape& shape)
{
    // Runs backwards because erase shifts the later entries down, which would make a forward loop
    // skip one. Each freed particle gets back the inverse mass of 1 the constructor gave it.
    for (size_t i = m_Attachments.size(); i-- > 0;)
        if (m_Attachments[i].shape == &shape)
        {
            m_InverseMass[m_Attachments[i].particle] = 1.0f;
            m_Attachments.erase(m_Attachments.begin() + static_cast<long>(i));
        }
}

// Only queues the push; the cloth moves in a later Step. A sleeping cloth is not woken here, so
// the push stays queued until a step simulates again.
void Cloth::AddDirectedForceAtPos(const Vector3f& position, const Vector3f& force, float radius, int mode)
{
    if (!(radius > 0))
        return;
    for (uint32_t i = 0; i < GetVertexCount(); ++i)
    {
        const float distance = Magnitude(m_Positions[i] - position);
        if (distance > radius || m_InverseMass[i] == 0)
            continue;
        // Linear falloff from the full force at the centre to nothing at the rim: with radius 2, a
        // particle 0.5 away receives 0.75 of the force.
        const Vector3f share = force * (1.0f - distance / radius);
        switch (mode)
        {
        // Impulses and forces are divided by the particle mass, while velocity changes and
        // accelerations apply as given. Unknown modes are treated as forces.
        case kImpulse:
        case kSmoothImpulse:
            m_PendingVelocity[i] += share / m_ParticleMass;
            break;
        case kVelocityChange:
        case kSmoothVelocityChange:
            m_PendingVelocity[i] += share;
            break;
        case kAcceleration:
            m_PendingAcceleration[i] += share;
            break;
        default:
            m_PendingAcceleration[i] += share / m_ParticleMass;
            break;
        }
    }
}

void Cloth::SetPositions(const void* positions, uint32_t stride)
{
    if (!positions)
        return;
    // Sets both arrays together, so the jump does not show up as a difference between predicted
    // and current position.
    for (uint32_t i = 0; i < GetVertexCount(); ++i)
        m_Positions[i] = m_Predicted[i] = ReadVector(positions, stride, i);
}

// A null pointer leaves the earlier targets in force instead of clearing them; the normals and
// coefficients below behave the same way.
void Cloth::SetConstrainPositions(const void* positions, uint32_t stride)
{
    if (!positions)
        return;
    m_Targets.resize(GetVertexCount());
    for (uint32_t i = 0; i < GetVertexCount(); ++i)
        m_Targets[i] = ReadVector(positions, stride, i);
}

void Cloth::SetConstrainNormals(const void* normals, uint32_t stride)
{
    if (!normals)
        return;
    m_TargetNormals.resize(GetVertexCount());
    for (uint32_t i = 0; i < GetVertexCount(); ++i)
        m_TargetNormals[i] = ReadVector(normals, stride, i);
}

void Cloth::SetConstrainCoefficients(const ClothConstrainCoefficients* coefficients, uint32_t stride)
{
    if (!coefficients)
        return;
    m_Coefficients.resize(GetVertexCount());
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(coefficients);
    for (uint32_t i = 0; i < GetVertexCount(); ++i)
        std::memcpy(&m_Coefficients[i], bytes + static_cast<size_t>(i) * stride, sizeof(ClothConstrainCoefficients));
}

// Sums the signed volumes of the tetrahedra between the origin and each triangle. For a closed
// mesh the parts outside cancel, leaving the enclosed volume, whose sign follows the winding. The
// corner triangle (1,0,0), (0,1,0), (0,0,1) contributes 1/6.
float Cloth::Volume() const
{
    float volume = 0;
    for (size_t t = 0; t + 2 < m_Triangles.size(); t += 3)
        volume +=
            Dot(m_Predicted[m_Triangles[t]], Cross(m_Predicted[m_Triangles[t + 1]], m_Predicted[m_Triangles[t + 2]])) /
            6.0f;
    return volume;
}

void Cloth::WriteResults()
{
    const uint32_t count = std::min(GetVertexCount(), m_MeshData.maxVertices);
    std::vector<Vector3f> normals(count, Vector3f(0, 0, 0));
    for (size_t t = 0; t + 2 < m_Triangles.size(); t += 3)
    {
        const uint32_t a = m_Triangles[t], b = m_Triangles[t + 1], c = m_Triangles[t + 2];
        // Left unnormalised on purpose of weighting: the cross product's length is twice the
        // triangle's area, so large triangles count for more in a shared vertex's normal.
        const Vector3f n = Cross(m_Positions[b] - m_Positions[a], m_Positions[c] - m_Positions[a]);
        for (uint32_t v : {a, b, c})
            if (v < count)
                normals[v] += n;
    }
    if (m_MeshData.positions)
        for (uint32_t i = 0; i < count; ++i)
            WriteVector(m_MeshData.positions, m_MeshData.positionStrideBytes, i, m_Positions[i]);
    if (m_MeshData.normals)
        for (uint32_t i = 0; i < count; ++i)
        {
            // A vertex without any triangle of real area gets a zero normal instead of a division
            // by almost nothing.
            const float length = Magnitude(normals[i]);
            WriteVector(m_MeshData.normals, m_MeshData.normalStrideBytes, i,
                        length > 1e-12f ? normals[i] / length : Vector3f(0, 0, 0));
        }
    if (m_MeshData.numVertices)
        *m_MeshData.numVertices = count;
    const bool sixteen = (m_MeshData.flags & kClothMeshData16BitIndices) != 0;
    const uint32_t indexCount = std::min(static_cast<uint32_t>(m_Triangles.size()), m_MeshData.maxIndices);
    if (m_MeshData.indices)
        for (uint32_t i = 0; i < indexCount; ++i)
            WriteIndex(m_MeshData.indices, m_MeshData.indexStrideBytes, sixteen, i, m_Triangles[i]);
    // Without an index buffer the reported count is 0, so the caller never sees a count for data
    // that was not written.
    if (m_MeshData.numIndices)
        *m_MeshData.numIndices = m_MeshData.indices ? indexCount : 0;
    const uint32_t parentCount = std::min(count, m_MeshData.maxParentIndices);
    if (m_MeshData.parentIndices)
        for (uint32_t i = 0; i < parentCount; ++i)
            WriteIndex(m_MeshData.parentIndices, m_MeshData.parentIndexStrideBytes, sixteen, i, m_Parents[i]);
    if (m_MeshData.numParentIndices)
        *m_MeshData.numParentIndices = m_MeshData.parentIndices ? parentCount : 0;
}

void Cloth::Step(float dt, const Vector3f& gravity)
{
    // Written as a negation so that a NaN dt is refused along with zero and negative ones. A
    // sleeping cloth leaves the caller's buffers as they were.
    if (m_Sleeping || !(dt > 0) || GetVertexCount() == 0)
        return;
    if ((m_Flags & kClothStatic) == 0)
    {
        // Sub-steps of at most 1/60 s keep the constraints stiff at the engine's larger frame steps.
        const int steps = std::max(1, static_cast<int>(std::ceil(dt * 60.0f - 1e-4f)));
        // A dt of 0.02 gives two sub-steps of 0.01. The small subtraction above keeps a dt of 1/60
        // at one sub-step when rounding lifts the product slightly over 1.
        const float h = dt / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i)
            SubStep(h, gravity);
        // Cleared only after the loop, so the queued pushes remain readable in every sub-step.
        std::fill(m_PendingVelocity.begin(), m_PendingVelocity.end(), Vector3f(0, 0, 0));
        std::fill(m_PendingAcceleration.begin(), m_PendingAcceleration.end(), Vector3f(0, 0, 0));
        UpdateSleep(dt);
    }
    // Runs even when UpdateSleep has just put the cloth to sleep, so the caller receives the final
    // resting shape. A static cloth skips the simulation but still gets its output.
    WriteResults();
}

void Cloth::UpdateSleep(float dt)
{
    float fastest = 0;
    for (const Vector3f& v : m_Velocities)
        fastest = std::max(fastest, SqrMagnitude(v));
    // Compares squares to avoid a root per particle: a limit of 0.15 is tested as 0.0225. One fast
    // particle is enough to keep the whole cloth awake.
    if (fastest > m_SleepVelocity * m_SleepVelocity)
    {
        // Raises the counter but never lowers it, so a longer time given to WakeUp is not cut
        // short by movement.
        m_WakeCounter = std::max(m_WakeCounter, m_WakeUpDefault);
        return;
    }
    m_WakeCounter -= dt;
    if (m_WakeCounter <= 0)
        PutToSleep();
}
} // namespace PhysicsKit
