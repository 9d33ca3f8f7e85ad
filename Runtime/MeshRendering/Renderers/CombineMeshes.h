#pragma once
// Builds one mesh out of several (mesh, submesh, matrix) instances: the vertex half concatenates
// the instances' whole vertex arrays (optionally transformed), the index half appends each
// instance's submesh triangles shifted to its vertices, winding reversed under mirroring matrices.
// Scripts combine in one go; static batching runs the halves separately. The combined mesh uses
// 16-bit indices, so more than 65536 vertices are refused. Main thread.
#include <vector>

#include "Runtime/Foundation/Math/Matrix4x4f.h"

class Mesh;

struct CombineInstance
{
    Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4f transform;
    float lightmapTilingOffset[4] = {1, 1, 0, 0};
    int vertexOffset = 0; // read by the index half with stored offsets
};

typedef std::vector<CombineInstance> CombineInstances;

// The vertices 16-bit indices can address.
static constexpr unsigned kMaxCombinedVertices = 65536;

// Checks, then both halves, bounds and the final vertex layout. False (target unchanged) when a
// check refuses.
bool CombineMeshes(const CombineInstances& instances, Mesh& target, bool mergeSubMeshes, bool useMatrices);
// False (target unchanged) when the valid instances hold more than kMaxCombinedVertices vertices.
bool CombineMeshVertices(const CombineInstances& instances, const char* name, Mesh& target, bool useMatrices);
void CombineMeshIndices(const CombineInstances& instances, Mesh& target, bool mergeSubMeshes, bool useStoredOffsets);

// The two halves as static batching calls them, one managed call each: first every batched mesh's
// vertices into a new mesh, then each batched submesh's triangles at the vertex offset the managed
// combiner stored for it.
bool CombineMeshVerticesForStaticBatching(const CombineInstances& instances, const char* name, Mesh& target,
                                          bool useTransforms);
void CombineMeshIndicesForStaticBatching(const CombineInstances& instances, Mesh& target, bool mergeSubMeshes,
                                         bool useVertexOffsets);
