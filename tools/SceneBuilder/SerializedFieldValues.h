#pragma once
// The values a field editor writes into an object's written bytes, by the node of its type tree that
// lays them out: the scene builder's editor and the old walk its benchmark keeps share them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class TypeTree;

// The bytes of a new element, appended to bytes whose first byte lies at `base` in the object: every
// count and text length 0, every number 0, padded where the type aligns.
void ZeroFieldValue(const TypeTree& node, size_t base, std::vector<uint8_t>& bytes);
// The node's basic parts in transfer order (a vector's x y z), none inside arrays.
void CollectFieldLeaves(const TypeTree& node, std::vector<const TypeTree*>& leaves);
// Writes one basic value from its text at the offset; false for a type or text it cannot take.
bool StoreBasicFieldValue(const TypeTree& leaf, const std::string& text, std::vector<uint8_t>& bytes, size_t offset);

template <class T> void StoreFieldValue(std::vector<uint8_t>& bytes, size_t offset, T value)
{
    std::memcpy(&bytes[offset], &value, sizeof(T));
}
