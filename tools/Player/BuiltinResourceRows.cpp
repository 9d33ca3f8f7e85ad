/*
 * Finds built-in table rows and already made objects by linear search, where names must match
 * exactly and the first match wins. BuiltinRowFileID goes through ReadBuiltinRows, so a single
 * look-up may fill and empty the whole table.
 */
#include "tools/Player/BuiltinResourceRows.h"

#include <cstring>

#include "Runtime/Shading/Shader.h"

Shader* FindWrittenShader(const std::vector<Object*>& objects, const char* resourceName)
{
    for (Object* object : objects)
        if (object->GetClassID() == Shader::kClassID && static_cast<Shader*>(object)->GetPathName() == resourceName)
            return static_cast<Shader*>(object);
    return nullptr;
}

std::vector<BuiltinResourceManager::Resource> ReadBuiltinRows()
{
    BuiltinResourceManager& table = GetBuiltinResourceManager();
    const bool filledHere = !table.IsFilled();
    if (filledHere)
        table.InitializeDefaultResources();
    // Taken as a copy, because Clear below empties the table itself.
    std::vector<BuiltinResourceManager::Resource> rows = table.GetResources();
    if (filledHere)
        table.Clear();
    return rows;
}

int BuiltinRowFileID(int classID, const char* name)
{
    for (const BuiltinResourceManager::Resource& row : ReadBuiltinRows())
        if (row.classID == classID && std::strcmp(row.name, name) == 0)
            return row.fileID;
    // Callers take 0 as the sign to skip the row, so it cannot serve as a real id.
    return 0;
}

int FindWrittenObjectID(const std::vector<Object*>& objects, int classID, const char* objectName)
{
    for (Object* object : objects)
        if (object->GetClassID() == classID && std::strcmp(object->GetName(), objectName) == 0)
            return object->GetInstanceID();
    return 0;
}
