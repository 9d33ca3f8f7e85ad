#pragma once
// Turns the alpha of a sprite's pixel rectangle into closed outlines and a triangle mesh, in pixels of
// the rectangle (x to the right, y along the rows in memory order).
//
//   SpriteMeshGenerator generator;
//   generator.GenerateOutlines(pixels, width, height, detail, tolerance, holes, 1, 1.0f, 1);
//   generator.GetOutline(0); generator.Tessellate(vertices, indices); generator.GetOutlinesRect(rect);
//
// One generator serves one sprite generation, on one thread.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/CameraRendering/SpriteMesh/BitMask.h"
#include "Runtime/CameraRendering/SpriteMesh/SpriteOutline.h"
#include "Runtime/Foundation/Math/Vector2f.h"

struct ColorRGBA32;
struct Rectf;

// The index of a vertex of `vertices` within 1e-5 of (x, y) in both axes, the first such; else the
// point is appended and its new index returned.
uint32_t FindOrAppendSharedVertex(std::vector<Vector2f>& vertices, float x, float y);

class SpriteMeshGenerator
{
  public:
    // A pixel is solid when its alpha is above `alphaTolerance`; the solid area grows by `dilation`
    // pixels (city-block) before tracing. A negative detail chooses it from the shape (and drops
    // holes smaller than a quarter of the rectangle). `outwardOffset` pushes every outline outward.
    void GenerateOutlines(const ColorRGBA32* pixels, int width, int height, float detail, uint8_t alphaTolerance,
                          bool keepHoles, int dilation, float outwardOffset, int simplifyMode);

    int GetOutlineCount() const { return int(m_Outlines.size()); }
    const SpriteOutline& GetOutlineData(int index) const { return m_Outlines[size_t(index)]; }
    // Outline `index` without its near-collinear vertices.
    std::vector<Vector2f> GetOutline(int index) const;
    // (min x, min y, width, height) over every outline's bounds; false without outlines.
    bool GetOutlinesRect(Rectf& rect) const;
    // Triangles of every outline under the non-zero rule, vertices shared within 1e-5 and rounded to
    // whole pixels. Without outlines the outputs are left as they were; a tessellator failure leaves
    // them empty.
    void Tessellate(std::vector<Vector2f>& vertices, std::vector<uint32_t>& indices) const;
    // The detail GenerateOutlines chose or was given.
    float GetDetail() const { return m_Detail; }

  private:
    void BuildCornerMask(const ColorRGBA32* pixels, int width, int height, uint8_t alphaTolerance, int dilation,
                         BitMask& corners) const;
    // Appends the next contour; false when the working mask is empty.
    bool TraceNextOutline(std::vector<OutlinePoint>& contour, char& sign, float& signedArea);
    bool FindNextContourPoint(const OutlinePoint& previous, const OutlinePoint& current, OutlinePoint& next) const;
    void EraseOutlineRegion(const std::vector<OutlinePoint>& contour);
    float ComputeAutoDetail(float areaSum) const;

    std::vector<SpriteOutline> m_Outlines;
    BitMask m_SolidCorners;
    BitMask m_WorkingCorners;
    float m_Detail = 0;
};
