/*
 * Makes one material from a shader already in the list and gives it to the writer under its row's
 * file ID.
 */
#include "tools/Player/BuiltinSpriteResources.h"

#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Shader.h"
#include "tools/Player/BuiltinResourceRows.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

void AddBuiltinSpriteResources(SerializedFileWriter& writer, std::vector<Object*>& objects)
{
    Shader* shader = FindWrittenShader(objects, "Sprites-Default.shader");
    const int fileID = BuiltinRowFileID(Norvo::Material::kClassID, "Sprites-Default.mat");
    // Both are checked before the material is created, so an early return leaves no object without
    // an owner.
    if (!shader || !fileID)
        return;
    Norvo::Material* material = Norvo::Material::CreateMaterial(*shader, 0);
    if (!material)
        return;
    material->SetName("Sprites-Default");
    objects.push_back(material);
    writer.AddObject(fileID, *material);
}
