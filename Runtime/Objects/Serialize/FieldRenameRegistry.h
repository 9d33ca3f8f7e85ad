#pragma once
// Old names of renamed serialized fields, by (class name, new field name). Class initialisers
// register their renames at start-up; the registry keeps the given constant texts, not copies.
#include <cstring>
#include <set>

struct FieldRenameTextLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};
typedef std::set<const char*, FieldRenameTextLess> FieldRenameSet;

void RegisterFieldRename(const char* className, const char* oldFieldName, const char* newFieldName);
// The old names of (class name, new field name); null when none were registered.
const FieldRenameSet* FindFieldRenames(const char* className, const char* newFieldName);
// Forgets every rename (engine shutdown, test fixtures).
void ClearFieldRenames();
