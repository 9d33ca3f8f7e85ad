#pragma once
// The deformation of one skinned mesh: blend shapes first (the weighted offsets of each channel's
// frames added to a copy of the source), then skinning by the bones. Runs on a worker of the device's
// skinning queue; it reads only the info, the mesh data and the bone matrices it points to and writes
// only the info's destination, so any number run at once with different destinations.
#include <cstdint>

struct BlendShapeData;
struct MeshBlendShape;
struct SkinMeshInfo;

// Channel weights and frame weights at or below this apply nothing.
constexpr float kBlendShapeWeightEpsilon = 0.0001f;

// destination (source stride x vertex count bytes) = the source plus every weighted channel's offsets.
void ApplyBlendShapes(const SkinMeshInfo& info, uint8_t* destination);
// Adds one frame's offsets times weight (clamped to 1); positions only, or with normals and
// tangents as far as both the frame and the stream have them.
void ApplyBlendShapeFrame(const MeshBlendShape& shape, const BlendShapeData& data, float weight,
                          const SkinMeshInfo& info, uint8_t* destination);
// Frees the info's bone-matrix and weight block (label Skinning) and clears its pointers.
void ReleaseSkinMeshInfoAllocation(SkinMeshInfo& info);
// The deformed vertices of the info into its destination: a plain copy without weights or skin.
void DeformSkinnedMesh(const SkinMeshInfo& info);
