/*
 * Turns an object's type tree into a table of animatable fields that is searched by path hash.
 * Collect walks the tree depth first and extends one running CRC with each name, so no path
 * strings are built. The table is sorted once after the walk, which Find depends on. FieldPathHash
 * produces the same value from a written-out path.
 */
#include "Runtime/Objects/Managers/ClassFieldTable.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"

namespace
{
// Fields the inspector hides from animation.
const uint32_t kNotAnimatable = 0x800000;
// Integer fields that scripts and the inspector treat as booleans.
const uint32_t kTreatIntegerValueAsBoolean = 0x100;

// parentCrc is the unfinished CRC of the path so far. For "m_Color.r" the root call feeds
// "m_Color" and the child call adds "." and "r"; only the stored hash is finished, so children can
// continue from the running value.
void Collect(const TypeTree& node, uint32_t parentCrc, bool isRootField, ClassFieldTable& table)
{
    uint32_t crc = parentCrc;
    if (!isRootField)
        crc = CrcUpdate(crc, ".", 1);
    crc = CrcUpdate(crc, node.m_Name.data(), node.m_Name.size());
    const int kind = FieldBindingKindOf(node);
    // A node that fails this test still has its children visited, which is how the floats inside a
    // struct are reached.
    if (node.m_ByteOffset != -1 && kind != kFieldBindingNone)
    {
        FieldBinding entry;
        entry.attributeHash = CrcFinish(crc);
        entry.offset = node.m_ByteOffset;
        entry.kind = kind;
        table.entries.push_back(entry);
    }
    for (const TypeTree& child : node.m_Children)
        Collect(child, crc, false, table);
}
} // namespace

const FieldBinding* ClassFieldTable::Find(uint32_t attributeHash) const
{
    // Binary search gives the first entry not below the hash, which may belong to a different
    // field, hence the equality test.
    auto found = std::lower_bound(entries.begin(), entries.end(), attributeHash,
                                  [](const FieldBinding& entry, uint32_t hash) { return entry.attributeHash < hash; });
    return found != entries.end() && found->attributeHash == attributeHash ? &*found : nullptr;
}

void ClassFieldTable::Sort()
{
    std::sort(entries.begin(), entries.end(),
              [](const FieldBinding& a, const FieldBinding& b) { return a.attributeHash < b.attributeHash; });
}

uint32_t FieldPathHash(const char* path)
{
    return CrcFinish(CrcUpdate(CrcInit(), path, std::strlen(path)));
}

int FieldBindingKindOf(const TypeTree& node)
{
    if (node.m_MetaFlag & kNotAnimatable)
        return kFieldBindingNone;
    if (node.m_Type == "float")
        return kFieldBindingFloat;
    if (node.m_Type == "bool")
        return kFieldBindingBool;
    // A plain UInt8 without the flag is a number and stays out of the table.
    if (node.m_Type == "UInt8" && (node.m_MetaFlag & kTreatIntegerValueAsBoolean))
        return kFieldBindingBool;
    return kFieldBindingNone;
}

std::unique_ptr<ClassFieldTable> BuildClassFieldTable(int classID, Object& object)
{
    TypeTree tree;
    GenerateTypeTree(object, tree);
    std::unique_ptr<ClassFieldTable> table(new ClassFieldTable());
    table->classID = classID;
    // Starts at the root's children, so paths begin with the field name and not with the node of
    // the object itself.
    for (const TypeTree& field : tree.m_Children)
        Collect(field, CrcInit(), true, *table);
    table->Sort();
    return table;
}
