#pragma once
// One node of a type tree: how a class lays out its serialized data (a tree of named, typed fields
// in transfer order). A tree is its root node and everything below it; a node owns its children.
#include <cstdint>
#include <list>
#include <string>

#include "Runtime/Objects/Serialize/LabelAllocator.h"

typedef std::basic_string<char, std::char_traits<char>, LabelAllocator<char, kMemTypeTree>> TypeTreeString;

class TypeTree
{
  public:
    typedef std::list<TypeTree, LabelAllocator<TypeTree, kMemTypeTree>> TypeTreeList;

    TypeTree() = default;
    // Deep copies; the copied children's m_Father point at the copy.
    TypeTree(const TypeTree& other);
    TypeTree& operator=(const TypeTree& other);

    TypeTreeList m_Children;
    TypeTree* m_Father = nullptr;
    TypeTreeString m_Type;
    TypeTreeString m_Name;
    int32_t m_ByteSize = -1; // -1 = variable size
    int32_t m_Index = -1;    // pre-order number among counted nodes; -1 = not counted
    int32_t m_IsArray = 0;
    int32_t m_Version = 1;
    uint32_t m_MetaFlag = 0;
    int32_t m_ByteOffset = -1;   // offset inside the object the tree was made from; -1 = outside
    void* m_DirectPtr = nullptr; // valid only while that object lives

  private:
    void RepointChildren();
};

// Follows a dotted path ("m_LocalPosition.x") from the node; null when a segment has no match.
const TypeTree* FindTypeTreeChild(const TypeTree& tree, const char* path);

// Same layout: byte size, names, type, version and the align flag agree node by node.
bool IsEqualTypeTree(const TypeTree& a, const TypeTree& b);
