// The cloth's position-based step: integrate, project the constraints, collide, derive velocities.
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitClothMesh.h"

namespace PhysicsKit
{
namespace
{
uint64_t EdgeKey(uint32_t a, uint32_t b)
{
    return a < b ? (uint64_t(a) << 32 | b) : (uint64_t(b) << 32 | a);
}

// Stiffness per iteration that gives `stiffness` over all of them, so the iteration count does not
// change how soft the cloth is.
float IterationStiffness(float stiffness, int iterations)
{
    return 1.0f - std::pow(1.0f - std::min(stiffness, 1.0f), 1.0f / static_cast<float>(iterations));
}

// Damping is a share of the velocity lost per 1/50 s, so it reads the same at every step size.
float DampingFactor(float damping, float h)
{
    return std::pow(1.0f - std::min(damping, 0.999f), h * 50.0f);
}
} // namespace

void Cloth::BuildConstraints()
{
    m_Stretch.clear();
    m_Bend.clear();
    const uint32_t count = GetVertexCount();
    m_Neighbours.assign(count, std::vector<uint32_t>());
    // Rest lengths come from the cooked mesh, so a torn vertex keeps its copy's lengths.
    const std::vector<Vector3f>& rest = m_Mesh->GetVertices();
    auto restLength = [&](uint32_t a, uint32_t b) { return Magnitude(rest[m_Parents[a]] - rest[m_Parents[b]]); };
    // Each edge with the vertex opposite it in its first triangle; a second triangle adds a bend.
    std::map<uint64_t, uint32_t> opposite;
    for (size_t t = 0; t + 2 < m_Triangles.size(); t += 3)
        for (int e = 0; e < 3; ++e)
        {
            const uint32_t a = m_Triangles[t + e], b = m_Triangles[t + (e + 1) % 3], c = m_Triangles[t + (e + 2) % 3];
            const uint64_t key = EdgeKey(a, b);
            auto found = opposite.find(key);
            if (found == opposite.end())
            {
                opposite.emplace(key, c);
                m_Stretch.push_back({a, b, restLength(a, b)});
                m_Neighbours[a].push_back(b);
                m_Neighbours[b].push_back(a);
            }
            else if (found->second != c)
                m_Bend.push_back({found->second, c, restLength(found->second, c)});
        }
    for (std::vector<uint32_t>& list : m_Neighbours)
        std::sort(list.begin(), list.end());
    m_StretchSchedule = ScheduleEdges(m_Stretch, count);
    m_BendSchedule = ScheduleEdges(m_Bend, count);
}

// Projecting the edges one after another in mesh order makes each wait for the one before, which
// nearly always shares a particle with it. Two edges without a common particle touch disjoint data,
// so swapping them gives the same bits; this order groups the edges into runs of such independent
// edges (an edge's run comes after the run of every earlier edge it shares a particle with), so the
// processor overlaps their projections while the results stay those of the mesh order.
std::vector<Cloth::Edge> Cloth::ScheduleEdges(const std::vector<Edge>& edges, uint32_t vertexCount)
{
    std::vector<uint32_t> nextRun(vertexCount, 0); // first run free for each particle
    std::vector<uint32_t> runOf(edges.size());
    uint32_t runs = 0;
    for (size_t i = 0; i < edges.size(); ++i)
    {
        const uint32_t run = std::max(nextRun[edges[i].a], nextRun[edges[i].b]);
        runOf[i] = run;
        nextRun[edges[i].a] = nextRun[edges[i].b] = run + 1;
        runs = std::max(runs, run + 1);
    }
    std::vector<uint32_t> start(runs + 1, 0);
    for (uint32_t run : runOf)
        ++start[run + 1];
    for (uint32_t r = 0; r < runs; ++r)
        start[r + 1] += start[r];
    std::vector<Edge> scheduled(edges.size());
    for (size_t i = 0; i < edges.size(); ++i)
        scheduled[start[runOf[i]]++] = edges[i];
    return scheduled;
}

void Cloth::SolveEdges(const std::vector<Edge>& edges, float stiffness)
{
    for (const Edge& edge : edges)
    {
        const float wa = m_InverseMass[edge.a], wb = m_InverseMass[edge.b];
        if (wa + wb == 0)
            continue;
        const Vector3f delta = m_Predicted[edge.b] - m_Predicted[edge.a];
        const float length = Magnitude(delta);
        if (length < 1e-9f)
            continue;
        const Vector3f correction = delta * (stiffness * (length - edge.rest) / (length * (wa + wb)));
        m_Predicted[edge.a] += correction * wa;
        m_Predicted[edge.b] -= correction * wb;
    }
}

// Inflates a closed cloth towards pressure x its rest volume.
void Cloth::SolvePressure()
{
    const float target = m_Pressure * m_RestVolume;
    const float error = Volume() - target;
    std::vector<Vector3f> gradient(GetVertexCount(), Vector3f(0, 0, 0));
    for (size_t t = 0; t + 2 < m_Triangles.size(); t += 3)
    {
        const uint32_t a = m_Triangles[t], b = m_Triangles[t + 1], c = m_Triangles[t + 2];
        gradient[a] += Cross(m_Predicted[b], m_Predicted[c]) / 6.0f;
        gradient[b] += Cross(m_Predicted[c], m_Predicted[a]) / 6.0f;
        gradient[c] += Cross(m_Predicted[a], m_Predicted[b]) / 6.0f;
    }
    float sum = 0;
    for (uint32_t i = 0; i < GetVertexCount(); ++i)
        sum += m_InverseMass[i] * SqrMagnitude(gradient[i]);
    if (sum < 1e-12f)
        return;
    const float lambda = -error / sum;
    for (uint32_t i = 0; i < GetVertexCount(); ++i)
        m_Predicted[i] += gradient[i] * (lambda * m_InverseMass[i]);
}

// Each particle with a target stays inside its allowed sphere and outside its collision sphere.
void Cloth::SolveTargets()
{
    const uint32_t count = std::min<uint32_t>(GetVertexCount(), static_cast<uint32_t>(m_Targets.size()));
    const bool haveNormals = m_TargetNormals.size() >= count;
    for (uint32_t i = 0; i < count; ++i)
    {
        const ClothConstrainCoefficients c =
            i < m_Coefficients.size() ? m_Coefficients[i] : ClothConstrainCoefficients();
        const Vector3f normal = haveNormals ? m_TargetNormals[i] : Vector3f(0, 0, 0);
        const float maxDistance = std::max(c.maxDistance, 0.0f);
        const Vector3f centre = m_Targets[i] + normal * (c.maxDistanceBias * maxDistance);
        Vector3f offset = m_Predicted[i] - centre;
        const float distance = Magnitude(offset);
        if (distance > maxDistance)
            m_Predicted[i] = distance > 1e-9f ? centre + offset * (maxDistance / distance) : centre;
        if (haveNormals && c.collisionSphereRadius > 0)
        {
            const Vector3f sphere = m_Targets[i] - normal * (c.collisionSphereRadius + c.collisionSphereDistance);
            offset = m_Predicted[i] - sphere;
            const float d = Magnitude(offset);
            if (d < c.collisionSphereRadius && d > 1e-9f)
                m_Predicted[i] = sphere + offset * (c.collisionSphereRadius / d);
        }
    }
}

// Particles closer than twice the self-collision thickness that are not neighbours push apart.
void Cloth::SolveSelfCollision()
{
    const float reach = 2.0f * m_SelfThickness;
    const float cell = reach;
    std::unordered_map<uint64_t, std::vector<uint32_t>> grid;
    auto keyOf = [cell](int x, int y, int z)
    {
        return (uint64_t(uint32_t(x) & 0x1FFFFF) << 42) | (uint64_t(uint32_t(y) & 0x1FFFFF) << 21) |
               uint64_t(uint32_t(z) & 0x1FFFFF);
    };
    const uint32_t count = GetVertexCount();
    std::vector<int> cells(static_cast<size_t>(count) * 3);
    for (uint32_t i = 0; i < count; ++i)
    {
        for (int k = 0; k < 3; ++k)
            cells[i * 3 + k] = static_cast<int>(std::floor(m_Predicted[i][k] / cell));
        grid[keyOf(cells[i * 3], cells[i * 3 + 1], cells[i * 3 + 2])].push_back(i);
    }
    for (uint32_t i = 0; i < count; ++i)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz)
                {
                    auto found = grid.find(keyOf(cells[i * 3] + dx, cells[i * 3 + 1] + dy, cells[i * 3 + 2] + dz));
                    if (found == grid.end())
                        continue;
                    for (uint32_t j : found->second)
                    {
                        if (j <= i || std::binary_search(m_Neighbours[i].begin(), m_Neighbours[i].end(), j))
                            continue;
                        const float wi = m_InverseMass[i], wj = m_InverseMass[j];
                        const Vector3f delta = m_Predicted[j] - m_Predicted[i];
                        const float d = Magnitude(delta);
                        if (d >= reach || d < 1e-9f || wi + wj == 0)
                            continue;
                        const Vector3f push = delta * ((reach - d) / (d * (wi + wj)));
                        m_Predicted[i] -= push * wi;
                        m_Predicted[j] += push * wj;
                    }
                }
}

void Cloth::SubStep(float h, const Vector3f& gravity)
{
    const uint32_t count = GetVertexCount();
    Vector3f acceleration = m_ExternalAcceleration;
    if (m_Flags & kClothGravity)
        acceleration += gravity;
    m_StepAcceleration = acceleration;
    const float damping = (m_Flags & kClothDamping) ? DampingFactor(m_Damping, h) : 1.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (m_InverseMass[i] == 0)
        {
            m_Predicted[i] = m_Positions[i];
            continue;
        }
        Vector3f& v = m_Velocities[i];
        v += m_PendingVelocity[i] + (acceleration + m_PendingAcceleration[i]) * h;
        v *= damping;
        m_Predicted[i] = m_Positions[i] + v * h;
    }
    std::fill(m_PendingVelocity.begin(), m_PendingVelocity.end(), Vector3f(0, 0, 0));

    MeasureAttachments();
    const float stretch = IterationStiffness(m_StretchingStiffness, m_Iterations);
    const float bend = IterationStiffness(m_BendingStiffness, m_Iterations);
    for (int iteration = 0; iteration < m_Iterations; ++iteration)
    {
        SolveEdges(m_StretchSchedule, stretch);
        if ((m_Flags & kClothBending) && m_BendingStiffness > 0)
            SolveEdges(m_BendSchedule, bend);
        if ((m_Flags & kClothPressure) && m_Pressure > 0)
            SolvePressure();
        SolveTargets();
        SolveAttachments(h, false);
    }
    if (m_Flags & kClothSelfCollision)
        SolveSelfCollision();
    if ((m_Flags & kClothDisableCollision) == 0)
        CollideWithScene(h);
    SolveTargets();
    SolveAttachments(h, true);

    for (uint32_t i = 0; i < count; ++i)
    {
        m_Velocities[i] = (m_Predicted[i] - m_Positions[i]) / h;
        m_Positions[i] = m_Predicted[i];
    }
    if (m_Flags & kClothTearable)
    {
        // A few tears per sub-step at most: each split changes the constraints the next one reads.
        for (int i = 0; i < 4 && TearOnce(); ++i)
        {
        }
    }
}
} // namespace PhysicsKit
