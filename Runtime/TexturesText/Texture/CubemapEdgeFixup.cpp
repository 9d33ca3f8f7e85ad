/*
 * Works in two passes over the six faces, driven by tables that say which face corners and edges
 * meet on the cube. Corners are averaged first, in threes; then each of the twelve edges is walked
 * on both its faces at once, leaving the corners alone. At every edge texel the two sides get
 * their average, and the texels behind it are corrected with a weight that falls with distance.
 * The tables and the edge walks must agree on the face orientation, or unrelated texels would be
 * mixed.
 */
#include "Runtime/TexturesText/Texture/CubemapEdgeFixup.h"

#include <algorithm>

namespace
{
// Cube corner of each face corner: top-left, top-right, bottom-left, bottom-right.
const int kFaceCornerToCubeCorner[6][4] = {
    {7, 6, 5, 4}, {2, 3, 0, 1}, {2, 6, 3, 7}, {1, 5, 0, 4}, {3, 7, 1, 5}, {6, 2, 4, 0},
};

// Each cube edge is listed once and handled for both faces, so a duplicate entry would correct the
// same texels twice.
struct CubeEdge
{
    int face, edge, neighbourFace, neighbourEdge;
};

// Face edges: 0 left (x = 0), 1 right (x = b − 1), 2 top (y = 0), 3 bottom (y = b − 1).
const CubeEdge kCubeEdges[12] = {
    {0, 0, 4, 1}, {0, 1, 5, 0}, {0, 2, 2, 1}, {0, 3, 3, 1}, {1, 0, 5, 1}, {1, 1, 4, 0},
    {1, 2, 2, 0}, {1, 3, 3, 0}, {4, 2, 2, 3}, {4, 3, 3, 2}, {5, 2, 2, 2}, {5, 3, 3, 3},
};

// Element offsets of one face edge: its start texel, the step along it and the step inward.
struct EdgeWalk
{
    // Counted in floats, not texels, so channel k is reached by adding k.
    int start, along, inward;
};

// With size 4 and 4 channels, edge 1 starts at 12, steps 16 along and -4 inward. Reversed, it
// starts at 12 + 3 * 16 = 60 and steps -16; the inward step stays the same.
EdgeWalk MakeEdgeWalk(int edge, int size, int channels, bool reversed)
{
    const int row = size * channels;
    EdgeWalk walk;
    switch (edge)
    {
    case 0:
        walk = {0, row, channels};
        break;
    case 1:
        walk = {(size - 1) * channels, row, -channels};
        break;
    case 2:
        walk = {0, channels, row};
        break;
    default:
        walk = {(size - 1) * row, channels, -row};
        break;
    }
    if (reversed)
    {
        walk.start += (size - 1) * walk.along;
        walk.along = -walk.along;
    }
    return walk;
}

// Gives n / reach in the linear modes and 3k² - 2k³ of it in the smooth ones. For n 1 and reach 4
// that is 0.25 or 0.15625.
float InnerWeight(int mode, int n, int reach)
{
    const float k = static_cast<float>(n) / static_cast<float>(reach);
    if (mode == kCubemapFixupLinearOffset || mode == kCubemapFixupLinearBlend)
        return k;
    const double kd = k;
    return static_cast<float>(kd * (kd * (3.0 - 2.0 * kd)));
}

// Offset modes shift the texel by a share of the edge's own change, which keeps its detail; blend
// modes pull it towards the average. With texel 0.5, weight 0.5, edge 0.8 and average 0.6, an
// offset gives 0.4 and a blend 0.55.
void MoveInnerTexel(float& texel, int mode, float weight, float edgeBefore, float average)
{
    if (mode == kCubemapFixupLinearOffset || mode == kCubemapFixupSmoothOffset)
        texel = texel - weight * (edgeBefore - average);
    else
        texel = texel - weight * (texel - average);
}

void AverageCorners(CubemapFaceImage faces[6], int size, int channels)
{
    const int cornerOffsets[4] = {0, (size - 1) * channels, (size - 1) * size * channels,
                                  ((size - 1) * size + size - 1) * channels};
    float* cornerTexels[8][3];
    int counts[8] = {};
    for (int face = 0; face < 6; ++face)
        for (int corner = 0; corner < 4; ++corner)
        {
            const int cube = kFaceCornerToCubeCorner[face][corner];
            // There is room for exactly three texels per cube corner, so the corner table must
            // name each of the eight corners three times.
            cornerTexels[cube][counts[cube]++] = faces[face].data + cornerOffsets[corner];
        }
    for (int cube = 0; cube < 8; ++cube)
        for (int k = 0; k < channels; ++k)
        {
            float sum = 0.0f;
            for (float* texel : cornerTexels[cube])
                sum += texel[k];
            const float average = sum * 0.33333334f;
            for (float* texel : cornerTexels[cube])
                texel[k] = average;
        }
}
} // namespace

void FixupCubemapEdges(CubemapFaceImage faces[6], int mode, int width)
{
    if (mode == kCubemapFixupNone || width == 0)
        return;
    const int size = faces[0].width;
    const int channels = faces[0].channels;
    if (size < 1 || channels <= 0)
        return;
    // A single texel touches every edge and corner of its face, so all six faces take one common
    // value.
    if (size == 1)
    {
        for (int k = 0; k < channels; ++k)
        {
            float sum = 0.0f;
            for (int face = 0; face < 6; ++face)
                sum += faces[face].data[k];
            for (int face = 0; face < 6; ++face)
                faces[face].data[k] = sum / 6.0f;
        }
        return;
    }
    AverageCorners(faces, size, channels);
    // Faces of 2 texels consist of corners alone, which are done by now.
    if (size < 3)
        return;
    // Half the face is the limit, so the bands from opposite edges do not overlap: size 8 with
    // width 8 gives reach 4 and changes texels 0 to 3 from one side, 4 to 7 from the other.
    const int reach = std::min(size / 2, width);
    for (const CubeEdge& edge : kCubeEdges)
    {
        // In these pairings the two faces number the shared edge in opposite directions. The top
        // of face 0 runs from cube corner 7 to 6, while the right edge of face 2 runs from 6 to 7.
        const bool reversed = edge.edge == edge.neighbourEdge || edge.edge + edge.neighbourEdge == 3;
        const EdgeWalk a = MakeEdgeWalk(edge.edge, size, channels, false);
        const EdgeWalk b = MakeEdgeWalk(edge.neighbourEdge, size, channels, reversed);
        float* faceData = faces[edge.face].data;
        float* neighbourData = faces[edge.neighbourFace].data;
        for (int p = 1; p <= size - 2; ++p)
        {
            float* texelA = faceData + a.start + p * a.along;
            float* texelB = neighbourData + b.start + p * b.along;
            for (int k = 0; k < channels; ++k)
            {
                // Saved before the edge is overwritten, because the offset modes need each side's
                // old value.
                const float before[2] = {texelA[k], texelB[k]};
                const float average = (before[0] + before[1]) * 0.5f;
                texelA[k] = texelB[k] = average;
                for (int s = 1; s <= reach - 1; ++s)
                {
                    // The weight shrinks inward: with reach 4 the linear modes use 0.75, 0.5 and
                    // 0.25 for s 1 to 3. With reach 1 the loop does not run and just the edge
                    // texels change.
                    const float weight = InnerWeight(mode, reach - s, reach);
                    MoveInnerTexel(texelA[s * a.inward + k], mode, weight, before[0], average);
                    MoveInnerTexel(texelB[s * b.inward + k], mode, weight, before[1], average);
                }
            }
        }
    }
}
