#include "tools/SceneBuilder/SerializedFieldEditor.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"

namespace
{
struct FieldSpan
{
    const TypeTree* node = nullptr;
    size_t offset = 0;
    size_t size = 0;
};

size_t Align4(size_t position)
{
    return (position + 3) & ~size_t(3);
}

class FieldFinder
{
  public:
    FieldFinder(const std::vector<uint8_t>& bytes, const std::string& path) : m_Bytes(bytes), m_Path(path) {}

    bool Find(const TypeTree& root, FieldSpan& span)
    {
        size_t position = 0;
        for (const TypeTree& child : root.m_Children)
            if (!Walk(child, child.m_Name.c_str(), position, span) || span.node)
                return span.node != nullptr;
        return false;
    }

  private:
    // False when the bytes end early. Sets span when the node at `path` is reached.
    bool Walk(const TypeTree& node, const std::string& path, size_t& position, FieldSpan& span, bool inArray = false)
    {
        const size_t start = position;
        if (node.m_IsArray)
        {
            if (position + 4 > m_Bytes.size() || node.m_Children.size() != 2)
                return false;
            int32_t count = 0;
            std::memcpy(&count, &m_Bytes[position], 4);
            position += 4;
            const TypeTree& element = node.m_Children.back();
            for (int32_t i = 0; i < count; ++i)
                if (!Walk(element, std::string(), position, span, true))
                    return false;
        }
        else if (node.m_Children.empty())
        {
            if (node.m_ByteSize < 0 || position + static_cast<size_t>(node.m_ByteSize) > m_Bytes.size())
                return false;
            position += static_cast<size_t>(node.m_ByteSize);
        }
        else
        {
            for (const TypeTree& child : node.m_Children)
            {
                const std::string childPath = inArray ? std::string() : path + "." + child.m_Name.c_str();
                if (!Walk(child, childPath, position, span, inArray))
                    return false;
                if (span.node)
                    return true;
            }
        }
        if (node.m_MetaFlag & kAlignBytesFlag)
            position = Align4(position);
        if (!inArray && path == m_Path)
        {
            span.node = &node;
            span.offset = start;
            span.size = position - start;
        }
        return position <= m_Bytes.size();
    }

    const std::vector<uint8_t>& m_Bytes;
    const std::string& m_Path;
};

void CollectLeaves(const TypeTree& node, std::vector<const TypeTree*>& leaves)
{
    if (node.m_IsArray)
        return;
    if (node.m_Children.empty())
        leaves.push_back(&node);
    for (const TypeTree& child : node.m_Children)
        CollectLeaves(child, leaves);
}

template <class T> void Store(std::vector<uint8_t>& bytes, size_t offset, T value)
{
    std::memcpy(&bytes[offset], &value, sizeof(T));
}

// Writes one basic value at the offset; false for a type or text it cannot take.
bool StoreBasic(const TypeTree& leaf, const std::string& text, std::vector<uint8_t>& bytes, size_t offset)
{
    const std::string type = leaf.m_Type.c_str();
    char* end = nullptr;
    if (type == "float" || type == "double")
    {
        const double value = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end)
            return false;
        if (type == "float")
            Store(bytes, offset, static_cast<float>(value));
        else
            Store(bytes, offset, value);
        return true;
    }
    long long value = 0;
    if (type == "bool" && (text == "true" || text == "false"))
        value = text == "true" ? 1 : 0;
    else
    {
        value = std::strtoll(text.c_str(), &end, 0);
        if (end == text.c_str() || *end)
            return false;
    }
    switch (leaf.m_ByteSize)
    {
    case 1:
        Store(bytes, offset, static_cast<uint8_t>(value));
        return true;
    case 2:
        Store(bytes, offset, static_cast<uint16_t>(value));
        return true;
    case 4:
        Store(bytes, offset, static_cast<uint32_t>(value));
        return true;
    case 8:
        Store(bytes, offset, static_cast<uint64_t>(value));
        return true;
    default:
        return false;
    }
}
} // namespace

SerializedFieldEditor::SerializedFieldEditor(Object& object) : m_Object(object)
{
    WriteObjectToVector(m_Object, m_Bytes);
}

namespace
{
void ReplaceSpan(std::vector<uint8_t>& bytes, const FieldSpan& span, const std::vector<uint8_t>& replacement)
{
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(span.offset),
                bytes.begin() + static_cast<std::ptrdiff_t>(span.offset + span.size));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(span.offset), replacement.begin(), replacement.end());
}

bool FindField(Object& object, const std::vector<uint8_t>& bytes, const std::string& path, TypeTree& tree,
               FieldSpan& span, std::string& error)
{
    GenerateTypeTree(object, tree);
    FieldFinder finder(bytes, path);
    if (!finder.Find(tree, span))
    {
        error = "class " + object.GetClassName() + " has no field '" + path + "' outside arrays";
        return false;
    }
    return true;
}
} // namespace

bool SerializedFieldEditor::SetNumbers(const std::string& path, const std::vector<std::string>& values,
                                       std::string& error)
{
    TypeTree tree;
    FieldSpan span;
    if (!FindField(m_Object, m_Bytes, path, tree, span, error))
        return false;
    std::vector<const TypeTree*> leaves;
    CollectLeaves(*span.node, leaves);
    if (leaves.size() != values.size())
    {
        error = "field '" + path + "' takes " + std::to_string(leaves.size()) + " values";
        return false;
    }
    size_t offset = span.offset;
    for (size_t i = 0; i < leaves.size(); ++i)
    {
        if (!StoreBasic(*leaves[i], values[i], m_Bytes, offset))
        {
            error = "'" + values[i] + "' is not a value of type " + leaves[i]->m_Type.c_str();
            return false;
        }
        offset += static_cast<size_t>(leaves[i]->m_ByteSize);
    }
    return true;
}

bool SerializedFieldEditor::SetString(const std::string& path, const std::string& value, std::string& error)
{
    TypeTree tree;
    FieldSpan span;
    if (!FindField(m_Object, m_Bytes, path, tree, span, error))
        return false;
    if (std::string(span.node->m_Type.c_str()) != "string")
    {
        error = "field '" + path + "' is not a text";
        return false;
    }
    std::vector<uint8_t> replacement(4 + value.size());
    Store(replacement, 0, static_cast<int32_t>(value.size()));
    std::memcpy(replacement.data() + 4, value.data(), value.size());
    replacement.resize(Align4(replacement.size()), 0);
    ReplaceSpan(m_Bytes, span, replacement);
    return true;
}

namespace
{
bool IsReference(const TypeTree& node)
{
    return std::strncmp(node.m_Type.c_str(), "PPtr<", 5) == 0;
}

// The array node of a list field (the field itself or its one array child); null for other fields.
const TypeTree* ListOfReferences(const TypeTree& node)
{
    const TypeTree* array = node.m_IsArray ? &node : nullptr;
    if (!array && node.m_Children.size() == 1 && node.m_Children.front().m_IsArray)
        array = &node.m_Children.front();
    return array && array->m_Children.size() == 2 && IsReference(array->m_Children.back()) ? array : nullptr;
}
} // namespace

bool SerializedFieldEditor::SetReferences(const std::string& path, const std::vector<int>& instanceIDs,
                                          std::string& error)
{
    TypeTree tree;
    FieldSpan span;
    if (!FindField(m_Object, m_Bytes, path, tree, span, error))
        return false;
    const bool single = IsReference(*span.node) && span.size == 8;
    if (!single && !ListOfReferences(*span.node))
    {
        error = "field '" + path + "' is not an object reference";
        return false;
    }
    if (single && instanceIDs.size() != 1)
    {
        error = "field '" + path + "' takes one reference";
        return false;
    }
    // Outside a file a reference is written as (instance id, 0); a list is its count, then its references.
    std::vector<uint8_t> replacement(single ? 0 : 4);
    if (!single)
        Store(replacement, 0, static_cast<int32_t>(instanceIDs.size()));
    for (int instanceID : instanceIDs)
    {
        replacement.resize(replacement.size() + 8);
        Store(replacement, replacement.size() - 8, static_cast<int32_t>(instanceID));
        Store(replacement, replacement.size() - 4, static_cast<int32_t>(0));
    }
    ReplaceSpan(m_Bytes, span, replacement);
    return true;
}

void SerializedFieldEditor::Apply()
{
    ReadObjectFromVector(m_Object, m_Bytes);
}
