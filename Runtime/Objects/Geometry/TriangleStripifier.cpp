#include "Runtime/Objects/Geometry/TriangleStripifier.h"

#include <functional>
#include <queue>
#include <unordered_map>
#include <utility>

namespace
{
uint64_t EdgeKey(uint32_t from, uint32_t to)
{
    return ((uint64_t)from << 32) | to;
}

struct Corner
{
    int triangle;
    uint32_t third; // the vertex opposite the edge
};

class StripBuilder
{
  public:
    StripBuilder(const uint32_t* indices, int triangleCount)
    {
        for (int t = 0; t < triangleCount; ++t)
        {
            const uint32_t* v = indices + 3 * t;
            if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2])
                continue;
            int id = (int)m_Triangles.size();
            m_Triangles.push_back({v[0], v[1], v[2]});
            for (int i = 0; i < 3; ++i)
                m_Edges[EdgeKey(v[i], v[(i + 1) % 3])].push_back({id, v[(i + 2) % 3]});
        }
        m_Used.assign(m_Triangles.size(), false);
        m_TrialStamp.assign(m_Triangles.size(), 0);
        m_Degree.assign(m_Triangles.size(), 0);
        for (int t = 0; t < (int)m_Triangles.size(); ++t)
            ForEachNeighbour(t, [&](int) { ++m_Degree[t]; });
    }

    void Build(std::vector<std::vector<uint32_t>>& strips)
    {
        typedef std::pair<int, int> Entry; // degree, triangle
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> starts;
        for (int t = 0; t < (int)m_Triangles.size(); ++t)
            starts.push({m_Degree[t], t});
        while (!starts.empty())
        {
            Entry entry = starts.top();
            starts.pop();
            int t = entry.second;
            if (m_Used[t] || entry.first != m_Degree[t])
                continue;

            std::vector<uint32_t> best;
            std::vector<int> bestTriangles;
            for (int rotation = 0; rotation < 3; ++rotation)
            {
                std::vector<uint32_t> strip;
                std::vector<int> triangles;
                Follow(t, rotation, strip, triangles);
                if (triangles.size() > bestTriangles.size())
                {
                    best.swap(strip);
                    bestTriangles.swap(triangles);
                }
            }
            for (int used : bestTriangles)
            {
                m_Used[used] = true;
                ForEachNeighbour(used,
                                 [&](int n)
                                 {
                                     if (!m_Used[n])
                                         starts.push({--m_Degree[n], n});
                                 });
            }
            strips.push_back(std::move(best));
        }
    }

  private:
    struct Triangle
    {
        uint32_t v[3];
    };

    template <typename F> void ForEachNeighbour(int t, F f) const
    {
        const uint32_t* v = m_Triangles[t].v;
        for (int i = 0; i < 3; ++i)
        {
            auto it = m_Edges.find(EdgeKey(v[(i + 1) % 3], v[i]));
            if (it == m_Edges.end())
                continue;
            for (const Corner& corner : it->second)
                if (corner.triangle != t)
                    f(corner.triangle);
        }
    }

    // Extends a strip from triangle t (rotated) along unused triangles.
    void Follow(int t, int rotation, std::vector<uint32_t>& strip, std::vector<int>& triangles)
    {
        ++m_Trial;
        const uint32_t* v = m_Triangles[t].v;
        for (int i = 0; i < 3; ++i)
            strip.push_back(v[(rotation + i) % 3]);
        triangles.push_back(t);
        m_TrialStamp[t] = m_Trial;
        for (;;)
        {
            size_t n = strip.size();
            uint32_t x = strip[n - 2], y = strip[n - 1];
            // Even triangles run x->y; odd ones are written swapped, so they run y->x.
            bool odd = ((n - 2) & 1) != 0;
            auto it = m_Edges.find(odd ? EdgeKey(y, x) : EdgeKey(x, y));
            if (it == m_Edges.end())
                return;
            const Corner* next = nullptr;
            for (const Corner& corner : it->second)
            {
                if (!m_Used[corner.triangle] && m_TrialStamp[corner.triangle] != m_Trial)
                {
                    next = &corner;
                    break;
                }
            }
            if (!next)
                return;
            strip.push_back(next->third);
            triangles.push_back(next->triangle);
            m_TrialStamp[next->triangle] = m_Trial;
        }
    }

    std::vector<Triangle> m_Triangles;
    std::unordered_map<uint64_t, std::vector<Corner>> m_Edges; // directed edge -> triangles holding it
    std::vector<bool> m_Used;
    std::vector<unsigned> m_TrialStamp;
    std::vector<int> m_Degree;
    unsigned m_Trial = 0;
};
} // namespace

bool TriangleStripifier::Stripify(const uint32_t* indices, int triangleCount)
{
    m_Strips.clear();
    m_Done = false;
    if (triangleCount < 0 || (triangleCount > 0 && !indices))
        return false;
    StripBuilder builder(indices, triangleCount);
    builder.Build(m_Strips);
    m_Done = true;
    return true;
}

bool TriangleStripifier::GetStrips(std::vector<Strip>& strips) const
{
    strips.clear();
    if (!m_Done)
        return false;
    for (const std::vector<uint32_t>& strip : m_Strips)
        strips.push_back({strip.data(), (int)strip.size()});
    return true;
}
