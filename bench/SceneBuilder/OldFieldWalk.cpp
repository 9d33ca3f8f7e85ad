/*
 * Finds a field in an object's serialized bytes by walking its type tree from the first field on,
 * then changes the bytes there. Each setter goes through FindField, which first lengthens the
 * arrays that the path indexes past their end and then walks again for the field's span. Numbers
 * are written in place, while texts and references replace the whole span and may move everything
 * after it. No position is kept between calls, since an edit can make earlier spans stale. A
 * setter that fails returns false with the reason in error.
 */
#include "OldFieldWalk.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "tools/SceneBuilder/SerializedFieldValues.h"

namespace
{
// Where a field lies: offset counts from the start of the object's bytes, and size includes any
// alignment padding after the field. A null node means not found. The node points into the type
// tree, which must outlive the span.
struct OldSpan
{
    const TypeTree* node = nullptr;
    size_t offset = 0;
    size_t size = 0;
};

// Rounds up to a multiple of four: 5 gives 8, and 8 stays 8.
size_t Align4(size_t position)
{
    return (position + 3) & ~size_t(3);
}

// Paths name fields from the object's root, dotted; a number names an element of the array a field
// holds ("definitions.2.name"), and "#" names the array itself (its count and elements).
class FieldFinder
{
  public:
    // Keeps references only, so the bytes and the path must outlive the finder.
    FieldFinder(const std::vector<uint8_t>& bytes, const std::string& path) : m_Bytes(bytes), m_Path(path) {}

    bool Find(const TypeTree& root, OldSpan& span)
    {
        size_t position = 0;
        // The root's own name is no part of a path, so the walk starts at its children. All of
        // them share one position, because a field's offset is known only after everything before
        // it has been measured.
        for (const TypeTree& child : root.m_Children)
            if (!Walk(child, child.m_Name.c_str(), position, span) || span.node)
                return span.node != nullptr;
        return false;
    }

  private:
    // False when the bytes end early. Sets span when the node at `path` is reached.
    bool Walk(const TypeTree& node, const std::string& path, size_t& position, OldSpan& span)
    {
        const size_t start = position;
        if (node.m_IsArray)
        {
            // An array needs four bytes for its count and exactly two child nodes, of which the
            // last describes an element.
            if (position + 4 > m_Bytes.size() || node.m_Children.size() != 2)
                return false;
            int32_t count = 0;
            std::memcpy(&count, &m_Bytes[position], 4);
            position += 4;
            const TypeTree& element = node.m_Children.back();
            // The array takes its owner's path; its elements are numbered under it.
            const std::string owner = path.substr(0, path.size() - 2);
            // Cutting the last two characters turns "definitions.#" into "definitions", so the
            // elements become "definitions.0", "definitions.1" and so on. A count of zero or less
            // walks no element.
            for (int32_t i = 0; i < count; ++i)
            {
                if (!Walk(element, owner + "." + std::to_string(i), position, span))
                    return false;
                if (span.node)
                    return true;
            }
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
                const std::string childPath = path + "." + (child.m_IsArray ? "#" : child.m_Name.c_str());
                if (!Walk(child, childPath, position, span))
                    return false;
                if (span.node)
                    return true;
            }
        }
        // Padding is measured from the start of the object's bytes, not of the node, and belongs
        // to the node's span.
        if (node.m_MetaFlag & kAlignBytesFlag)
            position = Align4(position);
        // Compared only after the children are walked, since the size is not known earlier. Three
        // 4-byte elements in an array at offset 20 give a span of 16 bytes: the count, then 12
        // bytes of data.
        if (path == m_Path)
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

} // namespace

OldFieldEditor::OldFieldEditor(const TypeTree& tree, std::vector<uint8_t> bytes, std::string className)
    : m_Tree(tree), m_ClassName(std::move(className)), m_Bytes(std::move(bytes))
{
}

namespace
{
// The replacement may be longer or shorter than the span, so offsets found earlier for later
// fields no longer hold.
void ReplaceSpan(std::vector<uint8_t>& bytes, const OldSpan& span, const std::vector<uint8_t>& replacement)
{
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(span.offset),
                bytes.begin() + static_cast<std::ptrdiff_t>(span.offset + span.size));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(span.offset), replacement.begin(), replacement.end());
}

bool FindSpan(const TypeTree& tree, const std::vector<uint8_t>& bytes, const std::string& path, OldSpan& span)
{
    // The span must start empty: Find takes a set node as a match and would stop at the first
    // child with an old result.
    span = OldSpan();
    FieldFinder finder(bytes, path);
    return finder.Find(tree, span);
}

bool IsIndex(const std::string& segment)
{
    return !segment.empty() && segment.find_first_not_of("0123456789") == std::string::npos;
}

// Appends zero elements to every array the path indexes past its end, so that the element exists.
bool GrowArrays(const TypeTree& tree, std::vector<uint8_t>& bytes, const std::string& path, std::string& error)
{
    // Goes from left to right, because an inner array exists only once the outer element that
    // holds it does.
    size_t from = 0;
    while (from <= path.size())
    {
        size_t dot = path.find('.', from);
        const std::string segment = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        if (IsIndex(segment) && from > 0)
        {
            // For "definitions.2.name" the segment "2" starts at 12, so the owner is the first 11
            // characters, "definitions".
            const std::string owner = path.substr(0, from - 1);
            OldSpan array, field;
            if (!FindSpan(tree, bytes, owner + ".#", array) || !FindSpan(tree, bytes, owner, field))
                return (error = "'" + owner + "' is not an array field"), false;
            int32_t count = 0;
            std::memcpy(&count, &bytes[array.offset], 4);
            // A number too large for long comes back as the largest long, so the limit below
            // refuses it too.
            const long index = std::strtol(segment.c_str(), nullptr, 10);
            if (index > 100000)
                return (error = "element " + segment + " of '" + owner + "' is beyond any sensible size"), false;
            if (index >= count)
            {
                const size_t end = array.offset + array.size;
                std::vector<uint8_t> grown;
                // With a count of 1 and index 3, elements 1, 2 and 3 are added and the new count
                // is 4.
                for (long i = count; i <= index; ++i)
                    ZeroFieldValue(array.node->m_Children.back(), end, grown);
                // The owner's padding follows the new end.
                const size_t fieldEnd = field.offset + field.size;
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(end),
                            bytes.begin() + static_cast<std::ptrdiff_t>(fieldEnd));
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(end), grown.begin(), grown.end());
                const size_t newEnd = end + grown.size();
                if ((field.node->m_MetaFlag | array.node->m_MetaFlag) & kAlignBytesFlag)
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(newEnd), Align4(newEnd) - newEnd, 0);
                // The count lies before the inserted bytes, so array.offset is still right here.
                const int32_t newCount = static_cast<int32_t>(index + 1);
                std::memcpy(&bytes[array.offset], &newCount, 4);
            }
        }
        if (dot == std::string::npos)
            break;
        from = dot + 1;
    }
    return true;
}

bool FindField(const TypeTree& tree, const std::string& className, std::vector<uint8_t>& bytes, const std::string& path,
               OldSpan& span, std::string& error)
{
    // Growing comes first, as it moves bytes and would make a span found earlier stale. Arrays
    // stay grown even when the field is then not found.
    if (!GrowArrays(tree, bytes, path, error))
        return false;
    if (!FindSpan(tree, bytes, path, span))
    {
        error = "class " + className + " has no field '" + path + "'";
        return false;
    }
    return true;
}
} // namespace

bool OldFieldEditor::SetNumbers(const std::string& path, const std::vector<std::string>& values, std::string& error)
{
    OldSpan span;
    if (!FindField(m_Tree, m_ClassName, m_Bytes, path, span, error))
        return false;
    std::vector<const TypeTree*> leaves;
    CollectFieldLeaves(*span.node, leaves);
    // One text for each basic value under the field: a field made of three floats takes exactly
    // three.
    if (leaves.size() != values.size())
    {
        error = "field '" + path + "' takes " + std::to_string(leaves.size()) + " values";
        return false;
    }
    size_t offset = span.offset;
    for (size_t i = 0; i < leaves.size(); ++i)
    {
        if (!StoreBasicFieldValue(*leaves[i], values[i], m_Bytes, offset))
        {
            error = "'" + values[i] + "' is not a value of type " + leaves[i]->m_Type.c_str();
            return false;
        }
        // Leaves are written one after another: three 4-byte leaves from offset 40 go to 40, 44
        // and 48.
        offset += static_cast<size_t>(leaves[i]->m_ByteSize);
    }
    return true;
}

bool OldFieldEditor::SetString(const std::string& path, const std::string& value, std::string& error)
{
    OldSpan span;
    if (!FindField(m_Tree, m_ClassName, m_Bytes, path, span, error))
        return false;
    if (std::string(span.node->m_Type.c_str()) != "string")
    {
        error = "field '" + path + "' is not a text";
        return false;
    }
    std::vector<uint8_t> replacement(4 + value.size());
    StoreFieldValue(replacement, 0, static_cast<int32_t>(value.size()));
    std::memcpy(replacement.data() + 4, value.data(), value.size());
    // "hello" takes 4 + 5 = 9 bytes, padded with zeros to 12; an empty text is just its zero
    // count. Padding is counted from the text's own start, which fits the object's alignment when
    // the field starts at a multiple of four.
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
    // Accepts both the list field and its array, so a path may end with the field's name or with
    // "#".
    const TypeTree* array = node.m_IsArray ? &node : nullptr;
    if (!array && node.m_Children.size() == 1 && node.m_Children.front().m_IsArray)
        array = &node.m_Children.front();
    return array && array->m_Children.size() == 2 && IsReference(array->m_Children.back()) ? array : nullptr;
}
} // namespace

bool OldFieldEditor::SetReferences(const std::string& path, const std::vector<int>& instanceIDs, std::string& error)
{
    OldSpan span;
    if (!FindField(m_Tree, m_ClassName, m_Bytes, path, span, error))
        return false;
    // A single reference must be the 8-byte form written below; one of another size is refused as
    // not a reference.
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
        StoreFieldValue(replacement, 0, static_cast<int32_t>(instanceIDs.size()));
    // A list is replaced as a whole, not added to: ids 5 and 9 give 20 bytes holding 2, 5, 0, 9,
    // 0. No ids leave only a zero count.
    for (int instanceID : instanceIDs)
    {
        replacement.resize(replacement.size() + 8);
        StoreFieldValue(replacement, replacement.size() - 8, static_cast<int32_t>(instanceID));
        StoreFieldValue(replacement, replacement.size() - 4, static_cast<int32_t>(0));
    }
    ReplaceSpan(m_Bytes, span, replacement);
    return true;
}
