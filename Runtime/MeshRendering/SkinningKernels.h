#pragma once
// Skinning of packed vertex streams by 1, 2 or 4 bones a vertex. Per vertex the blend matrix is the
// weighted sum of its bones' matrices (weights as stored, never normalised; one bone takes its matrix
// as it is), and p' = M * (p, 1), n' = M3 * n, t' = (M3 * t.xyz, t.w). Streams: position (stride 12),
// position and normal (24), or position, normal and tangent xyzw (40); source and destination share
// the layout and must not overlap. The kernels process at least one vertex: never pass an empty range.
// Pure functions: any number may run at once on worker threads with different destinations.
#include <cstdint>

class Matrix4x4f;
struct BlendShapeData;
struct GPUSkinningInfo;

// Two-bone influence record, 16 bytes.
struct BoneInfluence2
{
    float weight[2];
    int32_t boneIndex[2];
};

// Four-bone influence record, 32 bytes.
struct BoneInfluence
{
    float weight[4];
    int32_t boneIndex[4];
};

typedef void (*SkinKernel)(const Matrix4x4f* bones, const void* sourceBegin, const void* sourceEnd,
                           const void* influences, void* destination);

void SkinPosition1Bone(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinPositionNormal1Bone(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinPositionNormalTangent1Bone(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinPosition2Bones(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinPositionNormal2Bones(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinPositionNormalTangent2Bones(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinPosition4Bones(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinPositionNormal4Bones(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinPositionNormalTangent4Bones(const Matrix4x4f*, const void*, const void*, const void*, void*);

// One skinning job, filled by the skinned mesh renderer; all zero when created.
struct SkinMeshInfo
{
    int bonesPerVertex = 0;           // 1, 2 or 4
    const void* influences = nullptr; // int32 bone indices, BoneInfluence2 or BoneInfluence records
    int boneCount = 0;
    const void* sourceVertices = nullptr;
    void* destinationVertices = nullptr;
    int sourceStride = 0;
    int destinationStride = 0;
    int normalOffset = 0;
    int tangentOffset = 0;
    bool skinNormals = false;
    bool skinTangents = false;
    int vertexCount = 0;
    void* allocation = nullptr; // bone matrices then blend-shape weights, 64-byte aligned
    Matrix4x4f* boneMatrices = nullptr;
    float* blendShapeWeights = nullptr;
    int blendShapeWeightCount = 0;
    const BlendShapeData* blendShapes = nullptr;
    bool onGPU = false; // skinned on the GPU
    GPUSkinningInfo* gpuSkinningInfo = nullptr;
};

// False only for tangents without normals; otherwise skins with the kernels (nothing for a bone
// count other than 1, 2, 4) and answers true. Does nothing for fewer than one vertex.
bool SkinVerticesVectorized(const SkinMeshInfo& info);
// The scalar path, reading with inStride and writing with outStride. For tangents without normals it
// skins the positions and copies the tangents unchanged.
void SkinVerticesGeneric(const SkinMeshInfo& info);
