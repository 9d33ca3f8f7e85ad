// Every call on an existing object resolves the wrapper first; a gone object raises
// NullReferenceException.
#include "Runtime/TerrainSystem/Bindings/TerrainBindings.h"

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/TerrainSystem/Bindings/TerrainCoreBindings.h"
#include "Runtime/TerrainSystem/Bindings/TerrainDataBindings.h"
#include "Runtime/TerrainSystem/TerrainCollider.h"
#include "Runtime/TerrainSystem/TerrainData.h"

namespace
{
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

const InternalCall kTerrainColliderBindings[] = {
    {"NorvoEngine.TerrainCollider::get_terrainData", NORVO_BINDING(TerrainCollider_get_terrainData)},
    {"NorvoEngine.TerrainCollider::set_terrainData", NORVO_BINDING(TerrainCollider_set_terrainData)},
};
} // namespace

void RegisterTerrainBindings()
{
    RegisterTerrainDataBindings();
    RegisterTerrainDataTreeSplatBindings();
    RegisterInternalCalls(kTerrainColliderBindings);
    RegisterTerrainCoreBindings();
}
