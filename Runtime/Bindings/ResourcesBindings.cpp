// The native side of NorvoEngine.Resources (assets by path from the resources container) and of
// NorvoEngine.AssetBundle (assets by name from a loaded bundle). Paths and names compare in lower case.
#include "Runtime/Bindings/AsyncOperationWrapper.h"
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/BuiltinResourceOfType.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "Runtime/Player/AssetBundles/AssetBundleLoading.h"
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

ScriptingObject* Resources_UnloadUnusedAssets()
{
    return NewManagedAsyncOperation(KnownClasses().AsyncOperation, UnloadUnusedAssetsOperation::Create());
}

AssetBundle* BundleOrThrow(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<AssetBundle>(self);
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
    {"NorvoEngine.AssetBundle::CreateFromMemoryImmediate", NORVO_BINDING(AssetBundle_CreateFromMemoryImmediate)},
    {"NorvoEngine.AssetBundle::CreateFromFile", NORVO_BINDING(AssetBundle_CreateFromFile)},
    {"NorvoEngine.AssetBundle::get_mainAsset", NORVO_BINDING(AssetBundle_get_mainAsset)},
    {"NorvoEngine.AssetBundle::Contains", NORVO_BINDING(AssetBundle_Contains)},
    {"NorvoEngine.AssetBundle::Load", NORVO_BINDING(AssetBundle_Load)},
    {"NorvoEngine.AssetBundle::LoadAll", NORVO_BINDING(AssetBundle_LoadAll)},
    {"NorvoEngine.AssetBundle::Unload", NORVO_BINDING(AssetBundle_Unload)},
    {"NorvoEngine.Resources::FindObjectsOfTypeAll", NORVO_BINDING(Resources_FindObjectsOfTypeAll)},
    {"NorvoEngine.Resources::Load", NORVO_BINDING(Resources_Load)},
    {"NorvoEngine.Resources::LoadAll", NORVO_BINDING(Resources_LoadAll)},
    {"NorvoEngine.Resources::GetBuiltinResource", NORVO_BINDING(Resources_GetBuiltinResource)},
    {"NorvoEngine.Resources::LoadAssetAtPath", NORVO_BINDING(Resources_LoadAssetAtPath)},
    {"NorvoEngine.Resources::UnloadUnusedAssets", NORVO_BINDING(Resources_UnloadUnusedAssets)},
};
} // namespace

void RegisterResourcesBindings()
{
    RegisterInternalCalls(kResourcesCalls);
}
