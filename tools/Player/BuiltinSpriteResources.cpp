#include "tools/Player/BuiltinSpriteResources.h"

#include <cstring>

#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Shader.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

void AddBuiltinSpriteResources(SerializedFileWriter& writer, std::vector<Object*>& objects)
{
    Shader* shader = nullptr;
    for (Object* object : objects)
        if (object->GetClassID() == Shader::kClassID &&
            static_cast<Shader*>(object)->GetPathName() == "Sprites-Default.shader")
            shader = static_cast<Shader*>(object);
    if (!shader)
        return;
    for (const BuiltinResourceManager::Resource& row : GetBuiltinResourceManager().GetResources())
    {
        if (row.classID != Norvo::Material::kClassID || std::strcmp(row.name, "Sprites-Default.mat") != 0)
            continue;
        Norvo::Material* material = Norvo::Material::CreateMaterial(*shader, 0);
        if (!material)
            return;
        material->SetName("Sprites-Default");
        objects.push_back(material);
        writer.AddObject(row.fileID, *material);
        return;
    }
}
