#include "tools/Player/BuiltinResourceRows.h"

#include <cstring>

#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Shading/Shader.h"

Shader* FindWrittenShader(const std::vector<Object*>& objects, const char* resourceName)
{
    for (Object* object : objects)
        if (object->GetClassID() == Shader::kClassID && static_cast<Shader*>(object)->GetPathName() == resourceName)
            return static_cast<Shader*>(object);
    return nullptr;
}

int BuiltinRowFileID(int classID, const char* name)
{
    for (const BuiltinResourceManager::Resource& row : GetBuiltinResourceManager().GetResources())
        if (row.classID == classID && std::strcmp(row.name, name) == 0)
            return row.fileID;
    return 0;
}

int FindWrittenObjectID(const std::vector<Object*>& objects, int classID, const char* objectName)
{
    for (Object* object : objects)
        if (object->GetClassID() == classID && std::strcmp(object->GetName(), objectName) == 0)
            return object->GetInstanceID();
    return 0;
}
