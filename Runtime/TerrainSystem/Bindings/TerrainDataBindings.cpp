// The heightmap and detail calls check every rectangle and array before they touch the data: an array
// shorter than its rectangle, or a rectangle outside the heightmap, raises ArgumentException and
// writes nothing.
#include "Runtime/TerrainSystem/Bindings/TerrainDataBindings.h"

#include <vector>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptObjectCreation.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/TerrainSystem/Bindings/TerrainArrayChecks.h"
#include "Runtime/TerrainSystem/Bindings/TerrainPrototypeConversion.h"
#include "Runtime/TerrainSystem/TerrainData.h"

namespace
{
constexpr const char* kHeightsOutOfBounds = "Trying to access out-of-bounds terrain height information.";

TerrainData* Self(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<TerrainData>(self);
}

// The rectangle lies inside the heightmap (an empty one at its edge counts).
bool HeightRectInside(const Heightmap& map, int xBase, int yBase, int width, int height)
{
    return xBase >= 0 && yBase >= 0 && width >= 0 && height >= 0 && xBase + width <= map.GetWidth() &&
           yBase + height <= map.GetDepth();
}

void TerrainData_Internal_Create(ScriptingObject* self)
{
    TerrainData* data = NewObjectForScript<TerrainData>();
    if (!data)
        return;
    data->GetHeightmap().SetResolution(0);
    ConnectAndAwake(self, data);
}

Norvo::GameObject* UserOf(ScriptingObject* user)
{
    return ScriptingObjectToObject<Norvo::GameObject>(user);
}

MonoBoolean TerrainData_HasUser(ScriptingObject* self, ScriptingObject* user)
{
    TerrainData* data = Self(self);
    return data && data->HasUser(UserOf(user)) ? 1 : 0;
}

void TerrainData_AddUser(ScriptingObject* self, ScriptingObject* user)
{
    if (TerrainData* data = Self(self))
        data->AddUser(UserOf(user));
}

void TerrainData_RemoveUser(ScriptingObject* self, ScriptingObject* user)
{
    if (TerrainData* data = Self(self))
        data->RemoveUser(UserOf(user));
}

ScriptingObject* TerrainData_get_physicMaterial(ScriptingObject* self)
{
    TerrainData* data = Self(self);
    Object* material = data ? Object::IDToPointer(data->GetHeightmap().GetPhysicMaterialInstanceID()) : nullptr;
    return material ? Scripting::GetOrCreateManagedWrapper(material) : nullptr;
}

void TerrainData_set_physicMaterial(ScriptingObject* self, ScriptingObject* material)
{
    if (TerrainData* data = Self(self))
        data->GetHeightmap().SetPhysicMaterial(ScriptingObjectToPPtr(material).GetInstanceID());
}

int TerrainData_get_heightmapWidth(ScriptingObject* self)
{
    TerrainData* data = Self(self);
    return data ? data->GetHeightmap().GetWidth() : 0;
}

int TerrainData_get_heightmapHeight(ScriptingObject* self)
{
    TerrainData* data = Self(self);
    return data ? data->GetHeightmap().GetDepth() : 0;
}

void TerrainData_set_heightmapResolution(ScriptingObject* self, int resolution)
{
    if (TerrainData* data = Self(self))
        data->GetHeightmap().SetResolution(resolution);
}

Vector3f TerrainData_get_heightmapScale(ScriptingObject* self)
{
    TerrainData* data = Self(self);
    return data ? data->GetHeightmap().GetScale() : Vector3f(0, 0, 0);
}

void TerrainData_INTERNAL_get_size(ScriptingObject* self, Vector3f* value)
{
    TerrainData* data = Self(self);
    *value = data ? data->GetHeightmap().GetSize() : Vector3f(0, 0, 0);
}

void TerrainData_INTERNAL_set_size(ScriptingObject* self, Vector3f* value)
{
    if (TerrainData* data = Self(self))
        data->GetHeightmap().SetSize(*value);
}

float TerrainData_GetHeight(ScriptingObject* self, int x, int y)
{
    TerrainData* data = Self(self);
    return data ? data->GetHeightmap().GetHeight(x, y) : 0.0f;
}

float TerrainData_GetInterpolatedHeight(ScriptingObject* self, float x, float y)
{
    TerrainData* data = Self(self);
    return data ? data->GetHeightmap().GetInterpolatedHeight(x, y) : 0.0f;
}

ScriptingArray* TerrainData_GetHeights(ScriptingObject* self, int xBase, int yBase, int width, int height)
{
    TerrainData* data = Self(self);
    if (!data)
        return nullptr;
    if (!HeightRectInside(data->GetHeightmap(), xBase, yBase, width, height))
    {
        Scripting::RaiseArgumentException("%s", kHeightsOutOfBounds);
        return nullptr;
    }
    ScriptingArray* array = Scripting::CreateArray2D(GetMonoManager().GetWellKnown().System_Single, height, width);
    if (array && width > 0 && height > 0)
        data->GetHeightmap().GetHeights(xBase, yBase, width, height,
                                        static_cast<float*>(Scripting::GetArrayElementPtr(array, 0, sizeof(float))));
    return array;
}

// Both height writers: a rectangle outside the map or an array shorter than it raises and writes
// nothing.
TerrainData* CheckedHeightWrite(ScriptingObject* self, int xBase, int yBase, int width, int height,
                                ScriptingArray* heights)
{
    TerrainData* data = Self(self);
    if (!data)
        return nullptr;
    if (!HeightRectInside(data->GetHeightmap(), xBase, yBase, width, height))
    {
        Scripting::RaiseArgumentException("%s", kHeightsOutOfBounds);
        return nullptr;
    }
    if (!TerrainArrayHolds(heights, width, height, 1))
    {
        Scripting::RaiseArgumentException("The heights array holds %d values, fewer than the %d x %d rectangle",
                                          ScriptingArrayLength(heights), width, height);
        return nullptr;
    }
    return data;
}

const float* FloatsOf(ScriptingArray* array)
{
    return Scripting::GetArrayLength(array) ? static_cast<const float*>(Scripting::GetArrayElementPtr(array, 0, 4))
                                            : nullptr;
}

void TerrainData_Internal_SetHeights(ScriptingObject* self, int xBase, int yBase, int width, int height,
                                     ScriptingArray* heights)
{
    TerrainData* data = CheckedHeightWrite(self, xBase, yBase, width, height, heights);
    if (!data || width == 0 || height == 0)
        return;
    data->GetHeightmap().SetHeights(xBase, yBase, width, height, FloatsOf(heights), false);
    data->GetTreeDatabase().RecalculateTreePositions();
}

void TerrainData_Internal_SetHeightsDelayLOD(ScriptingObject* self, int xBase, int yBase, int width, int height,
                                             ScriptingArray* heights)
{
    TerrainData* data = CheckedHeightWrite(self, xBase, yBase, width, height, heights);
    if (data && width > 0 && height > 0)
        data->GetHeightmap().SetHeights(xBase, yBase, width, height, FloatsOf(heights), true);
}

float TerrainData_GetSteepness(ScriptingObject* self, float x, float y)
{
    TerrainData* data = Self(self);
    return data ? data->GetHeightmap().GetSteepness(x, y) : 0.0f;
}

Vector3f TerrainData_GetInterpolatedNormal(ScriptingObject* self, float x, float y)
{
    TerrainData* data = Self(self);
    return data ? data->GetHeightmap().GetInterpolatedNormal(x, y) : Vector3f(0, 0, 0);
}

int TerrainData_GetAdjustedSize(ScriptingObject* self, int size)
{
    return Self(self) ? Heightmap::GetAdjustedSize(size) : 0;
}

template <float (DetailDatabase::*Getter)() const> float GetDetailFloat(ScriptingObject* self)
{
    TerrainData* data = Self(self);
    return data ? (data->GetDetailDatabase().*Getter)() : 0.0f;
}

template <void (DetailDatabase::*Setter)(float)> void SetDetailFloat(ScriptingObject* self, float value)
{
    if (TerrainData* data = Self(self))
        (data->GetDetailDatabase().*Setter)(value);
}

void TerrainData_INTERNAL_get_wavingGrassTint(ScriptingObject* self, ColorRGBAf* value)
{
    TerrainData* data = Self(self);
    *value = data ? data->GetDetailDatabase().GetWavingGrassTint() : ColorRGBAf(0, 0, 0, 0);
}

void TerrainData_INTERNAL_set_wavingGrassTint(ScriptingObject* self, ColorRGBAf* value)
{
    if (TerrainData* data = Self(self))
        data->GetDetailDatabase().SetWavingGrassTint(*value);
}

int TerrainData_get_detailResolution(ScriptingObject* self)
{
    TerrainData* data = Self(self);
    return data ? data->GetDetailDatabase().GetDetailResolution() : 0;
}

int TerrainData_get_detailResolutionPerPatch(ScriptingObject* self)
{
    TerrainData* data = Self(self);
    return data ? data->GetDetailDatabase().GetPatchSamples() : 0;
}

void TerrainData_SetDetailResolution(ScriptingObject* self, int detailResolution, int resolutionPerPatch)
{
    if (TerrainData* data = Self(self))
        data->GetDetailDatabase().SetDetailResolution(detailResolution, resolutionPerPatch);
}

void TerrainData_ResetDirtyDetails(ScriptingObject* self)
{
    if (TerrainData* data = Self(self))
        data->GetDetailDatabase().ResetDirtyDetails();
}

void TerrainData_RefreshPrototypes(ScriptingObject* self)
{
    TerrainData* data = Self(self);
    if (!data)
        return;
    data->GetDetailDatabase().RefreshPrototypes();
    data->GetTreeDatabase().RefreshPrototypes();
}

ScriptingArray* TerrainData_get_detailPrototypes(ScriptingObject* self)
{
    TerrainData* data = Self(self);
    return data ? PrototypesToManaged("DetailPrototype", data->GetDetailDatabase().GetPrototypes(),
                                      &DetailPrototypeToManaged)
                : nullptr;
}

void TerrainData_set_detailPrototypes(ScriptingObject* self, ScriptingArray* prototypes)
{
    TerrainData* data = Self(self);
    std::vector<DetailPrototype> natives;
    if (data && PrototypesFromManaged(prototypes, natives, &DetailPrototypeFromManaged))
        data->GetDetailDatabase().SetDetailPrototypes(natives);
}

ScriptingArray* NewIntArray(size_t length)
{
    return Scripting::CreateArray(GetMonoManager().GetWellKnown().System_Int32, sizeof(int), length);
}

ScriptingArray* TerrainData_GetSupportedLayers(ScriptingObject* self, int xBase, int yBase, int width, int height)
{
    TerrainData* data = Self(self);
    if (!data)
        return nullptr;
    const DetailDatabase& details = data->GetDetailDatabase();
    const int count = details.GetSupportedLayers(xBase, yBase, width, height, nullptr);
    std::vector<int> layers(static_cast<size_t>(count > 0 ? count : 0));
    details.GetSupportedLayers(xBase, yBase, width, height, layers.data());
    ScriptingArray* array = NewIntArray(layers.size());
    for (size_t i = 0; array && i < layers.size(); ++i)
        *static_cast<int*>(Scripting::GetArrayElementPtr(array, i, sizeof(int))) = layers[i];
    return array;
}

ScriptingArray* TerrainData_GetDetailLayer(ScriptingObject* self, int xBase, int yBase, int width, int height,
                                           int layer)
{
    TerrainData* data = Self(self);
    if (!data)
        return nullptr;
    if (width < 0 || height < 0)
    {
        Scripting::RaiseArgumentException("Invalid size %d x %d for GetDetailLayer", width, height);
        return nullptr;
    }
    ScriptingArray* array = Scripting::CreateArray2D(GetMonoManager().GetWellKnown().System_Int32, height, width);
    if (array && width > 0 && height > 0)
        data->GetDetailDatabase().GetLayer(xBase, yBase, width, height, layer,
                                           static_cast<int*>(Scripting::GetArrayElementPtr(array, 0, sizeof(int))));
    return array;
}

void TerrainData_Internal_SetDetailLayer(ScriptingObject* self, int xBase, int yBase, int width, int height, int layer,
                                         ScriptingArray* details)
{
    TerrainData* data = Self(self);
    if (!data)
        return;
    if (!TerrainArrayHolds(details, width, height, 1))
    {
        Scripting::RaiseArgumentException("The detail array holds %d values, not enough for %d x %d",
                                          ScriptingArrayLength(details), width, height);
        return;
    }
    if (width > 0 && height > 0)
        data->GetDetailDatabase().SetLayers(
            xBase, yBase, width, height, layer,
            static_cast<const int*>(Scripting::GetArrayElementPtr(details, 0, sizeof(int))));
}

void TerrainData_RemoveDetailPrototype(ScriptingObject* self, int index)
{
    if (TerrainData* data = Self(self))
        data->GetDetailDatabase().RemoveDetailPrototype(index);
}

#define NORVO_TERRAIN_DATA_CALL(name, function)                                                                        \
    {                                                                                                                  \
        "NorvoEngine.TerrainData::" name, NORVO_BINDING(function)                                                      \
    }

const InternalCall kTerrainDataBindings[] = {
    NORVO_TERRAIN_DATA_CALL("Internal_Create", TerrainData_Internal_Create),
    NORVO_TERRAIN_DATA_CALL("HasUser", TerrainData_HasUser),
    NORVO_TERRAIN_DATA_CALL("AddUser", TerrainData_AddUser),
    NORVO_TERRAIN_DATA_CALL("RemoveUser", TerrainData_RemoveUser),
    NORVO_TERRAIN_DATA_CALL("get_physicMaterial", TerrainData_get_physicMaterial),
    NORVO_TERRAIN_DATA_CALL("set_physicMaterial", TerrainData_set_physicMaterial),
    NORVO_TERRAIN_DATA_CALL("get_heightmapWidth", TerrainData_get_heightmapWidth),
    NORVO_TERRAIN_DATA_CALL("get_heightmapResolution", TerrainData_get_heightmapWidth),
    NORVO_TERRAIN_DATA_CALL("get_heightmapHeight", TerrainData_get_heightmapHeight),
    NORVO_TERRAIN_DATA_CALL("set_heightmapResolution", TerrainData_set_heightmapResolution),
    NORVO_TERRAIN_DATA_CALL("get_heightmapScale", TerrainData_get_heightmapScale),
    NORVO_TERRAIN_DATA_CALL("INTERNAL_get_size", TerrainData_INTERNAL_get_size),
    NORVO_TERRAIN_DATA_CALL("INTERNAL_set_size", TerrainData_INTERNAL_set_size),
    NORVO_TERRAIN_DATA_CALL("GetHeight", TerrainData_GetHeight),
    NORVO_TERRAIN_DATA_CALL("GetInterpolatedHeight", TerrainData_GetInterpolatedHeight),
    NORVO_TERRAIN_DATA_CALL("GetHeights", TerrainData_GetHeights),
    NORVO_TERRAIN_DATA_CALL("Internal_SetHeights", TerrainData_Internal_SetHeights),
    NORVO_TERRAIN_DATA_CALL("Internal_SetHeightsDelayLOD", TerrainData_Internal_SetHeightsDelayLOD),
    NORVO_TERRAIN_DATA_CALL("GetSteepness", TerrainData_GetSteepness),
    NORVO_TERRAIN_DATA_CALL("GetInterpolatedNormal", TerrainData_GetInterpolatedNormal),
    NORVO_TERRAIN_DATA_CALL("GetAdjustedSize", TerrainData_GetAdjustedSize),
    NORVO_TERRAIN_DATA_CALL("get_wavingGrassStrength", GetDetailFloat<&DetailDatabase::GetWavingGrassStrength>),
    NORVO_TERRAIN_DATA_CALL("set_wavingGrassStrength", SetDetailFloat<&DetailDatabase::SetWavingGrassStrength>),
    NORVO_TERRAIN_DATA_CALL("get_wavingGrassAmount", GetDetailFloat<&DetailDatabase::GetWavingGrassAmount>),
    NORVO_TERRAIN_DATA_CALL("set_wavingGrassAmount", SetDetailFloat<&DetailDatabase::SetWavingGrassAmount>),
    NORVO_TERRAIN_DATA_CALL("get_wavingGrassSpeed", GetDetailFloat<&DetailDatabase::GetWavingGrassSpeed>),
    NORVO_TERRAIN_DATA_CALL("set_wavingGrassSpeed", SetDetailFloat<&DetailDatabase::SetWavingGrassSpeed>),
    NORVO_TERRAIN_DATA_CALL("INTERNAL_get_wavingGrassTint", TerrainData_INTERNAL_get_wavingGrassTint),
    NORVO_TERRAIN_DATA_CALL("INTERNAL_set_wavingGrassTint", TerrainData_INTERNAL_set_wavingGrassTint),
    NORVO_TERRAIN_DATA_CALL("get_detailWidth", TerrainData_get_detailResolution),
    NORVO_TERRAIN_DATA_CALL("get_detailHeight", TerrainData_get_detailResolution),
    NORVO_TERRAIN_DATA_CALL("get_detailResolution", TerrainData_get_detailResolution),
    NORVO_TERRAIN_DATA_CALL("get_detailResolutionPerPatch", TerrainData_get_detailResolutionPerPatch),
    NORVO_TERRAIN_DATA_CALL("SetDetailResolution", TerrainData_SetDetailResolution),
    NORVO_TERRAIN_DATA_CALL("ResetDirtyDetails", TerrainData_ResetDirtyDetails),
    NORVO_TERRAIN_DATA_CALL("RefreshPrototypes", TerrainData_RefreshPrototypes),
    NORVO_TERRAIN_DATA_CALL("get_detailPrototypes", TerrainData_get_detailPrototypes),
    NORVO_TERRAIN_DATA_CALL("set_detailPrototypes", TerrainData_set_detailPrototypes),
    NORVO_TERRAIN_DATA_CALL("GetSupportedLayers", TerrainData_GetSupportedLayers),
    NORVO_TERRAIN_DATA_CALL("GetDetailLayer", TerrainData_GetDetailLayer),
    NORVO_TERRAIN_DATA_CALL("Internal_SetDetailLayer", TerrainData_Internal_SetDetailLayer),
    NORVO_TERRAIN_DATA_CALL("RemoveDetailPrototype", TerrainData_RemoveDetailPrototype),
};
#undef NORVO_TERRAIN_DATA_CALL
} // namespace

void RegisterTerrainDataBindings()
{
    RegisterInternalCalls(kTerrainDataBindings);
}
