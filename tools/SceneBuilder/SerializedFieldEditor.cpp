/*
 * Edits serialized fields by dotted path in a byte buffer, so an object changes only when Apply
 * reads the buffer back. The constructors fill the buffer and build an index over it and its type
 * tree; each setter finds the span of a path there, first growing arrays that the path indexes
 * past their end. Edits that change the length must be reported to the index, or later lookups
 * would use old offsets. An editor made from a bare tree has no object: it neither informs the
 * listener nor applies anything.
 */
#include "tools/SceneBuilder/SerializedFieldEditor.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "tools/SceneBuilder/SerializedFieldIndex.h"
#include "tools/SceneBuilder/SerializedFieldValues.h"

namespace
{
size_t Align4(size_t position)
{
    // Rounds up to a multiple of 4: 9 becomes 12, and 12 stays 12.
    return (position + 3) & ~size_t(3);
}

// One listener serves all editors. It is not owned here, so it has to outlive its use or be taken
// out by setting null.
SerializedFieldListener* s_Listener = nullptr;

bool IsIndex(const std::string& segment)
{
    return !segment.empty() && segment.find_first_not_of("0123456789") == std::string::npos;
}
} // namespace

void SerializedFieldEditor::SetListener(SerializedFieldListener* listener)
{
    s_Listener = listener;
}

SerializedFieldEditor::SerializedFieldEditor(Object& object)
    : m_Object(&object), m_ClassName(object.GetClassName()), m_OwnTree(new TypeTree), m_Tree(m_OwnTree.get())
{
    // The bytes and the tree must both be complete before the index is built from them.
    WriteObjectToVector(object, m_Bytes);
    // The tree follows from the object, which the edits leave alone until Apply: made once.
    GenerateTypeTree(object, *m_OwnTree);
    m_Index.reset(new SerializedFieldIndex(*m_Tree, m_Bytes));
    if (s_Listener)
        s_Listener->Opened(this, *m_Tree, m_Bytes, m_ClassName);
}

// The tree is borrowed, not copied, so it must outlive the editor; the bytes are taken over.
SerializedFieldEditor::SerializedFieldEditor(const TypeTree& tree, std::vector<unsigned char> bytes,
                                             std::string className)
    : m_Object(nullptr), m_ClassName(std::move(className)), m_Tree(&tree), m_Bytes(std::move(bytes))
{
    m_Index.reset(new SerializedFieldIndex(*m_Tree, m_Bytes));
}

SerializedFieldEditor::~SerializedFieldEditor() = default;

// The span must describe the buffer before the edit: its old size says what to erase, and the
// index gets it with the new size to account for the difference.
void SerializedFieldEditor::Replace(const FieldSpan& span, const std::vector<uint8_t>& replacement)
{
    m_Bytes.erase(m_Bytes.begin() + static_cast<std::ptrdiff_t>(span.offset),
                  m_Bytes.begin() + static_cast<std::ptrdiff_t>(span.offset + span.size));
    m_Bytes.insert(m_Bytes.begin() + static_cast<std::ptrdiff_t>(span.offset), replacement.begin(), replacement.end());
    m_Index->Replaced(span, replacement.size());
}

// Appends zero elements to every array the path indexes past its end, so that the element exists.
bool SerializedFieldEditor::GrowArrays(const std::string& path, std::string& error)
{
    // Works from left to right, so an outer element exists before an array inside it is looked up.
    // For list.2.items.0, `list` is grown to three elements before `items` is searched for.
    size_t from = 0;
    while (from <= path.size())
    {
        size_t dot = path.find('.', from);
        const std::string segment = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        if (IsIndex(segment) && from > 0)
        {
            const std::string owner = path.substr(0, from - 1);
            FieldSpan array, field;
            // Two spans are needed: ".#" gives the array, which starts with its 4-byte count, and
            // the owner's span also takes in the padding after the elements.
            if (!m_Index->Find(owner + ".#", array) || !m_Index->Find(owner, field))
                return (error = "'" + owner + "' is not an array field"), false;
            int32_t count = 0;
            std::memcpy(&count, &m_Bytes[array.offset], 4);
            const long index = std::strtol(segment.c_str(), nullptr, 10);
            // Also catches digits too long for long, since strtol then returns the largest value.
            if (index > 100000)
                return (error = "element " + segment + " of '" + owner + "' is beyond any sensible size"), false;
            if (index >= count)
            {
                const size_t end = array.offset + array.size;
                std::vector<uint8_t> grown;
                // The array node's last child describes one element. With a count of 1 and index
                // 3, elements 1, 2 and 3 are added.
                for (long i = count; i <= index; ++i)
                    ZeroFieldValue(array.node->m_Children.back(), end, grown);
                // The owner's padding follows the new end.
                const size_t fieldEnd = field.offset + field.size;
                // Old padding goes first, or it would end up between elements. For an aligned byte
                // list at offset 8 with one element, the data ends at 13 and the padding at 16;
                // two more bytes move the end to 15, leaving one byte of padding.
                m_Bytes.erase(m_Bytes.begin() + static_cast<std::ptrdiff_t>(end),
                              m_Bytes.begin() + static_cast<std::ptrdiff_t>(fieldEnd));
                m_Bytes.insert(m_Bytes.begin() + static_cast<std::ptrdiff_t>(end), grown.begin(), grown.end());
                const size_t newEnd = end + grown.size();
                size_t padding = 0;
                if ((field.node->m_MetaFlag | array.node->m_MetaFlag) & kAlignBytesFlag)
                    padding = Align4(newEnd) - newEnd;
                m_Bytes.insert(m_Bytes.begin() + static_cast<std::ptrdiff_t>(newEnd), padding, 0);
                const int32_t newCount = static_cast<int32_t>(index + 1);
                std::memcpy(&m_Bytes[array.offset], &newCount, 4);
                // The last argument is the field's whole new size, from its start through the new
                // padding.
                m_Index->Grown(field, array, newCount, newEnd + padding - field.offset);
            }
        }
        if (dot == std::string::npos)
            break;
        from = dot + 1;
    }
    return true;
}

bool SerializedFieldEditor::FindField(const std::string& path, FieldSpan& span, std::string& error)
{
    // Growing comes before the lookup, so that an element just past the end of a list can be
    // found.
    if (!GrowArrays(path, error))
        return false;
    if (!m_Index->Find(path, span))
    {
        error = "class " + m_ClassName + " has no field '" + path + "'";
        return false;
    }
    return true;
}

bool SerializedFieldEditor::SetNumbers(const std::string& path, const std::vector<std::string>& values,
                                       std::string& error)
{
    // The listener hears of the request before it is tried, so it also sees calls that then fail.
    if (s_Listener && m_Object)
        s_Listener->SetNumbers(this, path, values);
    FieldSpan span;
    if (!FindField(path, span, error))
        return false;
    std::vector<const TypeTree*> leaves;
    // A compound field is flattened to its basic parts, so a vector of three floats takes exactly
    // three values; a wrong count is refused before any value is stored.
    CollectFieldLeaves(*span.node, leaves);
    if (leaves.size() != values.size())
    {
        error = "field '" + path + "' takes " + std::to_string(leaves.size()) + " values";
        return false;
    }
    size_t offset = span.offset;
    for (size_t i = 0; i < leaves.size(); ++i)
    {
        // Values are overwritten at their existing size, so offsets stay valid and the index needs
        // no update.
        if (!StoreBasicFieldValue(*leaves[i], values[i], m_Bytes, offset))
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
    if (s_Listener && m_Object)
        s_Listener->SetString(this, path, value);
    FieldSpan span;
    if (!FindField(path, span, error))
        return false;
    if (std::strcmp(span.node->m_Type.c_str(), "string") != 0)
    {
        error = "field '" + path + "' is not a text";
        return false;
    }
    // A text is its 4-byte length, its characters and zeros up to a multiple of 4: "Guard" takes 4
    // + 5 = 9 bytes, padded to 12, while the stored length stays 5.
    std::vector<uint8_t> replacement(4 + value.size());
    StoreFieldValue(replacement, 0, static_cast<int32_t>(value.size()));
    std::memcpy(replacement.data() + 4, value.data(), value.size());
    replacement.resize(Align4(replacement.size()), 0);
    Replace(span, replacement);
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
    // An array node has two children, the count and the element type; the second decides whether
    // this is a list of references.
    return array && array->m_Children.size() == 2 && IsReference(array->m_Children.back()) ? array : nullptr;
}
} // namespace

bool SerializedFieldEditor::SetReferences(const std::string& path, const std::vector<int>& instanceIDs,
                                          std::string& error)
{
    if (s_Listener && m_Object)
        s_Listener->SetReferences(this, path, instanceIDs);
    FieldSpan span;
    if (!FindField(path, span, error))
        return false;
    // A single reference must fill exactly 8 bytes, the size of the pair written below.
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
    // Three references in a list give 4 + 3 * 8 = 28 bytes; an empty list is just its zero count,
    // which clears the field.
    for (int instanceID : instanceIDs)
    {
        replacement.resize(replacement.size() + 8);
        StoreFieldValue(replacement, replacement.size() - 8, static_cast<int32_t>(instanceID));
        StoreFieldValue(replacement, replacement.size() - 4, static_cast<int32_t>(0));
    }
    Replace(span, replacement);
    return true;
}

void SerializedFieldEditor::Apply()
{
    // The listener is told first, so it sees the final bytes before the object takes them over.
    if (s_Listener && m_Object)
        s_Listener->Applying(this, m_Bytes);
    if (m_Object)
        ReadObjectFromVector(*m_Object, m_Bytes);
}
