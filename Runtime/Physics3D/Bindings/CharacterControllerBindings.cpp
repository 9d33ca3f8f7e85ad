// The native side of NorvoEngine.CharacterController. Every call resolves the wrapper first; a gone
// controller raises NullReferenceException.
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Physics3D/Colliders/CharacterController.h"

namespace
{
// The callers still test the result, so a null turns into false, zero or a skipped call instead of
// being dereferenced.
CharacterController* ControllerOf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<CharacterController>(self);
}

// The vector arrives by address, and is read only once the controller has been resolved.
MonoBoolean CharacterController_SimpleMove(ScriptingObject* self, Vector3f* speed)
{
    CharacterController* controller = ControllerOf(self);
    return controller && controller->SimpleMove(*speed);
}

// The collision flags cross to managed code as a plain int; 0, no flag set, is also the answer
// without a controller.
int CharacterController_Move(ScriptingObject* self, Vector3f* motion)
{
    CharacterController* controller = ControllerOf(self);
    return controller ? static_cast<int>(controller->Move(*motion)) : 0;
}

MonoBoolean CharacterController_get_isGrounded(ScriptingObject* self)
{
    CharacterController* controller = ControllerOf(self);
    return controller && controller->IsGrounded();
}

// The result goes out through the pointer instead of a return value. It is written on both paths,
// so the caller's variable holds a zero vector when there is no controller.
void CharacterController_INTERNAL_get_velocity(ScriptingObject* self, Vector3f* value)
{
    CharacterController* controller = ControllerOf(self);
    *value = controller ? controller->GetVelocity() : Vector3f(0, 0, 0);
}

// Reads the flags the controller holds, without moving it; the cast is the same as in Move.
int CharacterController_get_collisionFlags(ScriptingObject* self)
{
    CharacterController* controller = ControllerOf(self);
    return controller ? static_cast<int>(controller->GetCollisionFlags()) : 0;
}

void CharacterController_INTERNAL_get_center(ScriptingObject* self, Vector3f* value)
{
    CharacterController* controller = ControllerOf(self);
    *value = controller ? controller->GetCenter() : Vector3f(0, 0, 0);
}

// Without a controller the setter does nothing, and the new center is not read.
void CharacterController_INTERNAL_set_center(ScriptingObject* self, Vector3f* value)
{
    if (CharacterController* controller = ControllerOf(self))
        controller->SetCenter(*value);
}

MonoBoolean CharacterController_get_detectCollisions(ScriptingObject* self)
{
    CharacterController* controller = ControllerOf(self);
    return controller && controller->GetDetectCollisions();
}

// MonoBoolean is an integer type, so the comparison turns any nonzero value into true.
void CharacterController_set_detectCollisions(ScriptingObject* self, MonoBoolean value)
{
    if (CharacterController* controller = ControllerOf(self))
        controller->SetDetectCollisions(value != 0);
}

// Defines the getter and setter of one float property. Name has to be spelled as in the managed
// property, because the binding table builds both the function and the registered string from it:
// radius gives CharacterController_get_radius and "NorvoEngine.CharacterController::get_radius".
// The expansion ends with a function body, so its uses take no semicolon.
#define NORVO_CONTROLLER_FLOAT_PROPERTY(Name, Getter, Setter)                                                          \
    float CharacterController_get_##Name(ScriptingObject* self)                                                        \
    {                                                                                                                  \
        CharacterController* controller = ControllerOf(self);                                                          \
        return controller ? controller->Getter() : 0.0f;                                                               \
    }                                                                                                                  \
    void CharacterController_set_##Name(ScriptingObject* self, float value)                                            \
    {                                                                                                                  \
        if (CharacterController* controller = ControllerOf(self))                                                      \
            controller->Setter(value);                                                                                 \
    }

// These have to stand before the table, which refers to the functions they define. A further float
// property needs a line here and two rows there, one for get_ and one for set_. The two move calls
// have their rows written out because their managed names carry an INTERNAL_CALL_ prefix that the
// native functions lack.
NORVO_CONTROLLER_FLOAT_PROPERTY(radius, GetRadius, SetRadius)
NORVO_CONTROLLER_FLOAT_PROPERTY(height, GetHeight, SetHeight)
NORVO_CONTROLLER_FLOAT_PROPERTY(slopeLimit, GetSlopeLimit, SetSlopeLimit)
NORVO_CONTROLLER_FLOAT_PROPERTY(stepOffset, GetStepOffset, SetStepOffset)

#define NORVO_CONTROLLER_BINDING(Name)                                                                                 \
    {                                                                                                                  \
        "NorvoEngine.CharacterController::" #Name, NORVO_BINDING(CharacterController_##Name)                           \
    }

const InternalCall kCharacterControllerBindings[] = {
    {"NorvoEngine.CharacterController::INTERNAL_CALL_SimpleMove", NORVO_BINDING(CharacterController_SimpleMove)},
    {"NorvoEngine.CharacterController::INTERNAL_CALL_Move", NORVO_BINDING(CharacterController_Move)},
    NORVO_CONTROLLER_BINDING(get_isGrounded),
    NORVO_CONTROLLER_BINDING(INTERNAL_get_velocity),
    NORVO_CONTROLLER_BINDING(get_collisionFlags),
    NORVO_CONTROLLER_BINDING(get_radius),
    NORVO_CONTROLLER_BINDING(set_radius),
    NORVO_CONTROLLER_BINDING(get_height),
    NORVO_CONTROLLER_BINDING(set_height),
    NORVO_CONTROLLER_BINDING(INTERNAL_get_center),
    NORVO_CONTROLLER_BINDING(INTERNAL_set_center),
    NORVO_CONTROLLER_BINDING(get_slopeLimit),
    NORVO_CONTROLLER_BINDING(set_slopeLimit),
    NORVO_CONTROLLER_BINDING(get_stepOffset),
    NORVO_CONTROLLER_BINDING(set_stepOffset),
    NORVO_CONTROLLER_BINDING(get_detectCollisions),
    NORVO_CONTROLLER_BINDING(set_detectCollisions),
};
} // namespace

// The one function here visible to other translation units. It has to run before scripts first use
// a CharacterController, since Mono finds an internal call by its registered name; a function
// without a row in the table cannot be reached from managed code.
void RegisterCharacterControllerBindings()
{
    RegisterInternalCalls(kCharacterControllerBindings);
}
