#pragma once
// The cooked stream: a header of six little-endian 32-bit words (magic "KMSH", version, kind,
// flags, vertex count, index count), the vertices as 3 floats each, then the indices as 32-bit words.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"

namespace PhysicsKit
{
class Stream;
class OutputStream;

const uint32_t kCookedMagic = 0x48534D4B; // "KMSH" in file order
const uint32_t kCookedVersion = 1;
const uint32_t kCookedTriangleMesh = 1;
const uint32_t kCookedConvexMesh = 2;
const uint32_t kCookedClothMesh = 3;
// Limits a reader accepts, so a corrupt count cannot ask for huge allocations.
const uint32_t kCookedMaxVertices = 1u << 22;
const uint32_t kCookedMaxIndices = 1u << 24;

struct CookedMesh
{
    uint32_t kind = 0;
    uint32_t flags = 0;
    std::vector<Vector3f> vertices;
    std::vector<uint32_t> indices;
};

void WriteCookedMesh(const CookedMesh& mesh, Stream& stream);
// False, with an error through output (may be null), for a short, foreign or inconsistent stream.
bool ReadCookedMesh(Stream& stream, uint32_t expectedKind, CookedMesh& mesh, OutputStream* output);
} // namespace PhysicsKit
