/*
 * Keeps one process-wide map from (class name, new field name) to the set of old names.
 * Registration and lookup both go through Renames(), which creates the map when needed, so neither
 * depends on start-up order.
 */
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"

#include <map>
#include <utility>

#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"

namespace
{
typedef std::pair<const char*, const char*> RenameKey;

// Orders keys by their text rather than by address, so equal names held in different string
// constants find the same entry.
struct RenameKeyLess
{
    bool operator()(const RenameKey& a, const RenameKey& b) const
    {
        int first = std::strcmp(a.first, b.first);
        if (first != 0)
            return first < 0;
        return std::strcmp(a.second, b.second) < 0;
    }
};

typedef std::map<RenameKey, FieldRenameSet, RenameKeyLess> RenameMap;
// A plain pointer with a constant initialiser is null before any dynamic initialiser runs, so the
// test in CreateFieldRenames works that early.
RenameMap* g_Renames = nullptr;

void CreateFieldRenames()
{
    if (!g_Renames)
        g_Renames = new RenameMap();
}

void DestroyFieldRenames()
{
    delete g_Renames;
    g_Renames = nullptr;
}

// Made on first use as well, so class initialisers may register before the start-up records run.
RenameMap& Renames()
{
    CreateFieldRenames();
    return *g_Renames;
}

RegisterRuntimeInitializeAndCleanup s_RegisterFieldRenames(CreateFieldRenames, DestroyFieldRenames, 0);
} // namespace

void RegisterFieldRename(const char* className, const char* oldFieldName, const char* newFieldName)
{
    // A repeated old name adds nothing: the set keeps the pointer it got first.
    Renames()[RenameKey(className, newFieldName)].insert(oldFieldName);
}

const FieldRenameSet* FindFieldRenames(const char* className, const char* newFieldName)
{
    auto found = Renames().find(RenameKey(className, newFieldName));
    return found == Renames().end() ? nullptr : &found->second;
}

void ClearFieldRenames()
{
    // Empties the map but keeps it allocated; set pointers returned earlier by FindFieldRenames
    // dangle afterwards.
    Renames().clear();
}
