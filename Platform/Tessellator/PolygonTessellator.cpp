/*
 * Feeds stored contours to the GLU tessellator and turns its triangles into compact vertex and
 * element arrays. Contours pile up in the object until a run consumes them. During the run the GLU
 * callbacks receive the object as their user pointer and collect triangle corners in it; the
 * triangles are then merged if larger polygons are wanted, and the points still in use are
 * renumbered. Points are known by index throughout: input points keep theirs, and intersections
 * found by GLU are appended behind them.
 */
#include "Platform/Tessellator/PolygonTessellator.h"

#include <GL/glu.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/Tessellator/ConvexPolygonMerge.h"

// Holds the input, the scratch data and the results of one tessellator. The input grows with each
// added contour and is emptied once GLU has run, whether or not that worked; the results stay
// until the next run starts.
struct PolygonTessellator
{
    // Input: x, y, z per point, and where each contour starts.
    std::vector<double> input;
    // Counted in points, not doubles. A contour ends where the next one starts, and the last ends
    // with the input.
    std::vector<size_t> contourStarts;

    // Working state of one run: every point GLU may name (input first, then its intersections).
    std::vector<double> points;
    // Indices into `points`, in the order GLU emits them, three for each triangle.
    std::vector<int> corners;
    bool failed = false;

    // The floats per vertex and the indices per element are arguments of the run and are not
    // stored, so the reader has to remember them.
    std::vector<float> vertices;
    std::vector<int> elements;
    int vertexCount = 0;
    int elementCount = 0;
};

namespace
{
// GLU names a point by an opaque pointer; here it carries the point's index.
void* IndexToData(size_t index)
{
    // The pointer is never dereferenced; index 0 simply becomes a null pointer and comes back as
    // 0.
    return reinterpret_cast<void*>(uintptr_t(index));
}

int DataToIndex(void* data)
{
    return int(reinterpret_cast<uintptr_t>(data));
}

void GLAPIENTRY OnBegin(GLenum, void*) {}
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {} // its presence makes GLU emit plain triangles
void GLAPIENTRY OnEnd(void*) {}

void GLAPIENTRY OnVertex(void* vertexData, void* user)
{
    static_cast<PolygonTessellator*>(user)->corners.push_back(DataToIndex(vertexData));
}

void GLAPIENTRY OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* user)
{
    PolygonTessellator& tess = *static_cast<PolygonTessellator*>(user);
    // With four input points `points` holds 12 doubles, so the first intersection gets index 4.
    // Growing the vector may move it, which does no harm because GLU was given pointers into
    // `input`.
    const size_t index = tess.points.size() / 3;
    tess.points.insert(tess.points.end(), coords, coords + 3);
    *out = IndexToData(index);
}

void GLAPIENTRY OnError(GLenum, void* user)
{
    // A callback cannot return a failure, so it is noted here and read once the polygon has ended.
    static_cast<PolygonTessellator*>(user)->failed = true;
}

// Only kTessWindingAbsGeqTwo reaches the default, as TessellatePolygons refuses rules outside the
// enum.
GLdouble GLUWindingRule(int rule)
{
    switch (rule)
    {
    case kTessWindingOdd:
        return GLU_TESS_WINDING_ODD;
    case kTessWindingNonzero:
        return GLU_TESS_WINDING_NONZERO;
    case kTessWindingPositive:
        return GLU_TESS_WINDING_POSITIVE;
    case kTessWindingNegative:
        return GLU_TESS_WINDING_NEGATIVE;
    default:
        return GLU_TESS_WINDING_ABS_GEQ_TWO;
    }
}

// Runs GLU over the contours into tess.corners (three a triangle); false on a GLU error.
bool RunGLU(PolygonTessellator& tess, int windingRule, const float* normal)
{
    GLUtesselator* glu = gluNewTess();
    if (!glu)
        return false;
    // GLU takes every callback as a function without parameters and calls it with the signature
    // that belongs to its enum value. The _DATA variants are the ones that pass on the pointer
    // given to gluTessBeginPolygon.
    typedef void(GLAPIENTRY * Callback)();
    gluTessCallback(glu, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&OnBegin));
    gluTessCallback(glu, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&OnEdgeFlag));
    gluTessCallback(glu, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&OnVertex));
    gluTessCallback(glu, GLU_TESS_END_DATA, reinterpret_cast<Callback>(&OnEnd));
    gluTessCallback(glu, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&OnCombine));
    gluTessCallback(glu, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&OnError));
    gluTessProperty(glu, GLU_TESS_WINDING_RULE, GLUWindingRule(windingRule));
    if (normal)
        gluTessNormal(glu, normal[0], normal[1], normal[2]);

    // GLU keeps the coordinate pointers until the polygon ends, so they point into the input, which
    // does not change meanwhile (intersections go to tess.points).
    gluTessBeginPolygon(glu, &tess);
    for (size_t c = 0; c < tess.contourStarts.size(); ++c)
    {
        const size_t first = tess.contourStarts[c];
        // Contours of 4 and 3 points start at 0 and 4; the second has no successor and ends at 21
        // / 3 = 7.
        const size_t end = c + 1 < tess.contourStarts.size() ? tess.contourStarts[c + 1] : tess.input.size() / 3;
        gluTessBeginContour(glu);
        for (size_t i = first; i < end; ++i)
            gluTessVertex(glu, &tess.input[3 * i], IndexToData(i));
        gluTessEndContour(glu);
    }
    gluTessEndPolygon(glu);
    gluDeleteTess(glu);
    // The caller reads the corners in steps of three, so an incomplete triangle counts as a
    // failure.
    return !tess.failed && tess.corners.size() % 3 == 0;
}

// Compares the cross product with the product of the two side lengths, so the test does not depend
// on the size of the triangle. (0,0), (1,0), (2,0) gives 0 against a scale of 2 and is degenerate.
// Coincident points give 0 <= 0 and are degenerate too, which is why the comparison includes
// equality.
bool IsDegenerateTriangle(const std::vector<double>& points, int a, int b, int c)
{
    const double* pa = &points[size_t(a) * 3];
    const double* pb = &points[size_t(b) * 3];
    const double* pc = &points[size_t(c) * 3];
    const double ab[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
    const double ac[3] = {pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
    const double cross[3] = {ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2],
                             ab[0] * ac[1] - ab[1] * ac[0]};
    const double crossLength = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
    const double scale =
        std::sqrt((ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2]) * (ac[0] * ac[0] + ac[1] * ac[1] + ac[2] * ac[2]));
    return crossLength <= 1e-9 * scale;
}

void ClearOutput(PolygonTessellator& tess)
{
    tess.vertices.clear();
    tess.elements.clear();
    tess.vertexCount = tess.elementCount = 0;
}
} // namespace

PolygonTessellator* NewPolygonTessellator()
{
    return new PolygonTessellator();
}

void DeletePolygonTessellator(PolygonTessellator* tess)
{
    delete tess;
}

void AddPolygonContour(PolygonTessellator* tess, int size, const void* vertices, int stride, int count)
{
    // Bad arguments add nothing and report nothing. The stride must cover one point, so two floats
    // need at least 8 bytes and a stride of 0 is refused.
    if (!tess || !vertices || count <= 0 || size < 2 || size > 3 || stride < int(sizeof(float)) * size)
        return;
    tess->contourStarts.push_back(tess->input.size() / 3);
    const uint8_t* bytes = static_cast<const uint8_t*>(vertices);
    for (int i = 0; i < count; ++i)
    {
        float point[3] = {0, 0, 0};
        // Copying bytes lets the source be unaligned, and a point of two floats keeps z at 0.
        std::memcpy(point, bytes + size_t(i) * size_t(stride), sizeof(float) * size_t(size));
        tess->input.insert(tess->input.end(), {double(point[0]), double(point[1]), double(point[2])});
    }
}

bool TessellatePolygons(PolygonTessellator* tess, int windingRule, int elementType, int polygonSize, int vertexSize,
                        const float* normal)
{
    if (!tess)
        return false;
    // Comes before the argument checks, so a refused call does not leave the previous results
    // behind.
    ClearOutput(*tess);
    // A call refused here keeps its contours, and a later call can still use them.
    if (elementType != kTessPolygons || polygonSize < 3 || vertexSize < 2 || vertexSize > 3 ||
        windingRule < kTessWindingOdd || windingRule > kTessWindingAbsGeqTwo)
        return false;

    // The copy gives input points the same index in both arrays, while OnCombine may extend only
    // this one.
    tess->points = tess->input;
    tess->corners.clear();
    tess->failed = false;
    const bool ran = RunGLU(*tess, windingRule, normal);
    // Not before GLU is done, since it reads coordinates through pointers into `input`.
    tess->input.clear();
    tess->contourStarts.clear();
    if (!ran)
        return false;

    // GLU may emit triangles of three collinear points. They cover nothing, but they join their
    // neighbours into polygons, which drop the straight corners afterwards.
    std::vector<std::vector<int>> polygons;
    for (size_t i = 0; i < tess->corners.size(); i += 3)
        if (polygonSize > 3 ||
            !IsDegenerateTriangle(tess->points, tess->corners[i], tess->corners[i + 1], tess->corners[i + 2]))
            polygons.push_back({tess->corners[i], tess->corners[i + 1], tess->corners[i + 2]});
    if (polygonSize > 3)
    {
        std::vector<double> planar;
        planar.reserve(tess->points.size() / 3 * 2);
        // Every point is copied, used or not, so that the indices in the polygons fit the flat
        // array as well.
        for (size_t i = 0; i < tess->points.size(); i += 3)
            planar.insert(planar.end(), {tess->points[i], tess->points[i + 1]});
        MergeIntoConvexPolygons(planar, polygons, polygonSize);
    }

    // Only the points the elements use are handed out, numbered in the order of first use.
    std::vector<int> outputIndex(tess->points.size() / 3, -1);
    for (const std::vector<int>& polygon : polygons)
    {
        for (int slot = 0; slot < polygonSize; ++slot)
        {
            // Every element takes polygonSize slots: a triangle among quads becomes 0, 1, 2, -1.
            // Merging respects the same limit, so no polygon is cut short.
            if (size_t(slot) >= polygon.size())
            {
                tess->elements.push_back(-1);
                continue;
            }
            const int point = polygon[size_t(slot)];
            if (outputIndex[size_t(point)] < 0)
            {
                // Triangles 5,2,7 and 7,2,9 number their points 5, 2, 7, 9 as 0 to 3 and give the
                // elements 0,1,2 and 2,1,3.
                outputIndex[size_t(point)] = tess->vertexCount++;
                for (int k = 0; k < vertexSize; ++k)
                    tess->vertices.push_back(float(tess->points[size_t(point) * 3 + size_t(k)]));
            }
            tess->elements.push_back(outputIndex[size_t(point)]);
        }
    }
    // Counts polygons, so the element array is polygonSize times as long.
    tess->elementCount = int(polygons.size());
    return true;
}

int GetTessVertexCount(const PolygonTessellator* tess)
{
    return tess ? tess->vertexCount : 0;
}

const float* GetTessVertices(const PolygonTessellator* tess)
{
    // With no vertices the pointer must not be read, and it need not be null; go by the count.
    return tess ? tess->vertices.data() : nullptr;
}

int GetTessElementCount(const PolygonTessellator* tess)
{
    return tess ? tess->elementCount : 0;
}

const int* GetTessElements(const PolygonTessellator* tess)
{
    return tess ? tess->elements.data() : nullptr;
}
