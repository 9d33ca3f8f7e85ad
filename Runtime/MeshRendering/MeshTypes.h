#pragma once
// The plain records a mesh is made of: submeshes, blend shapes and their serialized forms.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/MeshRendering/ConstantString.h"
#include "Runtime/MeshRendering/SkinningKernels.h"

// Submesh topologies; the values match the device primitive types.
enum MeshTopology
{
    kTopologyTriangles = 0,
    kTopologyTriangleStrip = 1,
    kTopologyQuads = 2,
    kTopologyLines = 3,
    kTopologyLineStrip = 4,
    kTopologyPoints = 5,
};

// Primitives drawn by indexCount indices of the topology; 0 for an unknown topology.
int GetPrimitiveCount(int indexCount, int topology);

struct SubMesh
{
    uint32_t firstByte = 0; // byte offset of the first index in the index buffer
    uint32_t indexCount = 0;
    int32_t topology = kTopologyTriangles;
    uint32_t firstVertex = 0; // smallest index used
    uint32_t vertexCount = 0; // length of the used index range
    AABB localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));

    static const char* GetTypeString() { return "SubMesh"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct BlendShapeVertex
{
    Vector3f vertex = Vector3f(0, 0, 0); // offsets to add
    Vector3f normal = Vector3f(0, 0, 0);
    Vector3f tangent = Vector3f(0, 0, 0);
    uint32_t index = 0; // vertex of the mesh

    static const char* GetTypeString() { return "BlendShapeVertex"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct MeshBlendShape
{
    uint32_t firstVertex = 0; // a range of BlendShapeData::vertices
    uint32_t vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;

    static const char* GetTypeString() { return "MeshBlendShape"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct MeshBlendShapeChannel
{
    ConstantString name;
    uint32_t nameHash = 0;
    int32_t frameIndex = 0; // a range of BlendShapeData::shapes
    int32_t frameCount = 0;

    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct BlendShapeData
{
    std::vector<BlendShapeVertex> vertices;
    std::vector<MeshBlendShape> shapes;
    std::vector<MeshBlendShapeChannel> channels;
    std::vector<float> fullWeights; // one per shape: the channel weight at which it is fully applied

    // Empty when the ranges and indices fit a mesh of vertexCount vertices, else what is wrong.
    std::string Validate(uint32_t vertexCount) const;
    void Clear();
    // The first channel whose name hash is hash; -1 when none.
    int GetChannelIndexByHash(uint32_t hash) const;
    // Empty for an index out of range.
    const char* GetChannelName(int index) const;

    static const char* GetTypeString() { return "BlendShapeData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};
