#pragma once
// The lossy serialized form of a mesh's vertices, indices and skin, used when its compression level is
// 1 to 3: positions, texture coordinates, normals and tangents quantised to a level's bit sizes,
// weights to 31 steps.
#include "Runtime/MeshRendering/PackedBitVector.h"

class Mesh;

struct CompressedMesh
{
    PackedFloatVector m_Vertices;
    PackedFloatVector m_UV;
    PackedFloatVector m_BindPoses; // never filled: bind poses travel uncompressed
    PackedFloatVector m_Normals;
    PackedFloatVector m_Tangents;
    PackedIntVector m_Weights;
    PackedIntVector m_NormalSigns;
    PackedIntVector m_TangentSigns;
    PackedIntVector m_BoneIndices;
    PackedIntVector m_Triangles;
    PackedIntVector m_Colors;

    static const char* GetTypeString() { return "CompressedMesh"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// Fills compressed from the mesh's raw data at level 1, 2 or 3 (another level packs with 0 bits).
void CompressMesh(CompressedMesh& compressed, Mesh& mesh, int level);
// Rebuilds the mesh's index buffer, vertices, bind poses and skin. Items beyond what the vertex count
// taken from the positions allows are ignored.
void DecompressMesh(const CompressedMesh& compressed, Mesh& mesh);
