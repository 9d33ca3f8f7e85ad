// The native side of NorvoEngine.Behaviour: the enabled flag, and whether the behaviour is registered
// with its managers (enabled on an active game object).
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Objects/Scene/Behaviour.h"

namespace
{
int Behaviour_get_enabled(ScriptingObject* self)
{
    Behaviour* behaviour = ScriptingObjectToObjectOrThrow<Behaviour>(self);
    return behaviour && behaviour->GetEnabled() ? 1 : 0;
}

void Behaviour_set_enabled(ScriptingObject* self, int value)
{
    if (Behaviour* behaviour = ScriptingObjectToObjectOrThrow<Behaviour>(self))
        behaviour->SetEnabled(value != 0);
}

int Behaviour_get_isActiveAndEnabled(ScriptingObject* self)
{
    Behaviour* behaviour = ScriptingObjectToObjectOrThrow<Behaviour>(self);
    return behaviour && behaviour->IsAddedToManager() ? 1 : 0;
}

const InternalCall kBehaviourCalls[] = {
    {"NorvoEngine.Behaviour::get_enabled", NORVO_BINDING(Behaviour_get_enabled)},
    {"NorvoEngine.Behaviour::set_enabled", NORVO_BINDING(Behaviour_set_enabled)},
    {"NorvoEngine.Behaviour::get_isActiveAndEnabled", NORVO_BINDING(Behaviour_get_isActiveAndEnabled)},
};
} // namespace

void RegisterBehaviourBindings()
{
    RegisterInternalCalls(kBehaviourCalls);
}
