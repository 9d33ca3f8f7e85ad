// The native side of NorvoEngine.PhysicsMaterial2D: a material made by script and its two values.
#include <string>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Physics2D/Bindings/Physics2DBindings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"

namespace
{
// Produce gives the new material its instance id.
void PhysicsMaterial2D_Internal_Create(ScriptingObject* self, ScriptingString* name)
{
    // Asking for the object by class id gives back the base Object pointer, hence the cast; a null
    // result stays null through it and is caught by the check below, which leaves the wrapper
    // unconnected.
    Object* object = Object::Produce(ClassID::kPhysicsMaterial2D, 0, kMemPhysics, kCreateObjectDefault);
    PhysicsMaterial2D* material = static_cast<PhysicsMaterial2D*>(object);
    if (!material)
        return;
    // Both resets run before AwakeFromLoad, so the material wakes with its starting values already
    // in place.
    material->ResetToDefaults();
    material->Reset();
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The converted name is a temporary that lives until this statement ends, long enough for the
    // SetName call; keeping its c_str() pointer in a variable for later would leave it dangling. A
    // null name becomes an empty one.
    material->SetName(ScriptingStringIsNull(name) ? "" : MonoStringToCpp(name).c_str());
    // Connected last, so the script object is tied to the material only once that has its values
    // and name.
    Scripting::ConnectManagedWrapper(self, material);
}

float PhysicsMaterial2D_get_bounciness(ScriptingObject* self)
{
    PhysicsMaterial2D* material = ScriptingObjectToObjectOrThrow<PhysicsMaterial2D>(self);
    return material ? material->GetBounciness() : 0.0f;
}

void PhysicsMaterial2D_set_bounciness(ScriptingObject* self, float value)
{
    if (PhysicsMaterial2D* material = ScriptingObjectToObjectOrThrow<PhysicsMaterial2D>(self))
        material->SetBounciness(value);
}

float PhysicsMaterial2D_get_friction(ScriptingObject* self)
{
    PhysicsMaterial2D* material = ScriptingObjectToObjectOrThrow<PhysicsMaterial2D>(self);
    return material ? material->GetFriction() : 0.0f;
}

void PhysicsMaterial2D_set_friction(ScriptingObject* self, float value)
{
    if (PhysicsMaterial2D* material = ScriptingObjectToObjectOrThrow<PhysicsMaterial2D>(self))
        material->SetFriction(value);
}

// Each entry pairs a managed method's full name with the function that serves it; a function left
// out here still compiles but is not registered.
const InternalCall kPhysicsMaterial2DBindings[] = {
    {"NorvoEngine.PhysicsMaterial2D::Internal_Create", NORVO_BINDING(PhysicsMaterial2D_Internal_Create)},
    {"NorvoEngine.PhysicsMaterial2D::get_bounciness", NORVO_BINDING(PhysicsMaterial2D_get_bounciness)},
    {"NorvoEngine.PhysicsMaterial2D::set_bounciness", NORVO_BINDING(PhysicsMaterial2D_set_bounciness)},
    {"NorvoEngine.PhysicsMaterial2D::get_friction", NORVO_BINDING(PhysicsMaterial2D_get_friction)},
    {"NorvoEngine.PhysicsMaterial2D::set_friction", NORVO_BINDING(PhysicsMaterial2D_set_friction)},
};
} // namespace

void RegisterPhysicsMaterial2DBindings()
{
    RegisterInternalCalls(kPhysicsMaterial2DBindings);
}
