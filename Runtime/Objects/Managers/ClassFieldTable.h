#pragma once
// The animatable fields of one class, found from its type tree: per field the CRC-32 of its dotted path
// ("m_Color.r"), its byte offset in the object and what kind of value it holds. Sorted by hash so a
// curve's attribute is found by binary search. Built once per class by the AnimationBindingCache.
#include <cstdint>
#include <memory>
#include <vector>

class Object;
class TypeTree;

enum FieldBindingKind
{
    kFieldBindingNone = 0,
    kFieldBindingFloat = 5,
    kFieldBindingBool = 6,             // a byte read as 0 or 1
    kFieldBindingGameObjectActive = 7, // no field: the game object's own active flag
    kFieldBindingObjectReference = 9   // a script field holding an engine object
};

struct FieldBinding
{
    uint32_t attributeHash = 0;
    int32_t offset = 0;
    int32_t kind = kFieldBindingNone;
    int32_t referencedClassID = -1; // for object references
};

struct ClassFieldTable
{
    const void* scriptClass = nullptr; // the managed class of a script table; null for engine classes
    int classID = 0;
    std::vector<FieldBinding> entries; // ascending attributeHash

    // Null when no entry has the hash.
    const FieldBinding* Find(uint32_t attributeHash) const;
    void Sort();
};

// The CRC-32 of a dotted field path, as the tables and the clip bindings hash it.
uint32_t FieldPathHash(const char* path);
// Kind of a type-tree node for animation: float, bool, or a byte flagged as boolean; 0 otherwise.
int FieldBindingKindOf(const TypeTree& node);
// The float and bool fields of an engine object that have a byte offset.
std::unique_ptr<ClassFieldTable> BuildClassFieldTable(int classID, Object& object);
