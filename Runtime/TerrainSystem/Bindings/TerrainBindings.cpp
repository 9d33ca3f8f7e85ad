// Every call on an existing object resolves the wrapper first; a gone object raises
// NullReferenceException.
#include "Runtime/TerrainSystem/Bindings/TerrainBindings.h"

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/TerrainSystem/Bindings/TerrainCoreBindings.h"
#include "Runtime/TerrainSystem/TerrainCollider.h"
#include "Runtime/TerrainSystem/TerrainData.h"

namespace
{
void TerrainData_Internal_Create(ScriptingObject* self)
{
    Object* object = Object::Produce(ClassID::kTerrainData, 0, kMemDefault, kCreateObjectDefault);
    TerrainData* data = static_cast<TerrainData*>(object);
    if (!data)
        return;
    data->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Scripting::ConnectManagedWrapper(self, data);
}

int TerrainData_get_heightmapResolution(ScriptingObject* self)
{
    TerrainData* data = ScriptingObjectToObjectOrThrow<TerrainData>(self);
    return data ? data->GetHeightmap().GetWidth() : 0;
}

void TerrainData_set_heightmapResolution(ScriptingObject* self, int resolution)
{
    if (TerrainData* data = ScriptingObjectToObjectOrThrow<TerrainData>(self))
        data->GetHeightmap().SetResolution(resolution);
}

void TerrainData_INTERNAL_get_size(ScriptingObject* self, Vector3f* value)
{
    TerrainData* data = ScriptingObjectToObjectOrThrow<TerrainData>(self);
    *value = data ? data->GetHeightmap().GetSize() : Vector3f(0, 0, 0);
}

void TerrainData_INTERNAL_set_size(ScriptingObject* self, Vector3f* value)
{
    if (TerrainData* data = ScriptingObjectToObjectOrThrow<TerrainData>(self))
        data->GetHeightmap().SetSize(*value);
}

ScriptingObject* TerrainCollider_get_terrainData(ScriptingObject* self)
{
    TerrainCollider* collider = ScriptingObjectToObjectOrThrow<TerrainCollider>(self);
    TerrainData* data = collider ? collider->GetTerrainData() : nullptr;
    return data ? Scripting::GetOrCreateManagedWrapper(data) : nullptr;
}

void TerrainCollider_set_terrainData(ScriptingObject* self, ScriptingObject* data)
{
    if (TerrainCollider* collider = ScriptingObjectToObjectOrThrow<TerrainCollider>(self))
        collider->SetTerrainData(ScriptingObjectToPPtr(data).GetInstanceID());
}

const InternalCall kTerrainBindings[] = {
    {"NorvoEngine.TerrainData::Internal_Create", NORVO_BINDING(TerrainData_Internal_Create)},
    {"NorvoEngine.TerrainData::get_heightmapResolution", NORVO_BINDING(TerrainData_get_heightmapResolution)},
    {"NorvoEngine.TerrainData::set_heightmapResolution", NORVO_BINDING(TerrainData_set_heightmapResolution)},
    {"NorvoEngine.TerrainData::INTERNAL_get_size", NORVO_BINDING(TerrainData_INTERNAL_get_size)},
    {"NorvoEngine.TerrainData::INTERNAL_set_size", NORVO_BINDING(TerrainData_INTERNAL_set_size)},
    {"NorvoEngine.TerrainCollider::get_terrainData", NORVO_BINDING(TerrainCollider_get_terrainData)},
    {"NorvoEngine.TerrainCollider::set_terrainData", NORVO_BINDING(TerrainCollider_set_terrainData)},
};
} // namespace

void RegisterTerrainBindings()
{
    RegisterInternalCalls(kTerrainBindings);
    RegisterTerrainCoreBindings();
}
