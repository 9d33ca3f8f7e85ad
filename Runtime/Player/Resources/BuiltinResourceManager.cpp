#include "Runtime/Player/Resources/BuiltinResourceManager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"

namespace
{
struct DefaultResourceRow
{
    int fileID;
    const char* name;
    const char* className;
};

// In filling order. "GameSkin/slidert humb hover.png" is the stored name as the file has it.
const DefaultResourceRow kDefaultResources[] = {
    {17, "Internal-ErrorShader.shader", "Shader"},
    {60, "Shadow-ScreenBlur.shader", "Shader"},
    {61, "Camera-DepthTexture.shader", "Shader"},
    {62, "Camera-DepthNormalTexture.shader", "Shader"},
    {63, "Internal-PrePassLighting.shader", "Shader"},
    {64, "Internal-PrePassCollectShadows.shader", "Shader"},
    {65, "Internal-CombineDepthNormals.shader", "Shader"},
    {66, "Internal-BlitCopy.shader", "Shader"},
    {67, "Shadow-ScreenBlurRotated.shader", "Shader"},
    {68, "Internal-Clear.shader", "Shader"},
    {102, "Internal-Flare.shader", "Shader"},
    {105, "Internal-Halo.shader", "Shader"},
    {10001, "Soft.psd", "Texture2D"},
    {9000, "Internal-GUITextureClip.shader", "Shader"},
    {9001, "Internal-GUITextureClipText.shader", "Shader"},
    {9002, "Internal-GUITexture.shader", "Shader"},
    {9003, "Internal-GUITextureBlit.shader", "Shader"},
    {10100, "Arial.ttf", "Material"},
    {10101, "Font.shader", "Shader"},
    {10102, "Arial.ttf", "Font"},
    {10103, "Arial.ttf", "Texture2D"},
    {10202, "Cube.fbx", "Mesh"},
    {10206, "New-Cylinder.fbx", "Mesh"},
    {10207, "New-Sphere.fbx", "Mesh"},
    {10208, "New-Capsule.fbx", "Mesh"},
    {10209, "New-Plane.fbx", "Mesh"},
    {10210, "Quad.fbx", "Mesh"},
    {10211, "icosphere.fbx", "Mesh"},
    {10212, "icosahedron.fbx", "Mesh"},
    {10213, "pyramid.fbx", "Mesh"},
    {10200, "Sphere.fbx", "Mesh"},
    {10203, "Cylinder.fbx", "Mesh"},
    {10204, "Plane.fbx", "Mesh"},
    {10205, "Capsule.fbx", "Mesh"},
    {10401, "EscToExit_back.png", "Texture2D"},
    {10402, "EscToExit_text.png", "Texture2D"},
    {10411, "WarningSign.psd", "Texture2D"},
    {10753, "Sprites-Default.shader", "Shader"},
    {10754, "Sprites-Default.mat", "Material"},
    {11000, "GameSkin/GameSkin.guiskin", "MonoBehaviour"},
    {11001, "GameSkin/box.png", "Texture2D"},
    {11002, "GameSkin/button active.png", "Texture2D"},
    {11003, "GameSkin/button hover.png", "Texture2D"},
    {11004, "GameSkin/button on hover.png", "Texture2D"},
    {11005, "GameSkin/button on.png", "Texture2D"},
    {11006, "GameSkin/button.png", "Texture2D"},
    {11007, "GameSkin/horizontal scrollbar thumb.png", "Texture2D"},
    {11008, "GameSkin/horizontal scrollbar.png", "Texture2D"},
    {11009, "GameSkin/horizontalslider.png", "Texture2D"},
    {11010, "GameSkin/slider thumb active.png", "Texture2D"},
    {11011, "GameSkin/slider thumb.png", "Texture2D"},
    {11012, "GameSkin/slidert humb hover.png", "Texture2D"},
    {11013, "GameSkin/toggle active.png", "Texture2D"},
    {11014, "GameSkin/toggle hover.png", "Texture2D"},
    {11015, "GameSkin/toggle on hover.png", "Texture2D"},
    {11016, "GameSkin/toggle on.png", "Texture2D"},
    {11017, "GameSkin/toggle on active.png", "Texture2D"},
    {11018, "GameSkin/toggle.png", "Texture2D"},
    {11019, "GameSkin/vertical scrollbar thumb.png", "Texture2D"},
    {11020, "GameSkin/vertical scrollbar.png", "Texture2D"},
    {11021, "GameSkin/verticalslider.png", "Texture2D"},
    {11022, "GameSkin/window on.png", "Texture2D"},
    {11023, "GameSkin/window.png", "Texture2D"},
    {11024, "GameSkin/textfield.png", "Texture2D"},
    {11025, "GameSkin/textfield on.png", "Texture2D"},
    {11026, "GameSkin/textfield hover.png", "Texture2D"},
    {11998, "DeveloperConsole", "MonoScript"},
    {11999, "UserAuthorizationDialog", "MonoScript"},
    {12000, "Terrain", "MonoScript"},
    {12001, "GUISkin", "MonoScript"},
};

bool ResourceLess(const BuiltinResourceManager::Resource& a, const BuiltinResourceManager::Resource& b)
{
    const int byName = std::strcmp(a.name, b.name);
    return byName != 0 ? byName < 0 : a.classID < b.classID;
}

BuiltinResourceManager* s_BuiltinResources = nullptr;

void CreateBuiltinResourceManager()
{
    if (!s_BuiltinResources)
        s_BuiltinResources = NORVO_NEW(BuiltinResourceManager, kMemResource);
}

void DestroyBuiltinResourceManager()
{
    NORVO_DELETE(s_BuiltinResources, kMemResource);
    s_BuiltinResources = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_RegisterBuiltinResources(CreateBuiltinResourceManager,
                                                               DestroyBuiltinResourceManager, 0);
} // namespace

void BuiltinResourceManager::InitializeDefaultResources()
{
    m_ResourcePath = "Library/norvo default resources";
    m_Filled = true;
    m_Resources.clear();
    for (const DefaultResourceRow& row : kDefaultResources)
        RegisterResource(row.fileID, row.name, row.className);
    std::sort(m_Resources.begin(), m_Resources.end(), ResourceLess);
}

void BuiltinResourceManager::RegisterResource(int fileID, const char* name, const char* className)
{
    Resource resource;
    resource.name = name;
    resource.classID = Object::GetClassIDByCName(className);
    resource.fileID = fileID;
    PersistentManager* persistent = GetPersistentManagerPtr();
    resource.instanceID = persistent ? persistent->GetInstanceIDFromPathAndFileID(m_ResourcePath, fileID) : 0;
    m_Resources.push_back(resource);
}

Object* BuiltinResourceManager::GetResource(int classID, const char* name) const
{
    if (!m_Filled || !name)
        return nullptr;
    Resource key;
    key.name = name;
    key.classID = classID;
    std::vector<Resource>::const_iterator found =
        std::lower_bound(m_Resources.begin(), m_Resources.end(), key, ResourceLess);
    if (found == m_Resources.end() || found->classID != classID || std::strcmp(found->name, name) != 0)
        return nullptr;
    Object* object = PPtrDereference(found->instanceID);
    if (object && Object::IsDerivedFromClassID(object->GetCachedClassID(), classID))
        return object;
    NORVO_ERROR((std::string("The resource ") + name + " could not be loaded from the resource file!").c_str());
    return nullptr;
}

void BuiltinResourceManager::Clear()
{
    m_Resources.clear();
    m_ResourcePath.clear();
    m_Filled = false;
}

BuiltinResourceManager& GetBuiltinResourceManager()
{
    CreateBuiltinResourceManager();
    return *s_BuiltinResources;
}
