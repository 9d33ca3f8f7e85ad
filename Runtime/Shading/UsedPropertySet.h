#pragma once
// The user property ids a pass's state and programs read, kept sorted, with the bytes their values
// take in a prepared parameter buffer (materials size their hashing buffers by it).
#include <cstdint>
#include <vector>

namespace ShaderKit
{
struct UsedPropertySet
{
    // Adds the id unless present; only a new id adds its bytes.
    void Add(int32_t id, int bytes);
    bool Contains(int32_t id) const;

    std::vector<int32_t> ids;
    int32_t byteTotal = 0;
};
} // namespace ShaderKit
