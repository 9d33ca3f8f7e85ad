/*
 * Creates engine objects for rows of the built-in table, registers them with one writer and saves
 * them to a single file. The objects list ties the steps together: shaders are made first, the Add
 * functions append what they make, and the list is destroyed once the write has been tried.
 */
#include "tools/Player/BuiltinResourcesData.h"

#include <vector>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Shading/BuiltinShaderSources.h"
#include "Runtime/Shading/Shader.h"
#include "tools/Player/BuiltinFontResources.h"
#include "tools/Player/BuiltinImageResources.h"
#include "tools/Player/BuiltinLightMeshes.h"
#include "tools/Player/BuiltinPrimitiveMeshes.h"
#include "tools/Player/BuiltinResourceRows.h"
#include "tools/Player/BuiltinSpriteResources.h"
#include "tools/Player/SampleSceneGenerators.h"
#include "tools/Player/WriterRuntime.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"
#ifdef NORVO_BUILTIN_HAS_SCRIPTING
#include "tools/Player/BuiltinScriptResources.h"
#endif

namespace
{
void RegisterBuiltinResourceClasses()
{
    RegisterSampleDataClasses();
#ifdef NORVO_BUILTIN_HAS_SCRIPTING
    RegisterBuiltinScriptClasses();
#endif
}
} // namespace

bool WriteBuiltinResourcesData(const std::string& path, std::string* error, std::string* warning)
{
    // Declared first so that it is destroyed last, after the writer and after the objects have
    // been deleted.
    WriterRuntime runtime(&RegisterBuiltinResourceClasses);
    SerializedFileWriter writer;
    std::vector<Object*> objects;
    for (const BuiltinResourceManager::Resource& row : ReadBuiltinRows())
    {
        // Null for rows of other classes, which are left to the calls below, and for shaders
        // without a source.
        const char* source = row.classID == Shader::kClassID ? FindBuiltinShaderSource(row.name) : nullptr;
        if (!source)
            continue;
        Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetPathName(row.name);
        shader->SetScript(source);
        objects.push_back(shader);
        writer.AddObject(row.fileID, *shader);
    }
    AddBuiltinSpriteResources(writer, objects);
    AddBuiltinLightMeshes(writer, objects);
    AddBuiltinPrimitiveMeshes(writer, objects);
    AddBuiltinImageResources(writer, objects);
#ifdef NORVO_BUILTIN_HAS_SCRIPTING
    AddBuiltinScriptResources(writer, objects);
#endif
    std::string fontWarning;
    // Has to come after the shader loop: it looks for "Font.shader" in objects and adds nothing
    // without it.
    AddBuiltinFontResources(writer, objects, fontWarning);
    const bool written = writer.WriteToFile(path);
    // When the write fails and error is given, the font warning is not passed on.
    if (!written && error)
        *error = "cannot write " + path;
    else if (!fontWarning.empty() && warning)
        *warning = fontWarning;
    DeleteObjectBatch(objects);
    return written;
}
