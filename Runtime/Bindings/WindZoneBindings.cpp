// The native side of NorvoEngine.WindZone: plain access to the zone's settings, read by the zone's
// next wind evaluation. A gone zone raises NullReferenceException.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/MeshRendering/Renderers/Wind/WindZone.h"

namespace
{
// The field is a template argument, so every property gets its own plain function whose address
// can sit in the call table.
template <class T, T WindZone::*Field> T WindGet(ScriptingObject* self)
{
    WindZone* zone = ScriptingObjectToObjectOrThrow<WindZone>(self);
    // Should the lookup yield null, the getter answers with a zero value instead of reading
    // through it.
    return zone ? zone->*Field : T();
}

template <class T, T WindZone::*Field> void WindSet(ScriptingObject* self, T value)
{
    // The value is stored as given, with no range check.
    if (WindZone* zone = ScriptingObjectToObjectOrThrow<WindZone>(self))
        zone->*Field = value;
}

// One use expands to a getter entry and a setter entry. `type` must be the field's exact declared
// type, or the member pointer does not match the template parameter. The inner parentheses keep
// the template's comma from splitting the macro argument.
#define NORVO_WIND_FIELD(name, type, field)                                                                            \
    {"NorvoEngine.WindZone::get_" name, NORVO_BINDING((WindGet<type, &WindZone::field>))},                             \
    {                                                                                                                  \
        "NorvoEngine.WindZone::set_" name, NORVO_BINDING((WindSet<type, &WindZone::field>))                            \
    }

const InternalCall kWindZoneCalls[] = {
    NORVO_WIND_FIELD("mode", int, m_Mode),
    NORVO_WIND_FIELD("radius", float, m_Radius),
    NORVO_WIND_FIELD("windMain", float, m_WindMain),
    NORVO_WIND_FIELD("windTurbulence", float, m_WindTurbulence),
    NORVO_WIND_FIELD("windPulseMagnitude", float, m_WindPulseMagnitude),
    NORVO_WIND_FIELD("windPulseFrequency", float, m_WindPulseFrequency),
};
#undef NORVO_WIND_FIELD
} // namespace

void RegisterWindZoneBindings()
{
    RegisterInternalCalls(kWindZoneCalls);
}
