#pragma once
// Turns a canvas's element list into GPU work: a depth per visible element from the rects that overlap it,
// a sort by (depth, material, texture, owner), runs of equal material and texture merged into batches, and
// the batches written into hidden "BatchedMesh" meshes of at most 65535 vertices, one submesh per batch.
// Main thread only.
//
//     BatchedMeshMap meshes;                      // owned by the canvas
//     BuildBatchedMeshes(elements.data(), count, canvasAlpha, meshes);
//     for (auto& [index, entry] : meshes) for (int i = 0; ...; ++i) DrawBatch(entry, i);
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Canvas/CanvasElement.h"

class Mesh;
class MaterialPropertyBlock;

enum : int
{
    kMaxBatchedMeshVertices = 65535,
};

// One mesh and the per-submesh state that draws it. The entry owns its mesh and property blocks.
struct BatchedMeshEntry
{
    std::vector<int32_t> materials;
    std::vector<MaterialPropertyBlock*> propertyBlocks;
    std::vector<bool> nestedFlags; // true: the next nested canvas draws at this submesh
    int32_t meshID = 0;

    Mesh* GetMesh() const;
    int GetSubMeshCount() const { return static_cast<int>(nestedFlags.size()); }
};
typedef std::map<uint32_t, BatchedMeshEntry> BatchedMeshMap;

struct CanvasBatch
{
    int32_t vertexCount = 0;
    int32_t filledVertexCount = 0;               // of the elements that hand over vertices: what the mesh receives
    const CanvasElement* const* first = nullptr; // the batch's elements, elementCount of them
    int32_t elementCount = 0;
    bool drawable = true; // false for a nested-canvas placeholder
};

// One depth per element (-1: not drawn), in list order.
void ComputeElementDepths(const CanvasElement* elements, int count, std::vector<int32_t>& depths);
// The visible elements, sorted: pointers into elements, which must outlive them.
void SortVisibleElements(const CanvasElement* elements, int count, std::vector<const CanvasElement*>& sorted);
void MakeBatches(const std::vector<const CanvasElement*>& sorted, std::vector<CanvasBatch>& batches);

// Destroys each entry's mesh and property blocks; the entries stay.
void ClearBatchedMeshes(BatchedMeshMap& meshes);
void BuildBatchedMeshes(const CanvasElement* elements, int count, float canvasAlpha, BatchedMeshMap& meshes);
// Every pass of the submesh's material, through the device's current matrices. Nothing without a material.
void DrawBatch(const BatchedMeshEntry& entry, int submesh);
