// The native side of NorvoEngine.Resources (assets by path from the resources container) and of
// NorvoEngine.AssetBundle (assets by name from a loaded bundle). Paths and names compare in lower case.
#include "Runtime/Bindings/AsyncOperationWrapper.h"
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/CompletedAsyncOperation.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/BuiltinResourceOfType.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "Runtime/Player/AssetBundles/AssetBundleCreateRequest.h"
#include "Runtime/Player/AssetBundles/AssetBundleLoading.h"
#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/Player/Resources/ResourceManager.h"

namespace
{
const WellKnownScriptingClasses& KnownClasses()
{
    return GetMonoManager().GetWellKnown();
}

// The class of a System.Type; null, with NullReferenceException "(null)" pending, for a null type.
ScriptingClass* TypeClassOrThrow(ScriptingObject* systemType)
{
    if (!systemType)
    {
        Scripting::RaiseNullException("(null)");
        return nullptr;
    }
    return GetClassFromReflectionType(systemType);
}

// The object's wrapper when it is of the class, else the first component of that class when the
// object is a game object; null otherwise.
ScriptingObject* WrapperOfClass(Object* object, ScriptingClass* klass)
{
    ScriptingObject* wrapper = Scripting::GetOrCreateManagedWrapper(object);
    if (wrapper && klass && Scripting::IsSubclassOf(Scripting::GetObjectClass(wrapper), klass))
        return wrapper;
    if (klass && Object::IsDerivedFromClassID(object->GetCachedClassID(), ClassID::kGameObject))
        return Scripting::GetComponentByClass(*static_cast<Norvo::GameObject*>(object), klass);
    return nullptr;
}

// Resolves an entry, its dependencies loaded first; null when the object is gone.
Object* LoadResourceEntry(ResourceManager& resources, const PPtr<Object>& entry)
{
    Object* object = PPtrDereference(entry.GetInstanceID());
    if (object)
        resources.PreloadDependencies(entry.GetInstanceID());
    return object;
}

ScriptingArray* WrappersToObjectArray(const std::vector<ScriptingObject*>& wrappers)
{
    ScriptingArray* array = Scripting::CreateArray(KnownClasses().Object, sizeof(void*), wrappers.size());
    for (size_t i = 0; array && i < wrappers.size(); ++i)
        Scripting::SetArrayObjectElement(array, i, wrappers[i]);
    return array;
}

ScriptingArray* Resources_FindObjectsOfTypeAll(ScriptingObject* type)
{
    return FindAllObjectsOfType(type, 2);
}

ScriptingObject* Resources_Load(ScriptingString* path, ScriptingObject* type)
{
    ScriptingClass* klass = TypeClassOrThrow(type);
    ResourceManager* resources = GetResourceManagerPtr();
    if (!klass || !resources)
        return nullptr;
    ResourceManager::range entries = resources->GetPathRange(MonoStringToCpp(path));
    for (ResourceManager::iterator it = entries.first; it != entries.second; ++it)
        if (Object* object = LoadResourceEntry(*resources, it->second))
            if (ScriptingObject* wrapper = WrapperOfClass(object, klass))
                return wrapper;
    return nullptr;
}

// The entries under exactly the path (every entry for an empty path) and their dependencies are loaded
// now, so the request is done when it is made; its asset is then looked up by type.
ScriptingObject* Resources_LoadAsync(ScriptingString* path, ScriptingObject* type)
{
    ScriptingObject* request = NewManagedAsyncOperation(KnownClasses().ResourceRequest, new CompletedAsyncOperation());
    if (!request)
        return nullptr;
    SetManagedRequestField(request, "m_Path", reinterpret_cast<ScriptingObject*>(path));
    SetManagedRequestField(request, "m_Type", type);
    if (ResourceManager* resources = GetResourceManagerPtr())
    {
        const std::string key = MonoStringToCpp(path);
        ResourceManager::range entries = key.empty() ? resources->GetAll() : resources->GetPathRange(key);
        for (ResourceManager::iterator it = entries.first; it != entries.second; ++it)
            LoadResourceEntry(*resources, it->second);
    }
    return request;
}

ScriptingArray* Resources_LoadAll(ScriptingString* path, ScriptingObject* type)
{
    ScriptingClass* klass = TypeClassOrThrow(type);
    if (!klass)
        return nullptr;
    std::vector<ScriptingObject*> found;
    if (ResourceManager* resources = GetResourceManagerPtr())
    {
        std::vector<Object*> objects;
        resources->LoadObjectsUnderFolder(MonoStringToCpp(path), objects);
        for (Object* object : objects)
            if (ScriptingObject* wrapper = WrapperOfClass(object, klass))
                found.push_back(wrapper);
    }
    return WrappersToObjectArray(found);
}

ScriptingObject* Resources_GetBuiltinResource(ScriptingObject* type, ScriptingString* path)
{
    if (!TypeClassOrThrow(type))
        return nullptr;
    return GetBuiltinResourceOfType(type, MonoStringToCpp(path).c_str());
}

ScriptingObject* Resources_LoadAssetAtPath(ScriptingString*, ScriptingObject*)
{
    return nullptr;
}

// Only assets: a game object or component destroyed under its hierarchy, or a bundle without its
// files closed, would leave the engine holding what is gone.
void Resources_UnloadAsset(ScriptingObject* assetToUnload)
{
    Object* asset = ScriptingObjectToObject<Object>(assetToUnload);
    if (!asset)
        return;
    const int classID = asset->GetClassID();
    if (!asset->IsPersistent() || Object::IsDerivedFromClassID(classID, ClassID::kGameObject) ||
        Object::IsDerivedFromClassID(classID, ClassID::kComponent) ||
        Object::IsDerivedFromClassID(classID, ClassID::kAssetBundle))
    {
        NORVO_ERROR("UnloadAsset may only be used on individual assets and can not be used on GameObject's / "
                    "Components or AssetBundles");
        return;
    }
    DeleteObjectLocked(asset);
}

ScriptingObject* Resources_UnloadUnusedAssets()
{
    return NewManagedAsyncOperation(KnownClasses().AsyncOperation, UnloadUnusedAssetsOperation::Create());
}

AssetBundle* BundleOrThrow(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<AssetBundle>(self);
}

ScriptingObject* AssetBundle_CreateFromMemory(ScriptingArray* bytes)
{
    if (!bytes)
        return nullptr;
    const size_t length = Scripting::GetArrayLength(bytes);
    const void* data = length ? Scripting::GetArrayElementPtr(bytes, 0, 1) : nullptr;
    // The request copies the bytes; one refused at its header is done already.
    AssetBundleCreateRequest* request = new AssetBundleCreateRequest(data, static_cast<uint32_t>(length));
    if (request->NeedsLoadingThread())
        GetPreloadManager().QueueOperation(request);
    return NewManagedAsyncOperation(KnownClasses().AssetBundleCreateRequest, request);
}

AssetBundleCreateRequest* CreateRequestOrThrow(ScriptingObject* self)
{
    AsyncOperation* operation = ManagedAsyncOperationPtr(self);
    if (!operation)
        Scripting::RaiseNullException("GetRef");
    return static_cast<AssetBundleCreateRequest*>(operation);
}

ScriptingObject* AssetBundleCreateRequest_get_assetBundle(ScriptingObject* self)
{
    AssetBundleCreateRequest* request = CreateRequestOrThrow(self);
    return request ? Scripting::GetOrCreateManagedWrapper(request->GetAssetBundle()) : nullptr;
}

void AssetBundleCreateRequest_DisableCompatibilityChecks(ScriptingObject* self)
{
    if (AssetBundleCreateRequest* request = CreateRequestOrThrow(self))
        request->DisableCompatibilityChecks();
}

ScriptingObject* AssetBundle_CreateFromMemoryImmediate(ScriptingArray* bytes)
{
    if (!bytes)
        return nullptr;
    const size_t length = Scripting::GetArrayLength(bytes);
    const void* data = length ? Scripting::GetArrayElementPtr(bytes, 0, 1) : nullptr;
    return Scripting::GetOrCreateManagedWrapper(
        CreateAssetBundleFromMemoryImmediate(data, static_cast<uint32_t>(length), true));
}

ScriptingObject* AssetBundle_CreateFromFile(ScriptingString* path)
{
    return Scripting::GetOrCreateManagedWrapper(CreateAssetBundleFromFile(MonoStringToCpp(path)));
}

ScriptingObject* AssetBundle_get_mainAsset(ScriptingObject* self)
{
    AssetBundle* bundle = BundleOrThrow(self);
    return bundle ? Scripting::GetOrCreateManagedWrapper(bundle->GetMainAsset()) : nullptr;
}

MonoBoolean AssetBundle_Contains(ScriptingObject* self, ScriptingString* name)
{
    AssetBundle* bundle = BundleOrThrow(self);
    return bundle && bundle->Contains(MonoStringToCpp(name));
}

ScriptingObject* AssetBundle_Load(ScriptingObject* self, ScriptingString* name, ScriptingObject* type)
{
    AssetBundle* bundle = BundleOrThrow(self);
    ScriptingClass* klass = bundle ? TypeClassOrThrow(type) : nullptr;
    if (!klass)
        return nullptr;
    Object* object = bundle->Load(MonoStringToCpp(name), ScriptingClassToClassIDWithBases(klass));
    return object ? WrapperOfClass(object, klass) : nullptr;
}

// The asset (the main asset for an empty name) and what it needs are loaded now, so the request is
// done when it is made.
ScriptingObject* AssetBundle_LoadAsync(ScriptingObject* self, ScriptingString* name, ScriptingObject* type)
{
    AssetBundle* bundle = BundleOrThrow(self);
    if (!bundle)
        return nullptr;
    const std::string key = MonoStringToCpp(name);
    if (key.empty())
        bundle->GetMainAsset();
    else
        bundle->Load(key, Object::kClassID);
    ScriptingObject* request =
        NewManagedAsyncOperation(KnownClasses().AssetBundleRequest, new CompletedAsyncOperation());
    if (!request)
        return nullptr;
    SetManagedRequestField(request, "m_AssetBundle", self);
    SetManagedRequestField(request, "m_Path", reinterpret_cast<ScriptingObject*>(name));
    SetManagedRequestField(request, "m_Type", type);
    return request;
}

ScriptingArray* AssetBundle_LoadAll(ScriptingObject* self, ScriptingObject* type)
{
    AssetBundle* bundle = BundleOrThrow(self);
    ScriptingClass* klass = bundle ? TypeClassOrThrow(type) : nullptr;
    if (!klass)
        return nullptr;
    std::vector<ScriptingObject*> found;
    for (Object* object : bundle->LoadAll(ScriptingClassToClassIDWithBases(klass)))
        if (ScriptingObject* wrapper = WrapperOfClass(object, klass))
            found.push_back(wrapper);
    return WrappersToObjectArray(found);
}

void AssetBundle_Unload(ScriptingObject* self, MonoBoolean unloadAllLoadedObjects)
{
    if (AssetBundle* bundle = BundleOrThrow(self))
        UnloadAssetBundle(bundle, unloadAllLoadedObjects != 0);
}

const InternalCall kResourcesCalls[] = {
    {"NorvoEngine.AssetBundleCreateRequest::get_assetBundle", NORVO_BINDING(AssetBundleCreateRequest_get_assetBundle)},
    {"NorvoEngine.AssetBundleCreateRequest::DisableCompatibilityChecks",
     NORVO_BINDING(AssetBundleCreateRequest_DisableCompatibilityChecks)},
    {"NorvoEngine.AssetBundle::CreateFromMemory", NORVO_BINDING(AssetBundle_CreateFromMemory)},
    {"NorvoEngine.AssetBundle::CreateFromMemoryImmediate", NORVO_BINDING(AssetBundle_CreateFromMemoryImmediate)},
    {"NorvoEngine.AssetBundle::CreateFromFile", NORVO_BINDING(AssetBundle_CreateFromFile)},
    {"NorvoEngine.AssetBundle::get_mainAsset", NORVO_BINDING(AssetBundle_get_mainAsset)},
    {"NorvoEngine.AssetBundle::Contains", NORVO_BINDING(AssetBundle_Contains)},
    {"NorvoEngine.AssetBundle::Load", NORVO_BINDING(AssetBundle_Load)},
    {"NorvoEngine.AssetBundle::LoadAsync", NORVO_BINDING(AssetBundle_LoadAsync)},
    {"NorvoEngine.AssetBundle::LoadAll", NORVO_BINDING(AssetBundle_LoadAll)},
    {"NorvoEngine.AssetBundle::Unload", NORVO_BINDING(AssetBundle_Unload)},
    {"NorvoEngine.Resources::FindObjectsOfTypeAll", NORVO_BINDING(Resources_FindObjectsOfTypeAll)},
    {"NorvoEngine.Resources::Load", NORVO_BINDING(Resources_Load)},
    {"NorvoEngine.Resources::LoadAsync", NORVO_BINDING(Resources_LoadAsync)},
    {"NorvoEngine.Resources::LoadAll", NORVO_BINDING(Resources_LoadAll)},
    {"NorvoEngine.Resources::GetBuiltinResource", NORVO_BINDING(Resources_GetBuiltinResource)},
    {"NorvoEngine.Resources::LoadAssetAtPath", NORVO_BINDING(Resources_LoadAssetAtPath)},
    {"NorvoEngine.Resources::UnloadAsset", NORVO_BINDING(Resources_UnloadAsset)},
    {"NorvoEngine.Resources::UnloadUnusedAssets", NORVO_BINDING(Resources_UnloadUnusedAssets)},
};
} // namespace

void RegisterResourcesBindings()
{
    RegisterInternalCalls(kResourcesCalls);
}
