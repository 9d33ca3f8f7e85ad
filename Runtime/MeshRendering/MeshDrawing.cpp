/*
 * Turns a submesh number into one DrawRange call built from the submesh's stored offsets, counts
 * and topology.
 */
#include "Runtime/MeshRendering/MeshDrawing.h"

#include <algorithm>

#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Geometry/VBO.h"

void DrawVBOSubMesh(VBO& vbo, const Mesh& mesh, const VertexChannelBindings& channels, int submesh)
{
    const int count = mesh.GetSubMeshCount();
    if (count == 0)
        return;
    // Clamped at both ends: with 3 submeshes, 7 draws number 2 and -1 draws number 0.
    const SubMesh& drawn = mesh.GetSubMesh(std::max(0, std::min(submesh, count - 1)));
    vbo.DrawRange(channels, drawn.firstByte, drawn.indexCount, static_cast<GfxPrimitiveType>(drawn.topology),
                  drawn.firstVertex, drawn.vertexCount);
}
