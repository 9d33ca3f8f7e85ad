#include "Runtime/Objects/Managers/Tags.h"

#include <map>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"

namespace
{
// Byte-wise order (std::string's operator<), so names compare by length and bytes.
struct TagTables
{
    std::map<std::string, int> tagIDs;
    std::map<int, std::string> tagNames;
    std::map<std::string, int> layerIDs;
    std::string layerNames[kLayerCount];
};

TagTables* s_Tables = nullptr;
const std::string s_Empty;

void InitializeTagTables()
{
    if (!s_Tables)
        s_Tables = NORVO_NEW(TagTables, kMemResource);
}

void CleanupTagTables()
{
    NORVO_DELETE(s_Tables, kMemResource);
    s_Tables = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_RegisterTagTables(InitializeTagTables, CleanupTagTables, 0);

TagTables& Tables()
{
    InitializeTagTables();
    return *s_Tables;
}

int TagManagerInstanceID()
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kTagManager);
    return manager ? manager->GetInstanceID() : 0;
}

void ReportDuplicate(const char* prefix, const std::string& name)
{
    ReportLogMessage(std::string(prefix) + name + " already registered", 0, "", __LINE__, kLogModeLog,
                     TagManagerInstanceID());
}
} // namespace

int TagFromName(const std::string& name)
{
    const TagTables& tables = Tables();
    std::map<std::string, int>::const_iterator it = tables.tagIDs.find(name);
    return it != tables.tagIDs.end() ? it->second : -1;
}

const std::string& TagName(int tag)
{
    const TagTables& tables = Tables();
    std::map<int, std::string>::const_iterator it = tables.tagNames.find(tag);
    return it != tables.tagNames.end() ? it->second : s_Empty;
}

int LayerFromName(const std::string& name)
{
    const TagTables& tables = Tables();
    std::map<std::string, int>::const_iterator it = tables.layerIDs.find(name);
    return it != tables.layerIDs.end() ? it->second : -1;
}

const std::string& LayerName(int layer)
{
    // Negative numbers are refused too: they would read before the array.
    if (layer < 0 || layer >= kLayerCount)
    {
        NORVO_ERROR("Layer index out of bounds");
        return s_Empty;
    }
    return Tables().layerNames[layer];
}

void RegisterTag(int tag, const std::string& name)
{
    TagTables& tables = Tables();
    if (!tables.tagIDs.insert(std::make_pair(name, tag)).second && !name.empty())
        ReportDuplicate("Default GameObject Tag: ", name);
    if (!tables.tagNames.insert(std::make_pair(tag, name)).second)
        ReportDuplicate("Default GameObject Tag for name: ", name);
}

void RegisterLayer(int layer, const std::string& name)
{
    if (layer < 0 || layer >= kLayerCount)
    {
        NORVO_ERROR("Layer index out of bounds");
        return;
    }
    TagTables& tables = Tables();
    if (!tables.layerIDs.insert(std::make_pair(name, layer)).second && !name.empty())
        ReportDuplicate("Default GameObject BitMask: ", name);
    if (tables.layerNames[layer].empty())
        tables.layerNames[layer] = name;
    else
        ReportDuplicate("Default GameObject BitMask for name: ", name);
}

void ClearTagsAndLayers()
{
    TagTables& tables = Tables();
    tables.tagIDs.clear();
    tables.tagNames.clear();
    tables.layerIDs.clear();
    for (std::string& name : tables.layerNames)
        name.clear();
}

void CollectTagNames(int from, int to, std::vector<std::string>* names)
{
    const TagTables& tables = Tables();
    for (std::map<int, std::string>::const_iterator it = tables.tagNames.lower_bound(from);
         it != tables.tagNames.end() && it->first <= to; ++it)
        names->push_back(it->second);
}
