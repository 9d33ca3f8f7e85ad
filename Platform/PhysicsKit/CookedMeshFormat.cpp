/*
 * Stores a mesh as a flat run of 32-bit words and rebuilds it from one, with the bits of a float
 * travelling as a word too. Writing and reading share one pair of word helpers, so both sides
 * agree on byte order. Nothing in the stream marks where a section begins, so the reader has to
 * take fields in exactly the order the writer emits them. Validation happens on reading alone: the
 * header counts are checked before they size an array, then coordinates and indices as they
 * arrive.
 */
#include "Platform/PhysicsKit/CookedMeshFormat.h"

#include <cmath>
#include <cstring>

#include "Platform/PhysicsKit/KitCallbacks.h"

namespace PhysicsKit
{
namespace
{
void StoreWord(Stream& stream, uint32_t value)
{
    // Shifting fixes the byte order whatever the host's own is: 0x00000102 goes out as 02 01 00
    // 00.
    unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                              static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    stream.StoreBuffer(bytes, 4);
}

bool ReadWord(Stream& stream, uint32_t& value)
{
    unsigned char bytes[4];
    if (!stream.ReadBuffer(bytes, 4))
        return false;
    // The casts come before the shifts because a byte promotes to signed int, where a top byte of
    // 0x80 or more shifted by 24 would not fit.
    value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
            (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

bool Fail(OutputStream* output, const char* message)
{
    if (output)
        output->ReportError(kErrorInvalidParameter, message, __FILE__, __LINE__);
    return false;
}
} // namespace

void WriteCookedMesh(const CookedMesh& mesh, Stream& stream)
{
    StoreWord(stream, kCookedMagic);
    StoreWord(stream, kCookedVersion);
    StoreWord(stream, mesh.kind);
    StoreWord(stream, mesh.flags);
    StoreWord(stream, static_cast<uint32_t>(mesh.vertices.size()));
    StoreWord(stream, static_cast<uint32_t>(mesh.indices.size()));
    for (const Vector3f& v : mesh.vertices)
        for (int axis = 0; axis < 3; ++axis)
        {
            uint32_t bits;
            std::memcpy(&bits, &v[axis], 4);
            StoreWord(stream, bits);
        }
    for (uint32_t index : mesh.indices)
        StoreWord(stream, index);
}

// A header failure leaves mesh as it was; a later one leaves it partly filled, so its contents
// count only after true.
bool ReadCookedMesh(Stream& stream, uint32_t expectedKind, CookedMesh& mesh, OutputStream* output)
{
    uint32_t header[6];
    for (uint32_t& word : header)
        if (!ReadWord(stream, word))
            return Fail(output, "Cooked mesh stream is too short for its header");
    if (header[0] != kCookedMagic || header[1] != kCookedVersion)
        return Fail(output, "Stream does not hold a cooked mesh of this kit version");
    if (header[2] != expectedKind)
        return Fail(output, "Cooked mesh stream holds another kind of mesh");
    const uint32_t vertexCount = header[4];
    const uint32_t indexCount = header[5];
    // Zero passes the multiple-of-three test, hence the separate check: a convex mesh may come
    // without indices, the other kinds need at least one triangle.
    if (vertexCount == 0 || vertexCount > kCookedMaxVertices || indexCount > kCookedMaxIndices || indexCount % 3 != 0 ||
        (expectedKind != kCookedConvexMesh && indexCount == 0))
        return Fail(output, "Cooked mesh stream has invalid vertex or index counts");
    mesh.kind = header[2];
    mesh.flags = header[3];
    mesh.vertices.resize(vertexCount);
    for (Vector3f& v : mesh.vertices)
        for (int axis = 0; axis < 3; ++axis)
        {
            uint32_t bits;
            if (!ReadWord(stream, bits))
                return Fail(output, "Cooked mesh stream ends inside its vertices");
            std::memcpy(&v[axis], &bits, 4);
            if (!std::isfinite(v[axis]))
                return Fail(output, "Cooked mesh stream has a vertex that is not a finite number");
        }
    mesh.indices.resize(indexCount);
    for (uint32_t& index : mesh.indices)
    {
        if (!ReadWord(stream, index))
            return Fail(output, "Cooked mesh stream ends inside its indices");
        if (index >= vertexCount)
            return Fail(output, "Cooked mesh stream has an index past its vertices");
    }
    return true;
}
} // namespace PhysicsKit
