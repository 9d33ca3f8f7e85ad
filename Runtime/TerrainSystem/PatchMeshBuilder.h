#pragma once
// Fills a terrain patch's vertex buffer: the 17 x 17 vertex grid of patch (x, y) of a level (vertex
// i * 17 + j for column i along X and row j along Z; position, normal and one set of texture
// coordinates that also serves as the lightmap's), with normals whose samples cross into the linked
// neighbour terrains; and the strip of indices of an edge mask. Main thread only.
class Heightmap;
class TerrainQuadTree;
class VBO;
struct PatchDrawParameters;

enum : int
{
    kPatchVertexCount = 17 * 17,
};

// Also sets the node's bounds through the caller: answers nothing; localBounds is the caller's to set.
void BuildPatchVertices(const Heightmap& heightmap, VBO& buffer, PatchDrawParameters& drawParameters, int x, int y,
                        int level, const TerrainQuadTree& quadTree);
void BuildPatchIndices(VBO& buffer, PatchDrawParameters& drawParameters, int edgeMask);
// The height at sample (x, z) of the tree's terrain, read from the adjacent terrain's heightmap when
// the sample lies beyond a side that has a linked neighbour; the terrain's last column is its right
// neighbour's first.
float HeightAcrossBorders(const Heightmap& heightmap, int x, int z, const TerrainQuadTree& quadTree);
