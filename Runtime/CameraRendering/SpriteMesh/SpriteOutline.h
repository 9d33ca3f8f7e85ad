#pragma once
// One closed outline traced from a sprite's alpha, in pixels of the sprite's rectangle. Built from the
// traced corner contour: staircases reduced to straight runs, then pushed `offset` pixels outward
// along the vertex normals. Simplify always starts again from that built outline.
#include <cstddef>
#include <vector>

struct OutlineVertex
{
    float x = 0, y = 0;
    float nx = 0, ny = 0;   // unit normal, (0, 0) where undefined
    int convexity = 1;      // +1 or -1
    float accumulated = 0;  // cost inherited from removed neighbours
    float cost = -1;        // cost of removing this vertex; -1 = not removable
    float displacement = 0; // how far the neighbours move along their normals when it goes
};

struct OutlinePoint
{
    int x, y;
};

class SpriteOutline
{
  public:
    enum Sign : char
    {
        kSolid = '+',
        kHole = '-',
    };
    enum SimplifyMode
    {
        kSplitSpans = 0,
        kCollapseByArea = 1,
    };

    // `contour` is oriented already ('+' positive signed area, '-' negative); `area` is positive.
    SpriteOutline(const std::vector<OutlinePoint>& contour, int width, int height, Sign sign, float area, float offset);

    Sign GetSign() const { return m_Sign; }
    float GetArea() const { return m_Area; }
    const std::vector<OutlineVertex>& GetVertices() const { return m_Vertices; }
    // The vertex count before simplification, which the detail applies to.
    size_t GetBuiltVertexCount() const { return m_SavedVertices.size(); }
    // min x, min y, max x, max y, within [0, width] x [0, height].
    const float* GetBounds() const { return m_Bounds; }

    // detail 1 keeps the built outline, 0 asks for the fewest vertices; outlines of fewer than 5
    // vertices stay as built. Every vertex is then rounded to whole pixels.
    void Simplify(float detail, int mode);

    // A copy without the vertices that lie within 1e-4 of the segment between their neighbours.
    std::vector<OutlineVertex> WithoutCollinearVertices() const;

  private:
    void ReduceToRuns();
    void ReduceRunRecursive(int first, int last, std::vector<int>& emitted) const;
    void ComputeNormal(int index);
    void RecalculateBounds();

    void SplitSpans(int target);
    void CollapseByArea(int target);
    void ComputeConvexity(int index);
    void ComputeRemovalCostDirect(int index);
    void ComputeRemovalCostPushed(int index);
    bool CollapseCheapestVertex(std::vector<int>& updateList);
    bool SegmentCrossesOutline(float ax, float ay, float bx, float by, int endA, int endB) const;
    void ClipToBounds();

    int Wrap(int index) const;

    std::vector<OutlineVertex> m_Vertices;
    std::vector<OutlineVertex> m_SavedVertices;
    int m_Width;
    int m_Height;
    Sign m_Sign;
    float m_Area;
    float m_Bounds[4];
};
