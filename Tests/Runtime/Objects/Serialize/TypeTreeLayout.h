#pragma once
// Helpers that compare a type tree with the bytes a stream holds: the tree flattened to one line per
// node, and the stream size its leaves and align flags describe.
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TypeTree.h"

// "<dotted path> <type> size=<n> v<version> flags=0x<meta>" for every node below the root, pre-order.
inline void FlattenTypeTree(const TypeTree& node, const std::string& prefix, std::vector<std::string>& out)
{
    for (const TypeTree& child : node.m_Children)
    {
        std::string path = prefix.empty() ? std::string(child.m_Name.c_str()) : prefix + "." + child.m_Name.c_str();
        char line[256];
        std::snprintf(line, sizeof(line), "%s %s size=%d v%d flags=0x%x", path.c_str(), child.m_Type.c_str(),
                      child.m_ByteSize, child.m_Version, child.m_MetaFlag);
        out.push_back(line);
        FlattenTypeTree(child, path, out);
    }
}

inline std::vector<std::string> FlattenTypeTree(const TypeTree& root)
{
    std::vector<std::string> out;
    FlattenTypeTree(root, "", out);
    return out;
}

// The bytes a stream laid out by the tree takes, starting at an aligned position, with every array
// holding `arrayLength` elements: leaf sizes summed, padding after nodes carrying the align flag.
inline size_t StreamBytesOfTypeTree(const TypeTree& node, size_t arrayLength, size_t position = 0)
{
    if (node.m_IsArray)
    {
        // First child "size", second the element.
        position += 4;
        const TypeTree& element = *std::next(node.m_Children.begin());
        for (size_t i = 0; i < arrayLength; ++i)
            position = StreamBytesOfTypeTree(element, arrayLength, position);
    }
    else if (node.m_Children.empty())
        position += static_cast<size_t>(node.m_ByteSize);
    else
    {
        for (const TypeTree& child : node.m_Children)
            position = StreamBytesOfTypeTree(child, arrayLength, position);
    }
    if (node.m_MetaFlag & kAlignBytesFlag)
        position = (position + 3) & ~static_cast<size_t>(3);
    return position;
}
