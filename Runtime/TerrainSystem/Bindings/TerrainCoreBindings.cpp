// The internal calls of NorvoEngine.Terrain, on the TerrainCore a behaviour's handle names, and of
// NorvoEngine.Tree. A handle that names no live core raises NullReferenceException, except in Cleanup,
// where it does nothing (a second Cleanup is harmless).
#include "Runtime/TerrainSystem/Bindings/TerrainCoreBindings.h"

#include <vector>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/TerrainSystem/Bindings/TerrainHandles.h"
#include "Runtime/TerrainSystem/TerrainCore.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/Trees/Tree.h"
#include "Runtime/TerrainSystem/Trees/TreeDatabase.h"

namespace
{
TerrainCore* CoreOrThrow(intptr_t handle)
{
    TerrainCore* core = FindTerrainHandle(handle);
    if (!core)
        Scripting::RaiseNullException("The terrain handle %lld names no terrain (never made or already cleaned up)",
                                      static_cast<long long>(handle));
    return core;
}

// The managed Terrain behaviour on the core's game object; null without one.
ScriptingObject* ManagedTerrainOf(TerrainCore* core)
{
    Norvo::GameObject* gameObject = core ? core->GetGameObject() : nullptr;
    ScriptingClass* terrainClass = GetMonoManager().FindClassInLoadedAssemblies("NorvoEngine", "Terrain");
    return gameObject && terrainClass ? Scripting::GetComponentByClass(*gameObject, terrainClass) : nullptr;
}

template <class T, T (TerrainCore::*Getter)() const> T Get(ScriptingObject*, intptr_t handle)
{
    TerrainCore* core = CoreOrThrow(handle);
    return core ? (core->*Getter)() : T();
}

template <bool (TerrainCore::*Getter)() const> MonoBoolean GetFlag(ScriptingObject*, intptr_t handle)
{
    TerrainCore* core = CoreOrThrow(handle);
    return core && (core->*Getter)() ? 1 : 0;
}

template <class T, void (TerrainCore::*Setter)(T)> void Set(ScriptingObject*, intptr_t handle, T value)
{
    if (TerrainCore* core = CoreOrThrow(handle))
        (core->*Setter)(value);
}

template <void (TerrainCore::*Setter)(int)> void SetFlag(ScriptingObject*, intptr_t handle, MonoBoolean value)
{
    if (TerrainCore* core = CoreOrThrow(handle))
        (core->*Setter)(value != 0);
}

template <void (TerrainCore::*Action)()> void Call(ScriptingObject*, intptr_t handle)
{
    if (TerrainCore* core = CoreOrThrow(handle))
        (core->*Action)();
}

void Terrain_MakeSureObjectIsAlive(ScriptingObject* self)
{
    ScriptingObjectToObject<MonoBehaviour>(self);
}

intptr_t Terrain_Construct(ScriptingObject* self)
{
    MonoBehaviour* behaviour = ScriptingObjectToObjectOrThrow<MonoBehaviour>(self);
    return behaviour ? AddTerrainHandle(new TerrainCore(behaviour->GetGameObject())) : 0;
}

void Terrain_Cleanup(ScriptingObject*, intptr_t handle)
{
    RemoveTerrainHandle(handle);
}

ScriptingObject* Terrain_Internal_GetTerrainData(ScriptingObject*, intptr_t handle)
{
    TerrainCore* core = CoreOrThrow(handle);
    TerrainData* data = core ? core->GetTerrainData() : nullptr;
    return data ? Scripting::GetOrCreateManagedWrapper(data) : nullptr;
}

void Terrain_Internal_SetTerrainData(ScriptingObject*, intptr_t handle, ScriptingObject* data)
{
    TerrainCore* core = CoreOrThrow(handle);
    if (!core)
        return;
    core->SetTerrainData(ScriptingObjectToObject<TerrainData>(data));
}

ScriptingObject* Terrain_Internal_GetMaterialTemplate(ScriptingObject*, intptr_t handle)
{
    TerrainCore* core = CoreOrThrow(handle);
    if (!core)
        return nullptr;
    Object* material = Object::IDToPointer(core->GetMaterialTemplateInstanceID());
    return material ? Scripting::GetOrCreateManagedWrapper(material) : nullptr;
}

void Terrain_Internal_SetMaterialTemplate(ScriptingObject*, intptr_t handle, ScriptingObject* material)
{
    TerrainCore* core = CoreOrThrow(handle);
    Norvo::Material* native = ScriptingObjectToObject<Norvo::Material>(material);
    if (core)
        core->SetMaterialTemplateInstanceID(native ? native->GetInstanceID() : 0);
}

float Terrain_INTERNAL_CALL_Internal_SampleHeight(ScriptingObject*, intptr_t handle, Vector3f* position)
{
    TerrainCore* core = CoreOrThrow(handle);
    return core ? core->SampleHeight(*position) : 0.0f;
}

void Terrain_INTERNAL_CALL_Internal_AddTreeInstance(ScriptingObject*, intptr_t handle, TreeInstance* instance)
{
    if (TerrainCore* core = CoreOrThrow(handle))
        core->AddTreeInstance(*instance);
}

void Terrain_Internal_SetNeighbors(ScriptingObject*, intptr_t handle, intptr_t left, intptr_t top, intptr_t right,
                                   intptr_t bottom)
{
    if (TerrainCore* core = CoreOrThrow(handle))
        core->SetNeighbors(FindTerrainHandle(left), FindTerrainHandle(top), FindTerrainHandle(right),
                           FindTerrainHandle(bottom));
}

Vector3f Terrain_Internal_GetPosition(ScriptingObject*, intptr_t handle)
{
    TerrainCore* core = CoreOrThrow(handle);
    return core ? core->GetPosition() : Vector3f(0, 0, 0);
}

void Terrain_INTERNAL_CALL_Internal_RemoveTrees(ScriptingObject*, intptr_t handle, Vector2f* position, float radius,
                                                int prototypeIndex)
{
    if (TerrainCore* core = CoreOrThrow(handle))
        core->RemoveTrees(*position, radius, prototypeIndex);
}

void Terrain_Internal_OnTerrainChanged(ScriptingObject*, intptr_t handle, int flags)
{
    if (TerrainCore* core = CoreOrThrow(handle))
        core->OnTerrainChanged(flags);
}

void Terrain_Internal_OnDisable(ScriptingObject*, intptr_t handle)
{
    TerrainCore* core = CoreOrThrow(handle);
    if (!core)
        return;
    core->OnDisable();
    core->Flush();
}

ScriptingObject* Terrain_get_activeTerrain()
{
    ITerrainManager* manager = GetITerrainManager();
    return manager ? ManagedTerrainOf(manager->ActiveTerrain()) : nullptr;
}

ScriptingArray* Terrain_get_activeTerrains()
{
    ITerrainManager* manager = GetITerrainManager();
    const std::vector<TerrainCore*> terrains =
        manager ? std::vector<TerrainCore*>(manager->TerrainList().begin(), manager->TerrainList().end())
                : std::vector<TerrainCore*>();
    ScriptingClass* terrainClass = GetMonoManager().FindClassInLoadedAssemblies("NorvoEngine", "Terrain");
    ScriptingArray* array = Scripting::CreateArray(terrainClass, sizeof(ScriptingObject*), terrains.size());
    for (size_t i = 0; array && i < terrains.size(); ++i)
        Scripting::SetArrayObjectElement(array, i, ManagedTerrainOf(terrains[i]));
    return array;
}

ScriptingObject* Tree_get_data(ScriptingObject* self)
{
    // The tree keeps no data of its own: the answer is always null once the tree is found.
    ScriptingObjectToObjectOrThrow<Tree>(self);
    return nullptr;
}

void Tree_set_data(ScriptingObject* self, ScriptingObject*)
{
    ScriptingObjectToObjectOrThrow<Tree>(self);
}

#define NORVO_TERRAIN_CALL(name, function)                                                                             \
    {                                                                                                                  \
        "NorvoEngine.Terrain::" name, NORVO_BINDING(function)                                                          \
    }

const InternalCall kTerrainCoreBindings[] = {
    NORVO_TERRAIN_CALL("MakeSureObjectIsAlive", Terrain_MakeSureObjectIsAlive),
    NORVO_TERRAIN_CALL("Construct", Terrain_Construct),
    NORVO_TERRAIN_CALL("Cleanup", Terrain_Cleanup),
    NORVO_TERRAIN_CALL("GetEditorRenderFlags", (Get<int, &TerrainCore::GetEditorRenderFlags>)),
    NORVO_TERRAIN_CALL("SetEditorRenderFlags", (Set<int, &TerrainCore::SetEditorRenderFlags>)),
    NORVO_TERRAIN_CALL("Internal_GetTerrainData", Terrain_Internal_GetTerrainData),
    NORVO_TERRAIN_CALL("Internal_SetTerrainData", Terrain_Internal_SetTerrainData),
    NORVO_TERRAIN_CALL("Internal_GetTreeDistance", (Get<float, &TerrainCore::GetTreeDistance>)),
    NORVO_TERRAIN_CALL("Internal_SetTreeDistance", (Set<float, &TerrainCore::SetTreeDistance>)),
    NORVO_TERRAIN_CALL("Internal_GetTreeBillboardDistance", (Get<float, &TerrainCore::GetTreeBillboardDistance>)),
    NORVO_TERRAIN_CALL("Internal_SetTreeBillboardDistance", (Set<float, &TerrainCore::SetTreeBillboardDistance>)),
    NORVO_TERRAIN_CALL("Internal_GetTreeCrossFadeLength", (Get<float, &TerrainCore::GetTreeCrossFadeLength>)),
    NORVO_TERRAIN_CALL("Internal_SetTreeCrossFadeLength", (Set<float, &TerrainCore::SetTreeCrossFadeLength>)),
    NORVO_TERRAIN_CALL("Internal_GetTreeMaximumFullLODCount", (Get<int, &TerrainCore::GetTreeMaximumFullLODCount>)),
    NORVO_TERRAIN_CALL("Internal_SetTreeMaximumFullLODCount", (Set<int, &TerrainCore::SetTreeMaximumFullLODCount>)),
    NORVO_TERRAIN_CALL("Internal_GetDetailObjectDistance", (Get<float, &TerrainCore::GetDetailObjectDistance>)),
    NORVO_TERRAIN_CALL("Internal_SetDetailObjectDistance", (Set<float, &TerrainCore::SetDetailObjectDistance>)),
    NORVO_TERRAIN_CALL("Internal_GetDetailObjectDensity", (Get<float, &TerrainCore::GetDetailObjectDensity>)),
    NORVO_TERRAIN_CALL("Internal_SetDetailObjectDensity", (Set<float, &TerrainCore::SetDetailObjectDensity>)),
    NORVO_TERRAIN_CALL("Internal_GetHeightmapPixelError", (Get<float, &TerrainCore::GetHeightmapPixelError>)),
    NORVO_TERRAIN_CALL("Internal_SetHeightmapPixelError", (Set<float, &TerrainCore::SetHeightmapPixelError>)),
    NORVO_TERRAIN_CALL("Internal_GetHeightmapMaximumLOD", (Get<int, &TerrainCore::GetHeightmapMaximumLOD>)),
    NORVO_TERRAIN_CALL("Internal_SetHeightmapMaximumLOD", (Set<int, &TerrainCore::SetHeightmapMaximumLOD>)),
    NORVO_TERRAIN_CALL("Internal_GetBasemapDistance", (Get<float, &TerrainCore::GetBasemapDistance>)),
    NORVO_TERRAIN_CALL("Internal_SetBasemapDistance", (Set<float, &TerrainCore::SetBasemapDistance>)),
    NORVO_TERRAIN_CALL("Internal_GetLightmapIndex", (Get<int, &TerrainCore::GetLightmapIndex>)),
    NORVO_TERRAIN_CALL("Internal_SetLightmapIndex", (Set<int, &TerrainCore::SetLightmapIndex>)),
    NORVO_TERRAIN_CALL("Internal_GetLightmapSize", (Get<int, &TerrainCore::GetLightmapSize>)),
    NORVO_TERRAIN_CALL("Internal_SetLightmapSize", (Set<int, &TerrainCore::SetLightmapSize>)),
    NORVO_TERRAIN_CALL("Internal_GetCastShadows", GetFlag<&TerrainCore::GetCastShadows>),
    NORVO_TERRAIN_CALL("Internal_SetCastShadows", SetFlag<&TerrainCore::SetCastShadows>),
    NORVO_TERRAIN_CALL("Internal_GetMaterialTemplate", Terrain_Internal_GetMaterialTemplate),
    NORVO_TERRAIN_CALL("Internal_SetMaterialTemplate", Terrain_Internal_SetMaterialTemplate),
    NORVO_TERRAIN_CALL("Internal_GetDrawTreesAndFoliage", GetFlag<&TerrainCore::GetDrawTreesAndFoliage>),
    NORVO_TERRAIN_CALL("Internal_SetDrawTreesAndFoliage", SetFlag<&TerrainCore::SetDrawTreesAndFoliage>),
    NORVO_TERRAIN_CALL("Internal_GetCollectDetailPatches", GetFlag<&TerrainCore::GetCollectDetailPatches>),
    NORVO_TERRAIN_CALL("Internal_SetCollectDetailPatches", SetFlag<&TerrainCore::SetCollectDetailPatches>),
    NORVO_TERRAIN_CALL("INTERNAL_CALL_Internal_SampleHeight", Terrain_INTERNAL_CALL_Internal_SampleHeight),
    NORVO_TERRAIN_CALL("Internal_ApplyDelayedHeightmapModification",
                       Call<&TerrainCore::ApplyDelayedHeightmapModification>),
    NORVO_TERRAIN_CALL("INTERNAL_CALL_Internal_AddTreeInstance", Terrain_INTERNAL_CALL_Internal_AddTreeInstance),
    NORVO_TERRAIN_CALL("Internal_SetNeighbors", Terrain_Internal_SetNeighbors),
    NORVO_TERRAIN_CALL("Internal_GetPosition", Terrain_Internal_GetPosition),
    NORVO_TERRAIN_CALL("Internal_Flush", Call<&TerrainCore::Flush>),
    NORVO_TERRAIN_CALL("INTERNAL_CALL_Internal_RemoveTrees", Terrain_INTERNAL_CALL_Internal_RemoveTrees),
    NORVO_TERRAIN_CALL("Internal_OnTerrainChanged", Terrain_Internal_OnTerrainChanged),
    NORVO_TERRAIN_CALL("Internal_OnEnable", Call<&TerrainCore::OnEnable>),
    NORVO_TERRAIN_CALL("Internal_OnDisable", Terrain_Internal_OnDisable),
    NORVO_TERRAIN_CALL("get_activeTerrain", Terrain_get_activeTerrain),
    NORVO_TERRAIN_CALL("get_activeTerrains", Terrain_get_activeTerrains),
    {"NorvoEngine.Tree::get_data", NORVO_BINDING(Tree_get_data)},
    {"NorvoEngine.Tree::set_data", NORVO_BINDING(Tree_set_data)},
};
#undef NORVO_TERRAIN_CALL
} // namespace

void RegisterTerrainCoreBindings()
{
    RegisterInternalCalls(kTerrainCoreBindings);
}
