#include "Runtime/Objects/Serialize/TypeTree.h"

#include <cstring>

#include "Runtime/Objects/Serialize/TransferFlags.h"

TypeTree::TypeTree(const TypeTree& other)
    : m_Children(other.m_Children), m_Father(nullptr), m_Type(other.m_Type), m_Name(other.m_Name),
      m_ByteSize(other.m_ByteSize), m_Index(other.m_Index), m_IsArray(other.m_IsArray), m_Version(other.m_Version),
      m_MetaFlag(other.m_MetaFlag), m_ByteOffset(other.m_ByteOffset), m_DirectPtr(other.m_DirectPtr)
{
    RepointChildren();
}

TypeTree& TypeTree::operator=(const TypeTree& other)
{
    if (this == &other)
        return *this;
    // Copy first: other may lie below this node.
    TypeTreeList children(other.m_Children);
    m_Type = other.m_Type;
    m_Name = other.m_Name;
    m_ByteSize = other.m_ByteSize;
    m_Index = other.m_Index;
    m_IsArray = other.m_IsArray;
    m_Version = other.m_Version;
    m_MetaFlag = other.m_MetaFlag;
    m_ByteOffset = other.m_ByteOffset;
    m_DirectPtr = other.m_DirectPtr;
    m_Children.swap(children);
    RepointChildren();
    return *this;
}

// List copies keep the source's father pointers; every level is fixed up here.
void TypeTree::RepointChildren()
{
    for (TypeTree& child : m_Children)
    {
        child.m_Father = this;
        child.RepointChildren();
    }
}

const TypeTree* FindTypeTreeChild(const TypeTree& tree, const char* path)
{
    const TypeTree* node = &tree;
    const char* segment = path;
    for (;;)
    {
        const char* dot = std::strchr(segment, '.');
        size_t length = dot ? static_cast<size_t>(dot - segment) : std::strlen(segment);
        const TypeTree* found = nullptr;
        for (const TypeTree& child : node->m_Children)
        {
            if (child.m_Name.size() == length && child.m_Name.compare(0, length, segment, length) == 0)
            {
                found = &child;
                break;
            }
        }
        if (!found)
            return nullptr;
        node = found;
        if (!dot)
            return node;
        segment = dot + 1;
    }
}

bool IsEqualTypeTree(const TypeTree& a, const TypeTree& b)
{
    if (a.m_ByteSize != b.m_ByteSize || a.m_Name != b.m_Name || a.m_Type != b.m_Type || a.m_Version != b.m_Version ||
        (a.m_MetaFlag & kAlignBytesFlag) != (b.m_MetaFlag & kAlignBytesFlag) ||
        a.m_Children.size() != b.m_Children.size())
        return false;
    auto i = a.m_Children.begin();
    auto j = b.m_Children.begin();
    for (; i != a.m_Children.end(); ++i, ++j)
    {
        if (!IsEqualTypeTree(*i, *j))
            return false;
    }
    return true;
}
