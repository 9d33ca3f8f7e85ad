// The native side of NorvoEngine.PhysicMaterial: run-time creation and the eight properties, whose
// checks and kit updates are the material's own.
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Physics3D/Colliders/PhysicMaterial.h"

namespace
{
void PhysicMaterial_Internal_CreateDynamicsMaterial(ScriptingObject* self, ScriptingString* name)
{
    const std::string text = ScriptingStringIsNull(name) ? std::string() : MonoStringToCpp(name);
    PhysicMaterial* material = PhysicMaterial::CreateRuntimeMaterial(text.c_str());
    if (material)
        Scripting::ConnectManagedWrapper(self, material);
}

#define NORVO_MATERIAL_PROPERTY(Type, Name, Getter, Setter)                                                            \
    Type PhysicMaterial_get_##Name(ScriptingObject* self)                                                              \
    {                                                                                                                  \
        PhysicMaterial* material = ScriptingObjectToObjectOrThrow<PhysicMaterial>(self);                               \
        return material ? material->Getter() : Type();                                                                 \
    }                                                                                                                  \
    void PhysicMaterial_set_##Name(ScriptingObject* self, Type value)                                                  \
    {                                                                                                                  \
        if (PhysicMaterial* material = ScriptingObjectToObjectOrThrow<PhysicMaterial>(self))                           \
            material->Setter(value);                                                                                   \
    }

NORVO_MATERIAL_PROPERTY(float, dynamicFriction, GetDynamicFriction, SetDynamicFriction)
NORVO_MATERIAL_PROPERTY(float, staticFriction, GetStaticFriction, SetStaticFriction)
NORVO_MATERIAL_PROPERTY(float, bounciness, GetBounciness, SetBounciness)
NORVO_MATERIAL_PROPERTY(float, dynamicFriction2, GetDynamicFriction2, SetDynamicFriction2)
NORVO_MATERIAL_PROPERTY(float, staticFriction2, GetStaticFriction2, SetStaticFriction2)
NORVO_MATERIAL_PROPERTY(int, frictionCombine, GetFrictionCombine, SetFrictionCombine)
NORVO_MATERIAL_PROPERTY(int, bounceCombine, GetBounceCombine, SetBounceCombine)

void PhysicMaterial_INTERNAL_get_frictionDirection2(ScriptingObject* self, Vector3f* value)
{
    PhysicMaterial* material = ScriptingObjectToObjectOrThrow<PhysicMaterial>(self);
    *value = material ? material->GetFrictionDirection2() : Vector3f(0, 0, 0);
}

void PhysicMaterial_INTERNAL_set_frictionDirection2(ScriptingObject* self, Vector3f* value)
{
    if (PhysicMaterial* material = ScriptingObjectToObjectOrThrow<PhysicMaterial>(self))
        material->SetFrictionDirection2(*value);
}

#define NORVO_MATERIAL_BINDINGS(Name)                                                                                  \
    {"NorvoEngine.PhysicMaterial::get_" #Name, NORVO_BINDING(PhysicMaterial_get_##Name)},                              \
    {                                                                                                                  \
        "NorvoEngine.PhysicMaterial::set_" #Name, NORVO_BINDING(PhysicMaterial_set_##Name)                             \
    }

const InternalCall kPhysicMaterialBindings[] = {
    {"NorvoEngine.PhysicMaterial::Internal_CreateDynamicsMaterial",
     NORVO_BINDING(PhysicMaterial_Internal_CreateDynamicsMaterial)},
    NORVO_MATERIAL_BINDINGS(dynamicFriction),
    NORVO_MATERIAL_BINDINGS(staticFriction),
    NORVO_MATERIAL_BINDINGS(bounciness),
    NORVO_MATERIAL_BINDINGS(dynamicFriction2),
    NORVO_MATERIAL_BINDINGS(staticFriction2),
    NORVO_MATERIAL_BINDINGS(frictionCombine),
    NORVO_MATERIAL_BINDINGS(bounceCombine),
    {"NorvoEngine.PhysicMaterial::INTERNAL_get_frictionDirection2",
     NORVO_BINDING(PhysicMaterial_INTERNAL_get_frictionDirection2)},
    {"NorvoEngine.PhysicMaterial::INTERNAL_set_frictionDirection2",
     NORVO_BINDING(PhysicMaterial_INTERNAL_set_frictionDirection2)},
};
} // namespace

void RegisterPhysicMaterialBindings()
{
    RegisterInternalCalls(kPhysicMaterialBindings);
}
