#pragma once
// Byte sizes of the serialized occlusion data, shared by the loader and the baker. Little-endian
// 4-byte words: header {magic, version, cell count, gate count, object count, cell reference count};
// cells {min xyz, max xyz}; gates {user id, cell a, cell b, min, max}; objects {user id, min, max,
// first cell reference, cell reference count}; then the cell references of all objects.
#include <cstddef>

namespace OcclusionDataLayout
{
constexpr size_t kHeaderSize = 6 * 4;
constexpr size_t kCellSize = 6 * 4;
constexpr size_t kGateSize = 3 * 4 + 6 * 4;
constexpr size_t kObjectSize = 4 + 6 * 4 + 2 * 4;
constexpr size_t kCellReferenceSize = 4;
} // namespace OcclusionDataLayout
