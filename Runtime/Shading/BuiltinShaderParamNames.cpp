/*
 * Maps the names of built-in shader parameters to their indices by binary search in five lists,
 * one per kind of parameter. InitializeBuiltinParamNames fills the lists from constant tables and
 * sorts them; the lookups all go through FindInList and depend on that order. The two setters use
 * a found index to pick the slot they fill, while the name getters read the constant tables
 * directly and need no lists.
 */
#include "Runtime/Shading/BuiltinShaderParamNames.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevices/BuiltinShaderParams.h"
#include "Runtime/Shading/BuiltinShaderParamTables.h"

namespace
{
typedef std::vector<NameIndex> NameList;

enum ListKind : int
{
    kListInstanceMatrix,
    kListInstanceVector,
    kListVector,
    kListMatrix,
    kListTexEnv,
    kListCount,
};

NameList gLists[kListCount];

bool NameLess(const NameIndex& a, const NameIndex& b)
{
    return std::strcmp(a.name, b.name) < 0;
}

template <size_t N> void AddNames(NameList& list, const char* const (&names)[N])
{
    // The position in the table becomes the index, so reordering a table renumbers its parameters.
    for (size_t i = 0; i < N; ++i)
        list.push_back({names[i], static_cast<int>(i)});
}

template <size_t N> void AddAliases(NameList& list, const NameIndex (&aliases)[N])
{
    // Aliases bring their own index, so several names can lead to one parameter.
    list.insert(list.end(), aliases, aliases + N);
}

bool FindInList(ListKind kind, const char* name, int* outIndex)
{
    const NameList& list = gLists[kind];
    const NameIndex key = {name, 0};
    NameList::const_iterator it = std::lower_bound(list.begin(), list.end(), key, NameLess);
    // For a missing name lower_bound stops at the next greater one or at the end, so both are
    // ruled out here; *outIndex then keeps its old value.
    if (it == list.end() || std::strcmp(it->name, name) != 0)
        return false;
    *outIndex = it->index;
    return true;
}
} // namespace

void InitializeBuiltinParamNames()
{
    // Emptying first keeps a second call from adding each name twice.
    CleanupBuiltinParamNames();
    AddNames(gLists[kListInstanceMatrix], kInstanceMatrixNames);
    AddNames(gLists[kListInstanceVector], kInstanceVectorNames);
    AddNames(gLists[kListVector], kVectorNames);
    AddAliases(gLists[kListVector], kVectorAliases);
    AddNames(gLists[kListMatrix], kMatrixNames);
    AddAliases(gLists[kListMatrix], kMatrixAliases);
    AddNames(gLists[kListTexEnv], kTexEnvNames);
    // Sorting waits until the aliases are in, since lower_bound needs the whole list in NameLess
    // order.
    for (NameList& list : gLists)
        std::sort(list.begin(), list.end(), NameLess);
}

void CleanupBuiltinParamNames()
{
    // Swapping with an empty temporary releases the storage, which clear() would keep.
    for (NameList& list : gLists)
        NameList().swap(list);
}

bool FindBuiltinVectorParam(const char* name, int* outIndex)
{
    return FindInList(kListVector, name, outIndex);
}

bool FindBuiltinMatrixParam(const char* name, int* outIndex)
{
    return FindInList(kListMatrix, name, outIndex);
}

bool FindBuiltinTexEnvParam(const char* name, int* outIndex)
{
    return FindInList(kListTexEnv, name, outIndex);
}

bool FindBuiltinInstanceMatrixParam(const char* name, int* outIndex)
{
    return FindInList(kListInstanceMatrix, name, outIndex);
}

bool FindBuiltinInstanceVectorParam(const char* name, int* outIndex)
{
    return FindInList(kListInstanceVector, name, outIndex);
}

const char* GetBuiltinVectorParamName(int index)
{
    return kVectorNames[index];
}

const char* GetBuiltinMatrixParamName(int index)
{
    return kMatrixNames[index];
}

const char* GetBuiltinTexEnvParamName(int index)
{
    return kTexEnvNames[index];
}

const char* GetBuiltinInstanceMatrixParamName(int index)
{
    return kInstanceMatrixNames[index];
}

bool SetBuiltinInstanceMatrixParam(BuiltinShaderParamIndices& indices, const char* name, int gpuIndex, int rows,
                                   int columns, int constantBufferID)
{
    int index = 0;
    if (!FindBuiltinInstanceMatrixParam(name, &index))
        return false;
    BuiltinShaderParamIndices::Entry& entry = indices.entries[index];
    entry.gpuIndex = gpuIndex;
    entry.rows = static_cast<int16_t>(rows);
    entry.columns = static_cast<int16_t>(columns);
    entry.constantBufferID = constantBufferID;
    return true;
}

bool SetBuiltinInstanceVectorParam(BuiltinShaderParamIndices& indices, const char* name, int gpuIndex, int dimension,
                                   int constantBufferID)
{
    int index = 0;
    if (!FindBuiltinInstanceVectorParam(name, &index))
        return false;
    // Vectors follow the matrices in the shared array: vector 2 goes to kShaderInstanceMatCount +
    // 2. Its rows hold the dimension.
    BuiltinShaderParamIndices::Entry& entry = indices.entries[kShaderInstanceMatCount + index];
    entry.gpuIndex = gpuIndex;
    entry.rows = static_cast<int16_t>(dimension);
    entry.columns = 0;
    entry.constantBufferID = constantBufferID;
    return true;
}
