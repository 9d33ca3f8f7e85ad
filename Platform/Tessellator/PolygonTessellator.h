#pragma once
// Tessellates 2D contours by a winding rule into triangles, or into convex polygons of up to
// `polygonSize` vertices (triangles merged across shared edges, judged in the xy plane).
//
//   PolygonTessellator* tess = NewPolygonTessellator();
//   AddPolygonContour(tess, 2, points, sizeof(float) * 2, count);
//   if (TessellatePolygons(tess, kTessWindingNonzero, kTessPolygons, 3, 2, nullptr))
//       use GetTessElements(tess) (3 indices an element) into GetTessVertices(tess);
//   DeletePolygonTessellator(tess);
//
// The caller owns the tessellator; the arrays it hands out live until the next tessellation or its
// deletion. Not thread-safe per tessellator; separate tessellators may run on separate threads.
struct PolygonTessellator;

enum TessWindingRule
{
    kTessWindingOdd = 0,
    kTessWindingNonzero = 1,
    kTessWindingPositive = 2,
    kTessWindingNegative = 3,
    kTessWindingAbsGeqTwo = 4,
};

enum TessElementType
{
    kTessPolygons = 0,
};

PolygonTessellator* NewPolygonTessellator();
void DeletePolygonTessellator(PolygonTessellator* tess);
// Copies `count` points of `size` (2 or 3) floats each, `stride` bytes apart, as one closed contour.
void AddPolygonContour(PolygonTessellator* tess, int size, const void* vertices, int stride, int count);
// False with no elements when the input cannot be tessellated or an argument is out of range.
// `normal` (3 floats) orients the plane; null lets it be computed from the contours.
bool TessellatePolygons(PolygonTessellator* tess, int windingRule, int elementType, int polygonSize, int vertexSize,
                        const float* normal);
int GetTessVertexCount(const PolygonTessellator* tess);
// vertexSize floats a vertex.
const float* GetTessVertices(const PolygonTessellator* tess);
int GetTessElementCount(const PolygonTessellator* tess);
// polygonSize indices an element; unused slots hold -1.
const int* GetTessElements(const PolygonTessellator* tess);
