// Tearing: an edge stretched past the tear factor splits one of its vertices in two, into the
// capacity the caller reserved. The new vertex remembers its parent; triangles keep their count.
#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/KitCloth.h"

namespace PhysicsKit
{
bool Cloth::TearOnce()
{
    if (GetVertexCount() >= m_Capacity)
        return false;
    const Edge* worst = nullptr;
    float worstRatio = m_TearFactor;
    for (const Edge& edge : m_Stretch)
    {
        if (edge.rest <= 0)
            continue;
        const float ratio = Magnitude(m_Positions[edge.a] - m_Positions[edge.b]) / edge.rest;
        if (ratio > worstRatio)
        {
            worstRatio = ratio;
            worst = &edge;
        }
    }
    if (!worst)
        return false;
    const Edge edge = *worst;
    return SplitVertex(edge.a, edge.b) || SplitVertex(edge.b, edge.a);
}

// Cuts the fan of triangles around `vertex` along the edge to `across` (and, for a vertex inside the
// cloth, along the edge pointing most away from it), and gives one side a new copy of the vertex.
bool Cloth::SplitVertex(uint32_t vertex, uint32_t across)
{
    std::vector<size_t> fan; // triangle starts
    for (size_t t = 0; t + 2 < m_Triangles.size(); t += 3)
        if (m_Triangles[t] == vertex || m_Triangles[t + 1] == vertex || m_Triangles[t + 2] == vertex)
            fan.push_back(t);
    if (fan.size() < 2)
        return false;
    auto others = [this, vertex](size_t t, uint32_t out[2])
    {
        int n = 0;
        for (int k = 0; k < 3; ++k)
            if (m_Triangles[t + k] != vertex && n < 2)
                out[n++] = m_Triangles[t + k];
    };
    // The second cut: the fan's edge whose direction is farthest from the torn one.
    const Vector3f tornDirection = Normalize(m_Positions[across] - m_Positions[vertex]);
    uint32_t opposite = across;
    float lowest = 2.0f;
    for (size_t t : fan)
    {
        uint32_t pair[2];
        others(t, pair);
        for (uint32_t o : pair)
        {
            const float d = Dot(Normalize(m_Positions[o] - m_Positions[vertex]), tornDirection);
            if (o != across && d < lowest)
            {
                lowest = d;
                opposite = o;
            }
        }
    }
    // Triangles are joined when they share an edge at the vertex that is not cut.
    std::vector<int> side(fan.size(), -1);
    side[0] = 0;
    std::vector<size_t> stack(1, 0);
    while (!stack.empty())
    {
        const size_t i = stack.back();
        stack.pop_back();
        uint32_t a[2];
        others(fan[i], a);
        for (size_t j = 0; j < fan.size(); ++j)
        {
            if (side[j] >= 0)
                continue;
            uint32_t b[2];
            others(fan[j], b);
            for (uint32_t x : a)
                if ((x == b[0] || x == b[1]) && x != across && x != opposite)
                {
                    side[j] = 0;
                    stack.push_back(j);
                    break;
                }
        }
    }
    if (std::find(side.begin(), side.end(), -1) == side.end())
        return false;

    const uint32_t copy = GetVertexCount();
    m_Positions.push_back(m_Positions[vertex]);
    m_Predicted.push_back(m_Predicted[vertex]);
    m_Velocities.push_back(m_Velocities[vertex]);
    m_PendingVelocity.push_back(Vector3f(0, 0, 0));
    m_PendingAcceleration.push_back(Vector3f(0, 0, 0));
    m_InverseMass.push_back(m_InverseMass[vertex]);
    m_Parents.push_back(m_Parents[vertex]);
    if (!m_Targets.empty())
        m_Targets.push_back(m_Targets[vertex]);
    if (!m_TargetNormals.empty())
        m_TargetNormals.push_back(m_TargetNormals[vertex]);
    if (!m_Coefficients.empty())
        m_Coefficients.push_back(m_Coefficients[vertex]);
    for (size_t i = 0; i < fan.size(); ++i)
        if (side[i] < 0)
            for (int k = 0; k < 3; ++k)
                if (m_Triangles[fan[i] + k] == vertex)
                    m_Triangles[fan[i] + k] = copy;
    BuildConstraints();
    return true;
}
} // namespace PhysicsKit
