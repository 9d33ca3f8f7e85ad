// Tree instances cross as they are: the managed TreeInstance has the native record's 36-byte layout.
// The alphamap writer checks its array against the rectangle and layer count before the splat database
// reads it.
#include <cstring>
#include <vector>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/TerrainSystem/Bindings/TerrainArrayChecks.h"
#include "Runtime/TerrainSystem/Bindings/TerrainDataBindings.h"
#include "Runtime/TerrainSystem/Bindings/TerrainPrototypeConversion.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
static_assert(sizeof(TreeInstance) == 36, "tree instances are copied byte for byte to and from managed arrays");

TerrainData* AssetOf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<TerrainData>(self);
}

ScriptingArray* TerrainData_get_treeInstances(ScriptingObject* self)
{
    TerrainData* data = AssetOf(self);
    ScriptingClass* klass = TerrainScriptingClass("TreeInstance");
    if (!data || !klass)
        return nullptr;
    const std::vector<TreeInstance>& instances = data->GetTreeDatabase().GetInstances();
    return NewScriptingArray<TreeInstance>(
        klass, instances.size(),
        [&](TreeInstance* out) { std::memcpy(out, instances.data(), instances.size() * sizeof(TreeInstance)); });
}

void TerrainData_set_treeInstances(ScriptingObject* self, ScriptingArray* instances)
{
    TerrainData* data = AssetOf(self);
    if (!data)
        return;
    if (!instances)
    {
        Scripting::RaiseNullException("The tree instance array is null");
        return;
    }
    std::vector<TreeInstance>& list = data->GetTreeDatabase().GetInstances();
    list.resize(Scripting::GetArrayLength(instances));
    if (!list.empty())
        std::memcpy(list.data(), ScriptingArrayData<TreeInstance>(instances), list.size() * sizeof(TreeInstance));
    data->GetTreeDatabase().UpdateTreeInstances();
}

MonoBoolean TerrainData_HasTreeInstances(ScriptingObject* self)
{
    TerrainData* data = AssetOf(self);
    return data && !data->GetTreeDatabase().GetInstances().empty() ? 1 : 0;
}

void TerrainData_AddTree(ScriptingObject* self, TreeInstance* instance)
{
    if (TerrainData* data = AssetOf(self))
        data->GetTreeDatabase().AddTree(*instance);
}

int TerrainData_INTERNAL_CALL_RemoveTrees(ScriptingObject* self, Vector2f* position, float radius, int prototypeIndex)
{
    TerrainData* data = AssetOf(self);
    return data ? data->GetTreeDatabase().RemoveTrees(*position, radius, prototypeIndex) : 0;
}

void TerrainData_RecalculateTreePositions(ScriptingObject* self)
{
    if (TerrainData* data = AssetOf(self))
        data->GetTreeDatabase().RecalculateTreePositions();
}

ScriptingArray* TerrainData_get_treePrototypes(ScriptingObject* self)
{
    TerrainData* data = AssetOf(self);
    return data ? PrototypesToManaged("TreePrototype", data->GetTreeDatabase().GetPrototypes(), &TreePrototypeToManaged)
                : nullptr;
}

void TerrainData_set_treePrototypes(ScriptingObject* self, ScriptingArray* prototypes)
{
    TerrainData* data = AssetOf(self);
    std::vector<TreePrototype> natives;
    if (data && PrototypesFromManaged(prototypes, natives, &TreePrototypeFromManaged))
        data->GetTreeDatabase().SetTreePrototypes(natives);
}

void TerrainData_RemoveTreePrototype(ScriptingObject* self, int index)
{
    if (TerrainData* data = AssetOf(self))
        data->GetTreeDatabase().RemoveTreePrototype(index);
}

int TerrainData_get_alphamapLayers(ScriptingObject* self)
{
    TerrainData* data = AssetOf(self);
    return data ? static_cast<int>(data->GetSplatDatabase().GetSplatPrototypes().size()) : 0;
}

ScriptingArray* TerrainData_GetAlphamaps(ScriptingObject* self, int x, int y, int width, int height)
{
    TerrainData* data = AssetOf(self);
    if (!data)
        return nullptr;
    if (x < 0 || y < 0 || width < 0 || height < 0)
    {
        Scripting::RaiseArgumentException("Invalid argument for GetAlphaMaps");
        return nullptr;
    }
    const int layers = TerrainData_get_alphamapLayers(self);
    ScriptingArray* array =
        Scripting::CreateArray3D(GetMonoManager().GetWellKnown().System_Single, height, width, layers);
    if (array && width > 0 && height > 0 && layers > 0)
        data->GetSplatDatabase().GetAlphamaps(x, y, width, height,
                                              static_cast<float*>(Scripting::GetArrayElementPtr(array, 0, 4)));
    return array;
}

void TerrainData_Internal_SetAlphamaps(ScriptingObject* self, int x, int y, int width, int height, ScriptingArray* map)
{
    TerrainData* data = AssetOf(self);
    if (!data)
        return;
    const int layers = TerrainData_get_alphamapLayers(self);
    if (!TerrainArrayHolds(map, width, height, layers))
    {
        Scripting::RaiseArgumentException("The alphamap array holds %d values, not enough for %d x %d x %d layers",
                                          ScriptingArrayLength(map), width, height, layers);
        return;
    }
    if (width > 0 && height > 0 && layers > 0)
        data->GetSplatDatabase().SetAlphamaps(x, y, width, height,
                                              static_cast<const float*>(Scripting::GetArrayElementPtr(map, 0, 4)));
}

int TerrainData_get_alphamapResolution(ScriptingObject* self)
{
    TerrainData* data = AssetOf(self);
    return data ? data->GetSplatDatabase().GetAlphamapResolution() : 0;
}

void TerrainData_set_alphamapResolution(ScriptingObject* self, int resolution)
{
    if (TerrainData* data = AssetOf(self))
        data->GetSplatDatabase().SetAlphamapResolution(resolution);
}

int TerrainData_get_baseMapResolution(ScriptingObject* self)
{
    TerrainData* data = AssetOf(self);
    return data ? data->GetSplatDatabase().GetBaseMapResolution() : 0;
}

void TerrainData_set_baseMapResolution(ScriptingObject* self, int resolution)
{
    if (TerrainData* data = AssetOf(self))
        data->GetSplatDatabase().SetBaseMapResolution(resolution);
}

void TerrainData_RecalculateBasemapIfDirty(ScriptingObject* self)
{
    if (TerrainData* data = AssetOf(self))
        data->GetSplatDatabase().RecalculateBasemapIfDirty();
}

void TerrainData_SetBasemapDirty(ScriptingObject* self, MonoBoolean dirty)
{
    if (TerrainData* data = AssetOf(self))
        data->GetSplatDatabase().SetBasemapDirty(dirty != 0);
}

// An index outside the alphamap textures answers null.
ScriptingObject* TerrainData_GetAlphamapTexture(ScriptingObject* self, int index)
{
    TerrainData* data = AssetOf(self);
    if (!data || index < 0 || index >= data->GetSplatDatabase().GetAlphaTextureCount())
        return nullptr;
    Texture2D* texture = data->GetSplatDatabase().GetAlphaTexture(index);
    return texture ? Scripting::GetOrCreateManagedWrapper(texture) : nullptr;
}

int TerrainData_get_alphamapTextureCount(ScriptingObject* self)
{
    TerrainData* data = AssetOf(self);
    return data ? data->GetSplatDatabase().GetAlphaTextureCount() : 0;
}

ScriptingArray* TerrainData_get_splatPrototypes(ScriptingObject* self)
{
    TerrainData* data = AssetOf(self);
    return data ? PrototypesToManaged("SplatPrototype", data->GetSplatDatabase().GetSplatPrototypes(),
                                      &SplatPrototypeToManaged)
                : nullptr;
}

void TerrainData_set_splatPrototypes(ScriptingObject* self, ScriptingArray* prototypes)
{
    TerrainData* data = AssetOf(self);
    std::vector<SplatPrototype> natives;
    if (data && PrototypesFromManaged(prototypes, natives, &SplatPrototypeFromManaged))
        data->GetSplatDatabase().SetSplatPrototypes(natives);
}

#define NORVO_TERRAIN_DATA_CALL(name, function)                                                                        \
    {                                                                                                                  \
        "NorvoEngine.TerrainData::" name, NORVO_BINDING(function)                                                      \
    }

const InternalCall kTerrainDataTreeSplatBindings[] = {
    NORVO_TERRAIN_DATA_CALL("get_treeInstances", TerrainData_get_treeInstances),
    NORVO_TERRAIN_DATA_CALL("set_treeInstances", TerrainData_set_treeInstances),
    NORVO_TERRAIN_DATA_CALL("HasTreeInstances", TerrainData_HasTreeInstances),
    NORVO_TERRAIN_DATA_CALL("AddTree", TerrainData_AddTree),
    NORVO_TERRAIN_DATA_CALL("INTERNAL_CALL_RemoveTrees", TerrainData_INTERNAL_CALL_RemoveTrees),
    NORVO_TERRAIN_DATA_CALL("RecalculateTreePositions", TerrainData_RecalculateTreePositions),
    NORVO_TERRAIN_DATA_CALL("get_treePrototypes", TerrainData_get_treePrototypes),
    NORVO_TERRAIN_DATA_CALL("set_treePrototypes", TerrainData_set_treePrototypes),
    NORVO_TERRAIN_DATA_CALL("RemoveTreePrototype", TerrainData_RemoveTreePrototype),
    NORVO_TERRAIN_DATA_CALL("get_alphamapLayers", TerrainData_get_alphamapLayers),
    NORVO_TERRAIN_DATA_CALL("GetAlphamaps", TerrainData_GetAlphamaps),
    NORVO_TERRAIN_DATA_CALL("Internal_SetAlphamaps", TerrainData_Internal_SetAlphamaps),
    NORVO_TERRAIN_DATA_CALL("get_alphamapResolution", TerrainData_get_alphamapResolution),
    NORVO_TERRAIN_DATA_CALL("get_alphamapWidth", TerrainData_get_alphamapResolution),
    NORVO_TERRAIN_DATA_CALL("get_alphamapHeight", TerrainData_get_alphamapResolution),
    NORVO_TERRAIN_DATA_CALL("set_alphamapResolution", TerrainData_set_alphamapResolution),
    NORVO_TERRAIN_DATA_CALL("get_baseMapResolution", TerrainData_get_baseMapResolution),
    NORVO_TERRAIN_DATA_CALL("set_baseMapResolution", TerrainData_set_baseMapResolution),
    NORVO_TERRAIN_DATA_CALL("RecalculateBasemapIfDirty", TerrainData_RecalculateBasemapIfDirty),
    NORVO_TERRAIN_DATA_CALL("SetBasemapDirty", TerrainData_SetBasemapDirty),
    NORVO_TERRAIN_DATA_CALL("GetAlphamapTexture", TerrainData_GetAlphamapTexture),
    NORVO_TERRAIN_DATA_CALL("get_alphamapTextureCount", TerrainData_get_alphamapTextureCount),
    NORVO_TERRAIN_DATA_CALL("get_splatPrototypes", TerrainData_get_splatPrototypes),
    NORVO_TERRAIN_DATA_CALL("set_splatPrototypes", TerrainData_set_splatPrototypes),
};
#undef NORVO_TERRAIN_DATA_CALL
} // namespace

void RegisterTerrainDataTreeSplatBindings()
{
    RegisterInternalCalls(kTerrainDataTreeSplatBindings);
}
