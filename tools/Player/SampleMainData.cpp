/*
 * Builds the scenes in memory, creates the always-included shaders and the global managers, and
 * writes them all as a set of serialized files. WriteSampleMainData drives the run: BuildScenes
 * fills one builder per source, the shaders and managers go into the "mainData" writer, and
 * WriteScenes adds scene 0 to that writer and gives the others their own files. "mainData" is
 * written last, because the scenes still add objects and resources to it. A failed scene build
 * does not end the function early, but it stops every write and leads to the same cleanup.
 */
#include "tools/Player/SampleMainData.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Resources/ResourceManager.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Runtime/Shading/BuiltinShaderSources.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"
#include "tools/Player/SampleSceneGenerators.h"
#if NORVO_SAMPLE_HAS_NETWORKING
#include "tools/Player/SampleNetworkPrefabs.h"
#endif
#include "tools/Player/SampleTerrainShaders.h"
#include "tools/Player/SampleTimelineShaders.h"
#include "tools/Player/WriterRuntime.h"
#include "tools/SceneBuilder/SceneBuilder.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// Scene objects of "mainData" start here, clear of the managers' path ids.
const int kFirstScenePathIDOffset = 100;

// Builds every scene; false with the reason in error.
bool BuildScenes(const SampleMainDataOptions& options, std::vector<std::unique_ptr<SceneBuilder>>& builders,
                 std::vector<std::string>& names, std::string& error)
{
    for (const SampleSceneSource& scene : options.scenes)
    {
        // Builders are held by pointer, so they stay in place while the vector grows; WriteScenes
        // needs them all again later.
        builders.push_back(std::make_unique<SceneBuilder>());
        AddSampleSceneGenerators(*builders.back());
        builders.back()->SetFieldsAppliedHook(options.fieldsApplied);
        builders.back()->SetScriptBinder(options.bindScript);
        // Generators and hooks have to be in place before the text is built, as the building is
        // what uses them.
        if (options.addGenerators)
            options.addGenerators(*builders.back());
        std::string name;
        if (!BuildSceneFromText(*builders.back(), scene.text, scene.origin, name, error))
            return false;
        // Names are pushed in step with the builders, so names[i] belongs to builders[i];
        // BuildSettings gets the list in this order.
        names.push_back(name);
    }
    return true;
}

// Scene 0 is already in the "mainData" writer; the others get level files of their own.
bool WriteScenes(const std::string& folder, std::vector<std::unique_ptr<SceneBuilder>>& builders,
                 SerializedFileWriter& mainData, ResourceManager* resources, std::string& error)
{
    // The numbering of the two kinds of file differs by one: scene 0 goes into "mainData" with
    // "sharedassets0.assets", scene 1 into "level0" with "sharedassets1.assets", scene 2 into
    // "level1" with "sharedassets2.assets".
    for (size_t i = 0; i < builders.size(); ++i)
    {
        const std::string sharedName = Format("sharedassets%d.assets", static_cast<int>(i));
        SerializedFileWriter level;
        SerializedFileWriter shared;
        // Only scene 0 shares its file with managers and shaders, so only its ids are moved: its
        // object 5 gets path id 105, while object 5 of a later scene keeps 5.
        builders[i]->AddTo(i == 0 ? mainData : level, i == 0 ? kFirstScenePathIDOffset : 0, shared, sharedName);
        // Each scene's resources are listed in the one resource manager, which lives in
        // "mainData", even when the scene itself is in a level file.
        if (resources)
            builders[i]->AddResourcesTo(*resources, mainData, sharedName);
        const std::string levelName = Format("level%d", static_cast<int>(i) - 1);
        // For scene 0 the level writer stays empty and the name would be "level-1", so it is not
        // written.
        if (i > 0 && !level.WriteToFile(AppendPathName(folder, levelName)))
            return (error = "cannot write " + levelName), false;
        // A scene without shared objects gets no shared file, which leaves a gap in the numbers
        // instead of renumbering later scenes.
        if (builders[i]->HasSharedObjects() && !shared.WriteToFile(AppendPathName(folder, sharedName)))
            return (error = "cannot write " + sharedName), false;
    }
    return true;
}
// The file ids of the always-included shaders, after every manager slot.
const int kDiffuseShaderFileID = 1000;
const int kSpriteShaderFileID = 1001;

// The game's timeline shaders follow, one file id each, then the terrain's splat shaders.
const int kFirstTimelineShaderFileID = 1002;
// The cameras' depth and depth-normals shaders, after the timeline shaders.
const int kCameraDepthShaderFileID = 1100;
const int kCameraDepthNormalsShaderFileID = 1101;

// Creates a shader, fills it and enters it in the writer under a fixed file id. The writer gets a
// reference, so the caller has to keep the shader until the file is written and delete it
// afterwards. Returns null when the object cannot be produced, and then nothing has been entered.
Shader* MakeShader(SerializedFileWriter& writer, int fileID, const char* pathName, const char* script)
{
    Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (!shader)
        return nullptr;
    shader->SetPathName(pathName);
    shader->SetScript(script);
    writer.AddObject(fileID, *shader);
    return shader;
}

// The file name serves both as the shader's path name and as the key to its built-in source.
Shader* MakeAlwaysIncludedShader(SerializedFileWriter& writer, int fileID, const char* source)
{
    return MakeShader(writer, fileID, source, FindBuiltinShaderSource(source));
}
} // namespace

// Returns whether everything was written.
bool WriteSampleMainData(const std::string& path, const SampleMainDataOptions& options, std::string* errorOut)
{
    // Declared first so that it is destroyed last: scenes, managers and shaders are all created
    // and deleted while it exists.
    WriterRuntime runtime(options.registerClasses);
    if (options.beforeScenes)
        options.beforeScenes();

    std::string error;
    std::vector<std::unique_ptr<SceneBuilder>> scenes;
    std::vector<std::string> levels;
    // The result is carried along in written instead of returned at once, so that the cleanup at
    // the end runs on failure too.
    bool written = BuildScenes(options, scenes, levels, error);

    SerializedFileWriter writer;
    // Holds the shaders as well as the managers: everything that DeleteObjectBatch has to free at
    // the end.
    std::vector<Object*> managers;
    // Materials made without a shader of their own (primitives, the default material) ask the shader
    // list for "Diffuse"; run-time sprite collections ask it for "Sprites/Default".
    Shader* diffuse = MakeAlwaysIncludedShader(writer, kDiffuseShaderFileID, "Normal-Diffuse.shader");
    if (diffuse)
        managers.push_back(diffuse);
    Shader* sprites = MakeAlwaysIncludedShader(writer, kSpriteShaderFileID, "Sprites-Default.shader");
    if (sprites)
        managers.push_back(sprites);
    std::vector<Shader*> timelineShaders;
    for (int i = 0; i < kSampleTimelineShaderCount; ++i)
    {
        const SampleTimelineShader& entry = kSampleTimelineShaders[i];
        // A null is kept in this list, though not in managers, so that index i still matches
        // kSampleTimelineShaders[i] when the names are registered below.
        timelineShaders.push_back(MakeShader(writer, kFirstTimelineShaderFileID + i, entry.name, entry.source));
        if (timelineShaders.back())
            managers.push_back(timelineShaders.back());
    }
    // A camera asks the shader list for these by name when an effect wants its depth textures.
    Shader* cameraDepth = MakeAlwaysIncludedShader(writer, kCameraDepthShaderFileID, "Camera-DepthTexture.shader");
    if (cameraDepth)
        managers.push_back(cameraDepth);
    Shader* cameraDepthNormals =
        MakeAlwaysIncludedShader(writer, kCameraDepthNormalsShaderFileID, "Camera-DepthNormalTexture.shader");
    if (cameraDepthNormals)
        managers.push_back(cameraDepthNormals);
    std::vector<Shader*> terrainShaders;
    for (int i = 0; i < kSampleTerrainShaderCount; ++i)
    {
        const SampleTerrainShader& entry = kSampleTerrainShaders[i];
        // Ids run on from the timeline shaders: with 3 of those, at 1002 to 1004, the first
        // terrain shader gets 1005. Both tables together may hold at most 98 entries, or the last
        // would reach 1100, the camera depth shader's id.
        terrainShaders.push_back(
            MakeShader(writer, kFirstTimelineShaderFileID + kSampleTimelineShaderCount + i, entry.name, entry.source));
        if (terrainShaders.back())
            managers.push_back(terrainShaders.back());
    }
    // The first pass (last) names the others: as in a built player its dependencies travel with it,
    // since the player parses it before the shader list is there to look them up in.
    if (Shader* firstPass = terrainShaders.empty() ? nullptr : terrainShaders.back())
    {
        // Covers all entries but the last, which is the first pass itself. The order of
        // kSampleTerrainShaders therefore matters: a shader appended after the first pass would
        // take over its role here.
        for (size_t i = 0; i + 1 < terrainShaders.size(); ++i)
            if (terrainShaders[i])
                firstPass->m_Dependencies.push_back(PPtr<Shader>(terrainShaders[i]));
        if (diffuse)
            firstPass->m_Dependencies.push_back(PPtr<Shader>(diffuse));
        firstPass->m_ShaderIsBaked = true;
    }
    // Stays null when the resource manager is left out or cannot be produced; WriteScenes then
    // lists no resources.
    ResourceManager* resources = nullptr;
    const ManagerContext& context = GetManagerContext();
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int classID = context.m_ManagerClassIDs[slot];
        // A slot without a class is marked -1; the caller can leave out further managers by class
        // id.
        if (classID == -1 || std::count(options.leaveOutClassIDs.begin(), options.leaveOutClassIDs.end(), classID))
            continue;
        Object* manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (!manager)
            continue;
        // Has to come before the settings below, which are laid over the defaults.
        manager->ResetToDefaults();
        if (classID == BuildSettings::kClassID)
        {
            static_cast<BuildSettings*>(manager)->m_Version = options.engineVersion;
            static_cast<BuildSettings*>(manager)->levels = levels;
        }
        // Shaders are registered under the name they are looked up by, which differs from the file
        // name: "Normal-Diffuse.shader" is found as "Diffuse".
        if (classID == ScriptMapper::kClassID && diffuse)
            static_cast<ScriptMapper*>(manager)->AddShader(PPtr<Shader>(diffuse), "Diffuse");
        if (classID == ScriptMapper::kClassID && sprites)
            static_cast<ScriptMapper*>(manager)->AddShader(PPtr<Shader>(sprites), "Sprites/Default");
        if (classID == ScriptMapper::kClassID && cameraDepth)
            static_cast<ScriptMapper*>(manager)->AddShader(PPtr<Shader>(cameraDepth), "Hidden/Camera-DepthTexture");
        if (classID == ScriptMapper::kClassID && cameraDepthNormals)
            static_cast<ScriptMapper*>(manager)->AddShader(PPtr<Shader>(cameraDepthNormals),
                                                           "Hidden/Camera-DepthNormalTexture");
        // The class test is part of the loop condition, so for other managers the body does not
        // run at all.
        for (int i = 0; classID == ScriptMapper::kClassID && i < kSampleTimelineShaderCount; ++i)
            if (timelineShaders[i])
                static_cast<ScriptMapper*>(manager)->AddShader(PPtr<Shader>(timelineShaders[i]),
                                                               kSampleTimelineShaders[i].name);
        for (int i = 0; classID == ScriptMapper::kClassID && i < kSampleTerrainShaderCount; ++i)
            if (terrainShaders[i])
                static_cast<ScriptMapper*>(manager)->AddShader(PPtr<Shader>(terrainShaders[i]),
                                                               kSampleTerrainShaders[i].name);
        // Runs after the settings made here, so the caller's hook has the last word on them.
        if (options.prepareManager)
            options.prepareManager(manager);
#if NORVO_SAMPLE_HAS_NETWORKING
        ListSampleNetworkPrefabs(*manager);
#endif
        if (classID == ResourceManager::kClassID)
            resources = static_cast<ResourceManager*>(manager);
        managers.push_back(manager);
        // The file id follows the slot, not the count of managers written: slot 0 is id 1, and a
        // skipped slot leaves its id unused, so the other managers keep theirs.
        writer.AddObject(slot + 1, *manager);
    }
    const std::string folder = RemoveLastPathComponent(path);
    // The folder is created only after all scenes have built, and not at all when one failed.
    if (written && !IsDirectory(folder) && !CreateDirectoryRecursive(folder))
        written = false, error = "cannot create " + folder;
    // Has to precede writing "mainData": it puts scene 0 into that writer and the scenes'
    // resources into the resource manager.
    written = written && WriteScenes(folder, scenes, writer, resources, error);
    if (written && !writer.WriteToFile(path))
    {
        written = false, error = "cannot write " + path;
        // The first scene's objects sit kFirstScenePathIDOffset above their ids, beside the managers and
        // the always-included shaders: an id there that collides is named, so the scene can be renumbered.
        if (writer.SharedPathID() != 0)
            error += Format(": two objects have path id %d (a first scene's object %d collides with the data's own)",
                            writer.SharedPathID(), writer.SharedPathID() - kFirstScenePathIDOffset);
    }
    // Set on success too, to an empty string, so an older message in the caller's variable does
    // not survive.
    if (errorOut)
        *errorOut = error;

    // Nothing may be deleted before the writing above is over, as the writer was given references
    // to these objects. The local objects outside the builders are freed explicitly, since
    // managers holds plain pointers.
    scenes.clear();
    DeleteObjectBatch(managers);
    return written;
}
