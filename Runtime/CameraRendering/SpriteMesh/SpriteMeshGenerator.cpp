/*
 * Marks the four corners of each solid pixel in a bit mask, walks the borders of the marked
 * corners into closed contours, and builds a SpriteOutline from each one it keeps. Two masks drive
 * the trace: m_SolidCorners stays as built and tells solid from hole, while m_WorkingCorners loses
 * the traced regions until it is empty. GenerateOutlines has to run first, since GetOutline,
 * GetOutlinesRect and Tessellate read the outlines it leaves. Solid contours run with positive
 * signed area and holes with negative, which the winding rule in Tessellate depends on.
 */
#include "Runtime/CameraRendering/SpriteMesh/SpriteMeshGenerator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>

#include "Platform/Tessellator/PolygonTessellator.h"
#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/CameraRendering/SpriteMesh/ContourDirection.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"

namespace
{
// Grows the set pixels by up to `distance` steps (city-block distance, two passes).
void DilateSpriteMask(BitMask& mask, int distance)
{
    const int width = mask.GetWidth(), height = mask.GetHeight();
    std::vector<int> d(size_t(width) * size_t(height));
    // width + height is more than the distance between any two pixels of the grid, so it stands
    // for "no solid pixel found yet".
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            d[size_t(x + y * width)] = mask.Get(x, y) ? 0 : width + height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            int& v = d[size_t(x + y * width)];
            if (y > 0)
                v = std::min(v, d[size_t(x + (y - 1) * width)] + 1);
            if (x > 0)
                v = std::min(v, d[size_t(x - 1 + y * width)] + 1);
        }
    // The first pass carries distances from above and from the left, this one from below and from
    // the right. A value is final once visited here, so the pixel can be set at once; the passes
    // compare d and not the mask, so new pixels do not spread further.
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x)
        {
            int& v = d[size_t(x + y * width)];
            if (y + 1 < height)
                v = std::min(v, d[size_t(x + (y + 1) * width)] + 1);
            if (x + 1 < width)
                v = std::min(v, d[size_t(x + 1 + y * width)] + 1);
            if (v <= distance)
                mask.Set(x, y, true);
        }
}

struct TessellatorDeleter
{
    void operator()(PolygonTessellator* tess) const { DeletePolygonTessellator(tess); }
};
} // namespace

uint32_t FindOrAppendSharedVertex(std::vector<Vector2f>& vertices, float x, float y)
{
    for (uint32_t i = 0; i < vertices.size(); ++i)
        if (std::fabs(vertices[i].x - x) <= 1e-5f && std::fabs(vertices[i].y - y) <= 1e-5f)
            return i;
    vertices.push_back(Vector2f(x, y));
    return uint32_t(vertices.size() - 1);
}

// The corner lattice is one larger than the pixel grid each way: a single pixel becomes a square
// of four corners, and a strip one pixel wide still encloses area.
void SpriteMeshGenerator::BuildCornerMask(const ColorRGBA32* pixels, int width, int height, uint8_t alphaTolerance,
                                          int dilation, BitMask& corners) const
{
    BitMask solid(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            solid.Set(x, y, pixels[size_t(x) + size_t(y) * size_t(width)].a > alphaTolerance);
    if (dilation != 0)
        DilateSpriteMask(solid, dilation);
    corners = BitMask(width + 1, height + 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (solid.Get(x, y))
            {
                corners.Set(x, y, true);
                corners.Set(x + 1, y, true);
                corners.Set(x, y + 1, true);
                corners.Set(x + 1, y + 1, true);
            }
}

// Sweeps the eight neighbours in code order, starting one past the way back, so the walk keeps to
// the border. The way back itself is tried last, which lets the walk turn round at a dead end.
// False means that current has no set neighbour.
bool SpriteMeshGenerator::FindNextContourPoint(const OutlinePoint& previous, const OutlinePoint& current,
                                               OutlinePoint& next) const
{
    const int start = ContourDirection::Code(previous.x, previous.y, current.x, current.y);
    for (int k = 0; k < 8; ++k)
    {
        const int code = (start + k) & 7;
        const int x = current.x + ContourDirection::kStepX[code], y = current.y + ContourDirection::kStepY[code];
        if (m_WorkingCorners.Get(x, y))
        {
            next = OutlinePoint{x, y};
            return true;
        }
    }
    return false;
}

bool SpriteMeshGenerator::TraceNextOutline(std::vector<OutlinePoint>& contour, char& sign, float& signedArea)
{
    const int first = m_WorkingCorners.FindFirstSet();
    if (first < 0)
        return false;
    const int rowLength = m_WorkingCorners.GetWidth();
    const OutlinePoint start{first % rowLength, first / rowLength};
    sign = m_SolidCorners.Get(start.x, start.y) ? SpriteOutline::kSolid : SpriteOutline::kHole;
    contour.clear();
    signedArea = 0;

    // No corner before start in row order is set, so the point to its left is unset and can serve
    // as the one the walk came from.
    OutlinePoint previous{start.x - 1, start.y}, current = start, next{0, 0};
    // A closed walk visits each lattice edge at most twice; the cap guards against a walk that never
    // comes back.
    const size_t limit = size_t(m_WorkingCorners.GetWidth()) * size_t(m_WorkingCorners.GetHeight()) * 4 + 8;
    for (;;)
    {
        contour.push_back(current);
        if (!FindNextContourPoint(previous, current, next) || contour.size() > limit)
            break;
        // Shoelace sum. The closing step counts too, because the test for start comes after it:
        // (0, 0), (1, 0), (1, 1), (0, 1) adds up to 1.
        signedArea += (float(current.x) * float(next.y) - float(next.x) * float(current.y)) * 0.5f;
        if (next.x == start.x && next.y == start.y)
            break;
        previous = current;
        current = next;
    }
    EraseOutlineRegion(contour);
    return true;
}

// Toggles every corner strictly inside the contour, then clears the contour's own corners: the traced
// region goes, and the holes in it are left set, to be traced next as holes (and islands in those
// holes after them).
void SpriteMeshGenerator::EraseOutlineRegion(const std::vector<OutlinePoint>& contour)
{
    const size_t count = contour.size();
    if (count >= 3)
    {
        int minY = contour[0].y, maxY = contour[0].y;
        for (const OutlinePoint& p : contour)
        {
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // Steps are single lattice moves, so an edge meets a row only at a corner of the lattice: the
        // crossing of a row is the end of a vertical or diagonal step that lies on it (the lower row of
        // the step, by the half-open rule).
        std::vector<std::vector<int>> crossings(size_t(maxY - minY + 1));
        for (size_t i = 0; i < count; ++i)
        {
            const OutlinePoint& a = contour[i];
            const OutlinePoint& b = contour[(i + 1) % count];
            if (a.y == b.y)
                continue;
            const OutlinePoint& low = a.y < b.y ? a : b;
            crossings[size_t(low.y - minY)].push_back(low.x);
        }
        for (size_t row = 0; row < crossings.size(); ++row)
        {
            std::vector<int>& xs = crossings[row];
            std::sort(xs.begin(), xs.end());
            // Sorted crossings pair up as entry and exit: 2 and 6 toggle x = 3, 4 and 5.
            for (size_t k = 0; k + 1 < xs.size(); k += 2)
                for (int x = xs[k] + 1; x < xs[k + 1]; ++x)
                    m_WorkingCorners.Toggle(x, minY + int(row));
        }
    }
    // This comes last so that contour corners touched by the toggles end up clear. The start
    // corner goes with them, and the toggled corners lie after it in row order, so the next search
    // finds a later corner and the tracing ends.
    for (const OutlinePoint& p : contour)
        m_WorkingCorners.Set(p.x, p.y, false);
}

// Must run on the built outlines, before Simplify changes their vertex counts. A solid outline of
// n vertices counts n - 2, the triangles it cuts into, and a hole counts 2; the more net area per
// unit of that count, the lower the detail. A count of zero gives 1.
float SpriteMeshGenerator::ComputeAutoDetail(float areaSum) const
{
    float n = 0;
    for (const SpriteOutline& outline : m_Outlines)
        n += outline.GetSign() == SpriteOutline::kSolid ? float(outline.GetVertices().size()) - 2 : 2;
    // The factor is given as a bit pattern; memcpy turns it into a float without breaking the
    // aliasing rules.
    uint32_t bits = 0x39D55555u;
    float k;
    std::memcpy(&k, &bits, sizeof(k));
    const float detail = n != 0 ? 1 - k * areaSum / n : 1;
    return std::min(1.0f, std::max(0.0f, detail));
}

void SpriteMeshGenerator::GenerateOutlines(const ColorRGBA32* pixels, int width, int height, float detail,
                                           uint8_t alphaTolerance, bool keepHoles, int dilation, float outwardOffset,
                                           int simplifyMode)
{
    m_Outlines.clear();
    m_Detail = detail;
    if (!pixels || width <= 0 || height <= 0)
        return;
    BuildCornerMask(pixels, width, height, alphaTolerance, dilation, m_SolidCorners);
    m_WorkingCorners = m_SolidCorners;

    const bool automatic = detail < 0;
    float areaSum = 0;
    std::vector<OutlinePoint> contour;
    char sign = SpriteOutline::kSolid;
    float signedArea = 0;
    while (TraceNextOutline(contour, sign, signedArea))
    {
        const float area = std::fabs(signedArea);
        // A 3 x 1 block of pixels has area 3 and is dropped; a 2 x 2 block has area 4 and stays.
        // Its region is already erased, so a dropped contour is not found again.
        if (area < 4)
            continue;
        // Holes are walked in the same sense as solids, so they get reversed here. The normals in
        // SpriteOutline then point away from the solid area in both cases.
        if ((sign == SpriteOutline::kSolid) != (signedArea > 0))
            std::reverse(contour.begin(), contour.end());
        // In a 64 x 64 rectangle the automatic mode drops holes with an area below 1024. An island
        // inside a dropped hole is still traced.
        if (sign == SpriteOutline::kHole && (!keepHoles || (automatic && area < float(width) * float(height) * 0.25f)))
            continue;
        m_Outlines.emplace_back(contour, width, height, SpriteOutline::Sign(sign), area, outwardOffset);
        areaSum += sign == SpriteOutline::kSolid ? area : -area;
    }
    // The automatic detail needs the sum over all kept outlines, so simplifying waits until
    // tracing has ended.
    if (automatic)
        m_Detail = ComputeAutoDetail(areaSum);
    for (SpriteOutline& outline : m_Outlines)
        outline.Simplify(m_Detail, simplifyMode);
}

std::vector<Vector2f> SpriteMeshGenerator::GetOutline(int index) const
{
    std::vector<Vector2f> points;
    if (index < 0 || index >= GetOutlineCount())
        return points;
    for (const OutlineVertex& v : m_Outlines[size_t(index)].WithoutCollinearVertices())
        points.push_back(Vector2f(v.x, v.y));
    return points;
}

bool SpriteMeshGenerator::GetOutlinesRect(Rectf& rect) const
{
    if (m_Outlines.empty())
        return false;
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    for (const SpriteOutline& outline : m_Outlines)
    {
        const float* b = outline.GetBounds();
        minX = std::min(minX, b[0]);
        minY = std::min(minY, b[1]);
        maxX = std::max(maxX, b[2]);
        maxY = std::max(maxY, b[3]);
    }
    rect = Rectf(minX, minY, maxX - minX, maxY - minY);
    return true;
}

void SpriteMeshGenerator::Tessellate(std::vector<Vector2f>& vertices, std::vector<uint32_t>& indices) const
{
    if (m_Outlines.empty())
        return;
    vertices.clear();
    indices.clear();
    std::unique_ptr<PolygonTessellator, TessellatorDeleter> tess(NewPolygonTessellator());
    for (const SpriteOutline& outline : m_Outlines)
    {
        const std::vector<OutlineVertex> points = outline.WithoutCollinearVertices();
        // The stride skips the other fields of OutlineVertex; x and y have to stay next to each
        // other at its start.
        if (!points.empty())
            AddPolygonContour(tess.get(), 2, &points[0].x, int(sizeof(OutlineVertex)), int(points.size()));
    }
    // A hole winds against the solid around it, so the winding inside is 1 - 1 = 0 and stays
    // unfilled, while an island in the hole is back at 1.
    if (!TessellatePolygons(tess.get(), kTessWindingNonzero, kTessPolygons, 3, 2, nullptr))
        return;
    const float* points = GetTessVertices(tess.get());
    const int* elements = GetTessElements(tess.get());
    const int corners = GetTessElementCount(tess.get()) * 3;
    for (int c = 0; c < corners; ++c)
    {
        if (elements[c] < 0)
            continue;
        indices.push_back(FindOrAppendSharedVertex(vertices, points[2 * elements[c]], points[2 * elements[c] + 1]));
    }
    // Rounding follows the merge: vertices at x = 1.6 and 2.4 both move to 2 but remain separate
    // entries, so the indices stay valid.
    for (Vector2f& v : vertices)
    {
        v.x = std::floor(v.x + 0.5f);
        v.y = std::floor(v.y + 0.5f);
    }
}
