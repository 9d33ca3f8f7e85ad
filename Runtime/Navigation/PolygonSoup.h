#pragma once
// The polygon soup of carving: the ground polygons of one tile, relative to the tile centre, out of
// which obstacle hulls are cut. A polygon a hull touches is replaced by convex pieces of at most 6
// vertices covering the polygon minus the hull; vertices are welded on a grid of quantum q (from the
// tile width) so that pieces of different cuts share exact vertices, and afterwards the soup drops
// unused vertices and finds shared edges for the tile writer. Vertex indices are 16-bit: a soup holds
// at most 65535 vertices, and one that would grow past them refuses the vertex and reports overflow.
// Made and used by one tile rebuild on the main thread.
//
//   PolygonSoup soup;
//   if (soup.Create(tileWidth)) { load the tile; soup.CutHulls(hulls); soup.CompactVertices();
//                                 soup.BuildAdjacency(); }
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"

struct SoupPolygon
{
    uint16_t neighbours[6]; // neighbour polygon index + 1, 0 = none
    uint16_t verts[6];
    uint8_t vertCount;
    uint8_t carved; // 0 copied from the tile, 1 made by a cut
};

struct HullPlane
{
    Vector3f normal; // unit
    float d;         // signed distance of x: normal · x + d; inside where every distance is ≤ 0
};
typedef std::vector<HullPlane> Hull;

class PolygonSoup
{
  public:
    static constexpr uint16_t kNoVertex = 0xFFFF;
    static constexpr int kMaxVertices = 65535;

    // The weld quantum for a tile of this width: 1 / trunc(16384 / width); false (and nothing usable)
    // for a width outside (0, 16384], where the quantum is not finite.
    bool Create(float tileWidth);
    void Reserve(int vertexCount, int polygonCount);
    // Snapped and appended without looking for an equal vertex; kNoVertex when the soup is full.
    uint16_t AppendVertex(const Vector3f& position);
    // The first stored vertex equal to the snapped position, else a new one.
    uint16_t WeldVertex(const Vector3f& position);
    void AddPolygon(const uint16_t* verts, int count, int tag);
    void AddWeldedPolygon(const Vector3f* positions, int count, int tag);

    // Cuts the hulls out in order; true when at least one polygon was cut.
    bool CutHulls(const std::vector<Hull>& hulls);
    // Renumbers the vertices in order of first use by the polygons; unused ones disappear.
    void CompactVertices();
    // Neighbours through edges whose vertex indices match.
    void BuildAdjacency();

    Vector3f Snap(const Vector3f& v) const;
    float quantum() const { return m_Quantum; }
    // A vertex was refused because the soup was full: the soup is not to be written.
    bool overflowed() const { return m_Overflowed; }
    const std::vector<SoupPolygon>& polygons() const { return m_Polygons; }
    const std::vector<Vector3f>& vertices() const { return m_Vertices; }
    const std::vector<int32_t>& tags() const { return m_Tags; }

  private:
    uint32_t bucketOf(const Vector3f& snapped) const;
    uint16_t link(const Vector3f& snapped);

    std::vector<SoupPolygon> m_Polygons;
    std::vector<Vector3f> m_Vertices;
    std::vector<int32_t> m_Tags;
    std::vector<uint16_t> m_Buckets; // 4096 chain heads
    std::vector<uint16_t> m_Chain;   // next vertex of the same bucket, per vertex
    float m_Quantum = 0.0f;
    bool m_Overflowed = false;
};
