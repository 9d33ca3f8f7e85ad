/*
 * Turns values into bytes in the layout a type tree gives: zeroed new elements, and single basic
 * values parsed from text. CollectFieldLeaves lists the basic parts in the same depth-first order
 * in which ZeroFieldValue lays them out.
 */
#include "tools/SceneBuilder/SerializedFieldValues.h"

#include <algorithm>
#include <cstdlib>

#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TypeTree.h"

namespace
{
size_t Align4(size_t position)
{
    return (position + 3) & ~size_t(3);
}
} // namespace

void ZeroFieldValue(const TypeTree& node, size_t base, std::vector<uint8_t>& bytes)
{
    // An array becomes its 4-byte count alone, and its own padding is still added below.
    if (node.m_IsArray)
        bytes.resize(bytes.size() + 4, 0);
    else if (node.m_Children.empty())
        bytes.resize(bytes.size() + static_cast<size_t>(std::max(node.m_ByteSize, 0)), 0);
    else
        for (const TypeTree& child : node.m_Children)
            ZeroFieldValue(child, base, bytes);
    if (node.m_MetaFlag & kAlignBytesFlag)
    {
        // Padding goes by the position in the object, not in this buffer: with base 6 and 4 bytes
        // so far, the position is 10 and 2 bytes are added.
        const size_t position = base + bytes.size();
        bytes.resize(bytes.size() + Align4(position) - position, 0);
    }
}

void CollectFieldLeaves(const TypeTree& node, std::vector<const TypeTree*>& leaves)
{
    // A field whose only child is an array therefore yields no leaves.
    if (node.m_IsArray)
        return;
    if (node.m_Children.empty())
        leaves.push_back(&node);
    for (const TypeTree& child : node.m_Children)
        CollectFieldLeaves(child, leaves);
}

// The value's bytes must already exist at offset, as StoreFieldValue copies without a check. When
// false is returned, bytes is unchanged.
bool StoreBasicFieldValue(const TypeTree& leaf, const std::string& text, std::vector<uint8_t>& bytes, size_t offset)
{
    const std::string type = leaf.m_Type.c_str();
    char* end = nullptr;
    if (type == "float" || type == "double")
    {
        const double value = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end)
            return false;
        if (type == "float")
            StoreFieldValue(bytes, offset, static_cast<float>(value));
        else
            StoreFieldValue(bytes, offset, value);
        return true;
    }
    long long value = 0;
    if (type == "bool" && (text == "true" || text == "false"))
        value = text == "true" ? 1 : 0;
    else
    {
        // Base 0 takes the prefix into account: "0x10" is 16 and "010" is 8. Empty text or
        // trailing characters are refused.
        value = std::strtoll(text.c_str(), &end, 0);
        if (end == text.c_str() || *end)
            return false;
    }
    // The casts keep the low bytes, so "-1" in a 2-byte leaf is stored as 65535, the same bits as
    // a signed -1.
    switch (leaf.m_ByteSize)
    {
    case 1:
        StoreFieldValue(bytes, offset, static_cast<uint8_t>(value));
        return true;
    case 2:
        StoreFieldValue(bytes, offset, static_cast<uint16_t>(value));
        return true;
    case 4:
        StoreFieldValue(bytes, offset, static_cast<uint32_t>(value));
        return true;
    case 8:
        StoreFieldValue(bytes, offset, static_cast<uint64_t>(value));
        return true;
    default:
        return false;
    }
}
