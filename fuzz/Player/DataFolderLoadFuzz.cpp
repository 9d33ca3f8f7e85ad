// Loads a small data folder as the player does: "mainData" through both start-up stages and its first
// scene, then the second scene from "level0", each scene with its shared assets, the first one also with
// objects of the built-in resources file (a primitive mesh, a shader, an image). The folder is written
// once by the sample-data writer; each input replaces one of its files (the first byte picks which),
// and the engine is started on it, loads the scenes that file is part of, and is shut down again.
// Whatever the file holds, start-up fails with a message or the scenes load, and nothing reads or
// writes outside what it owns.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Utility/FoundationServices.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Loading/LevelLoading.h"
#include "Runtime/Player/Loading/PreloadLevelOperation.h"
#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "tools/Player/BuiltinResourcesData.h"
#include "tools/Player/SampleMainData.h"
#include "tools/Player/SampleSceneGenerators.h"

namespace
{
const char* const kFirstScene = R"(
scene "Assets/Scenes/First.scene"
object 1 GameObject
  m_Name = "Camera"
object 2 Transform
  m_GameObject = @1
  m_LocalPosition = 0 0 -10
object 3 Camera
  m_GameObject = @1
object 4 GameObject
  m_Name = "Block"
object 5 Transform
  m_GameObject = @4
  m_Father = @2
object 6 MeshFilter
  m_GameObject = @4
  m_Mesh = @100
object 7 MeshRenderer
  m_GameObject = @4
  m_Materials = @102
object 8 GameObject
  m_Name = "Banner"
object 9 Transform
  m_GameObject = @8
object 10 SpriteRenderer
  m_GameObject = @8
  m_Sprite = @104
  m_Materials = @105
object 11 GameObject
  m_Name = "Glow"
object 12 Transform
  m_GameObject = @11
object 13 MeshFilter
  m_GameObject = @11
  m_Mesh = @110
object 14 MeshRenderer
  m_GameObject = @11
  m_Materials = @106

shared
object 100 Mesh
  m_Name = "Block"
  make box 1 2 1
object 101 Shader
  make shader "Normal-VertexLit.shader"
object 102 Material
  m_Name = "Stone"
  m_Shader = @101
  make color "_Color" 1 0.75 0.5 1
object 103 Texture2D
  m_Name = "Banner"
  make fill 8 4 0.9 0.2 0.2 1
object 104 Sprite
  m_Name = "Banner"
  make sprite @103 8
object 105 Material
  m_Name = "Banner"
  m_Shader = @101
  make texture "_MainTex" @103
object 106 Material
  m_Name = "Glow"
  m_Shader = @111
  make texture "_MainTex" @112

builtin 110 Mesh "Cube.fbx"
builtin 111 Shader "Sprites-Default.shader"
builtin 112 Texture2D "Soft.psd"
)";

const char* const kSecondScene = R"(
scene "Assets/Scenes/Second.scene"
object 1 GameObject
  m_Name = "Floor"
object 2 Transform
  m_GameObject = @1
object 3 MeshFilter
  m_GameObject = @1
  m_Mesh = @100
object 4 MeshRenderer
  m_GameObject = @1
  m_Materials = @101

shared
object 100 Mesh
  m_Name = "Floor"
  make grid 2 1 4 2
object 101 Material
  m_Name = "Floor"
)";

const char* const kFileNames[] = {"mainData", "level0", "sharedassets0.assets", "sharedassets1.assets",
                                  "norvo default resources"};
const size_t kFileCount = sizeof(kFileNames) / sizeof(kFileNames[0]);

std::string s_Folder;
std::string s_DataFolder;
std::vector<uint8_t> s_Files[kFileCount];

std::string DataPath(size_t index)
{
    return s_DataFolder + "/" + kFileNames[index];
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file)
        std::abort();
}

void RegisterDataFolderClasses()
{
    RegisterPlayerBuiltinClasses();
    RegisterCameraRenderingClasses();
    RegisterSampleDataClasses();
}

void ResetEngineState()
{
    ResetPlayerServices();
    ResetObjectsServices();
    ResetFoundationServices();
}

void WriteSampleFolder()
{
    SampleMainDataOptions options;
    options.registerClasses = &RegisterSampleDataClasses;
    options.scenes = {{"First.scene", kFirstScene}, {"Second.scene", kSecondScene}};
    std::string error;
    if (!WriteSampleMainData(DataPath(0), options, &error) || !WriteBuiltinResourcesData(DataPath(4), &error))
    {
        std::fprintf(stderr, "cannot write the sample data: %s\n", error.c_str());
        std::exit(1);
    }
    for (size_t i = 0; i < kFileCount; ++i)
    {
        s_Files[i] = ReadFile(DataPath(i));
        FuzzSupport::Require(!s_Files[i].empty());
    }
}

void WriteSeeds(const std::string& directory)
{
    for (size_t i = 0; i < kFileCount; ++i)
    {
        const std::vector<uint8_t> seed = FuzzSupport::Prefixed(static_cast<uint8_t>(i), s_Files[i]);
        FuzzSupport::WriteSeed(directory, kFileNames[i], seed);
    }
}

// As the player: both start-up stages and the first scene, then, when the input is the second scene's,
// that scene in place of the first (each scene load waits for the main thread in 0.1 s steps).
void LoadDataFolder(bool loadSecondScene)
{
    SetMainThreadID();
    ResetEngineState();
    InstallObjectsServices();
    InstallPlayerServices();
    ClassRegistrationHooks registration = GetClassRegistrationHooks();
    registration.registerBuiltinClasses = &RegisterDataFolderClasses;
    SetClassRegistrationHooks(registration);
    GetShellServices().syncPlayerPrefs = [] {};
    Object::StaticDestroy();
    if (PlayerInitEngineNoGraphics(s_DataFolder, s_Folder) && PlayerInitEngineGraphics())
    {
        PlayerLoadFirstLevel();
        PreloadLevelOperation* operation = loadSecondScene ? LoadLevelAsync(std::string(), 1, false, false) : nullptr;
        if (operation)
        {
            GetPreloadManager().WaitForAll();
            operation->Release();
        }
    }
    if (GetPersistentManagerPtr())
        PlayerCleanup(true, true);
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    Object::StaticDestroy();
    ResetEngineState();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    char pattern[] = "/tmp/norvo-data-folder-fuzz-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder)
        std::abort();
    s_Folder = folder;
    s_DataFolder = s_Folder + "/Data";
    if (!CreateDirectoryAtPath(s_DataFolder))
        std::abort();
    WriteSampleFolder();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t replaced = data[0] % kFileCount;
    for (size_t i = 0; i < kFileCount; ++i)
    {
        if (i == replaced)
            WriteFile(DataPath(i), data + 1, size - 1);
        else
            WriteFile(DataPath(i), s_Files[i].data(), s_Files[i].size());
    }
    LoadDataFolder(replaced == 1 || replaced == 3);
    return 0;
}
