#include "Runtime/TerrainSystem/TerrainQuadTree.h"

#include "Runtime/TerrainSystem/TerrainData.h"

TerrainQuadTree::TerrainQuadTree(int terrainDataInstanceID, const Vector3f& position, int lightmapIndex)
    : m_Position(position), m_LightmapIndex(lightmapIndex)
{
    m_TerrainData.SetInstanceID(terrainDataInstanceID);
}

TerrainData* TerrainQuadTree::GetTerrainData() const
{
    return m_TerrainData;
}

void TerrainQuadTree::SetNeighbors(TerrainQuadTree* left, TerrainQuadTree* top, TerrainQuadTree* right,
                                   TerrainQuadTree* bottom)
{
    m_Neighbors[0] = left;
    m_Neighbors[1] = top;
    m_Neighbors[2] = right;
    m_Neighbors[3] = bottom;
}
