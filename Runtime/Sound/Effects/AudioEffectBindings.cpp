// The native side of the effect filters and the reverb zone. Each call resolves its component first,
// so a destroyed one raises NullReferenceException and answers 0. Filter setters store the value as
// given and push the settings into the unit; zone setters clamp every field and push.
#include "Runtime/Sound/Effects/AudioEffectBindings.h"

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Sound/Effects/AudioChorusFilter.h"
#include "Runtime/Sound/Effects/AudioDistortionFilter.h"
#include "Runtime/Sound/Effects/AudioEchoFilter.h"
#include "Runtime/Sound/Effects/AudioHighPassFilter.h"
#include "Runtime/Sound/Effects/AudioLowPassFilter.h"
#include "Runtime/Sound/Effects/AudioReverbFilter.h"
#include "Runtime/Sound/Effects/AudioReverbZone.h"

namespace
{
// get_<name> answers `expression` of the component `c`; set_<name> runs `statement` with `value`,
// then `after`.
#define EFFECT_PROPERTY(Class, name, type, expression, statement, after)                                               \
    type Class##_get_##name(ScriptingObject* self)                                                                     \
    {                                                                                                                  \
        Class* c = ScriptingObjectToObjectOrThrow<Class>(self);                                                        \
        return c ? static_cast<type>(expression) : type();                                                             \
    }                                                                                                                  \
    void Class##_set_##name(ScriptingObject* self, type value)                                                         \
    {                                                                                                                  \
        if (Class* c = ScriptingObjectToObjectOrThrow<Class>(self))                                                    \
        {                                                                                                              \
            statement;                                                                                                 \
            after;                                                                                                     \
        }                                                                                                              \
    }
// Defines the getter and setter of one float field. The names `c` and `value` are not parameters
// here: they are bound by the function bodies that EFFECT_PROPERTY expands to, so renaming them
// there breaks this macro. The setter does not clamp: a distortionLevel of 3 is stored, sent and
// read back as 3 until CheckConsistency runs. Update sends the whole set of settings, not just the
// changed one. For AudioReverbFilter it first copies a selected table preset over the fields, so a
// new `room` is replaced by the preset's value before it is sent.
#define FILTER_FIELD(Class, name, field) EFFECT_PROPERTY(Class, name, float, c->field, c->field = value, c->Update())
// Works like FILTER_FIELD but for the zone class alone, and takes the type as a parameter because
// some zone fields are exposed as int and others as float. The raw value is written first and
// SetFromScript runs on the component afterwards, so the field may briefly hold a value out of
// range and a getter may answer something other than what the script just set. Using Update here
// in place of SetFromScript would lose the clamping that scripts get on a zone.
#define ZONE_FIELD(name, type, field)                                                                                  \
    EFFECT_PROPERTY(AudioReverbZone, name, type, c->field, c->field = value, c->SetFromScript())

// Each line below defines two functions, such as AudioChorusFilter_get_dryMix and
// AudioChorusFilter_set_dryMix. The table further down builds both the function names and the
// registered strings from the same class and property words, so the spelling must agree in both
// places, including highpassResonaceQ and lFReference. A table row without its definition does not
// compile, but a definition without its row is merely never registered. Properties that need more
// than a field write use EFFECT_PROPERTY directly: the echo delay converts from float to a whole
// number, so 250.7 reads back as 250.
FILTER_FIELD(AudioChorusFilter, dryMix, m_DryMix)
FILTER_FIELD(AudioChorusFilter, wetMix1, m_WetMix1)
FILTER_FIELD(AudioChorusFilter, wetMix2, m_WetMix2)
FILTER_FIELD(AudioChorusFilter, wetMix3, m_WetMix3)
FILTER_FIELD(AudioChorusFilter, delay, m_Delay)
FILTER_FIELD(AudioChorusFilter, rate, m_Rate)
FILTER_FIELD(AudioChorusFilter, depth, m_Depth)
// The kit's chorus feedback is not the component's: it reads 0 and ignores writes.
EFFECT_PROPERTY(AudioChorusFilter, feedback, float, 0.0f, (void)value, (void)c)

FILTER_FIELD(AudioDistortionFilter, distortionLevel, m_DistortionLevel)

EFFECT_PROPERTY(AudioEchoFilter, delay, float, c->GetDelayForScript(), c->SetDelayFromScript(value), c->Update())
FILTER_FIELD(AudioEchoFilter, decayRatio, m_DecayRatio)
FILTER_FIELD(AudioEchoFilter, dryMix, m_DryMix)
FILTER_FIELD(AudioEchoFilter, wetMix, m_WetMix)

FILTER_FIELD(AudioHighPassFilter, cutoffFrequency, m_CutoffFrequency)
FILTER_FIELD(AudioHighPassFilter, highpassResonaceQ, m_HighpassResonanceQ)
FILTER_FIELD(AudioLowPassFilter, cutoffFrequency, m_CutoffFrequency)
FILTER_FIELD(AudioLowPassFilter, lowpassResonaceQ, m_LowpassResonanceQ)

FILTER_FIELD(AudioReverbFilter, dryLevel, m_DryLevel)
FILTER_FIELD(AudioReverbFilter, room, m_Room)
FILTER_FIELD(AudioReverbFilter, roomHF, m_RoomHF)
FILTER_FIELD(AudioReverbFilter, roomRolloff, m_RoomRolloff)
FILTER_FIELD(AudioReverbFilter, decayTime, m_DecayTime)
FILTER_FIELD(AudioReverbFilter, decayHFRatio, m_DecayHFRatio)
FILTER_FIELD(AudioReverbFilter, reflectionsLevel, m_ReflectionsLevel)
FILTER_FIELD(AudioReverbFilter, reflectionsDelay, m_ReflectionsDelay)
FILTER_FIELD(AudioReverbFilter, reverbLevel, m_ReverbLevel)
FILTER_FIELD(AudioReverbFilter, reverbDelay, m_ReverbDelay)
FILTER_FIELD(AudioReverbFilter, diffusion, m_Diffusion)
FILTER_FIELD(AudioReverbFilter, density, m_Density)
FILTER_FIELD(AudioReverbFilter, hfReference, m_HFReference)
FILTER_FIELD(AudioReverbFilter, roomLF, m_RoomLF)
FILTER_FIELD(AudioReverbFilter, lFReference, m_LFReference)
EFFECT_PROPERTY(AudioReverbFilter, reverbPreset, int, c->m_ReverbPreset, c->SetReverbPreset(value), (void)c)

ZONE_FIELD(minDistance, float, m_MinDistance)
ZONE_FIELD(maxDistance, float, m_MaxDistance)
ZONE_FIELD(room, int, m_Room)
ZONE_FIELD(roomHF, int, m_RoomHF)
ZONE_FIELD(roomLF, int, m_RoomLF)
ZONE_FIELD(decayTime, float, m_DecayTime)
ZONE_FIELD(decayHFRatio, float, m_DecayHFRatio)
ZONE_FIELD(reflections, int, m_Reflections)
ZONE_FIELD(reflectionsDelay, float, m_ReflectionsDelay)
ZONE_FIELD(reverb, int, m_Reverb)
ZONE_FIELD(reverbDelay, float, m_ReverbDelay)
ZONE_FIELD(HFReference, float, m_HFReference)
ZONE_FIELD(LFReference, float, m_LFReference)
ZONE_FIELD(roomRolloffFactor, float, m_RoomRolloffFactor)
ZONE_FIELD(diffusion, float, m_Diffusion)
ZONE_FIELD(density, float, m_Density)
EFFECT_PROPERTY(AudioReverbZone, reverbPreset, int, c->m_ReverbPreset, c->SetReverbPreset(value), (void)c)

#undef ZONE_FIELD
#undef FILTER_FIELD
#undef EFFECT_PROPERTY

const InternalCall kAudioEffectBindings[] = {
#define PROPERTY(Class, name)                                                                                          \
    {"NorvoEngine." #Class "::get_" #name, NORVO_BINDING(Class##_get_##name)},                                         \
    {                                                                                                                  \
        "NorvoEngine." #Class "::set_" #name, NORVO_BINDING(Class##_set_##name)                                        \
    }
    PROPERTY(AudioChorusFilter, dryMix),
    PROPERTY(AudioChorusFilter, wetMix1),
    PROPERTY(AudioChorusFilter, wetMix2),
    PROPERTY(AudioChorusFilter, wetMix3),
    PROPERTY(AudioChorusFilter, delay),
    PROPERTY(AudioChorusFilter, rate),
    PROPERTY(AudioChorusFilter, depth),
    PROPERTY(AudioChorusFilter, feedback),
    PROPERTY(AudioDistortionFilter, distortionLevel),
    PROPERTY(AudioEchoFilter, delay),
    PROPERTY(AudioEchoFilter, decayRatio),
    PROPERTY(AudioEchoFilter, dryMix),
    PROPERTY(AudioEchoFilter, wetMix),
    PROPERTY(AudioHighPassFilter, cutoffFrequency),
    PROPERTY(AudioHighPassFilter, highpassResonaceQ),
    PROPERTY(AudioLowPassFilter, cutoffFrequency),
    PROPERTY(AudioLowPassFilter, lowpassResonaceQ),
    PROPERTY(AudioReverbFilter, dryLevel),
    PROPERTY(AudioReverbFilter, room),
    PROPERTY(AudioReverbFilter, roomHF),
    PROPERTY(AudioReverbFilter, roomRolloff),
    PROPERTY(AudioReverbFilter, decayTime),
    PROPERTY(AudioReverbFilter, decayHFRatio),
    PROPERTY(AudioReverbFilter, reflectionsLevel),
    PROPERTY(AudioReverbFilter, reflectionsDelay),
    PROPERTY(AudioReverbFilter, reverbLevel),
    PROPERTY(AudioReverbFilter, reverbDelay),
    PROPERTY(AudioReverbFilter, diffusion),
    PROPERTY(AudioReverbFilter, density),
    PROPERTY(AudioReverbFilter, hfReference),
    PROPERTY(AudioReverbFilter, roomLF),
    PROPERTY(AudioReverbFilter, lFReference),
    PROPERTY(AudioReverbFilter, reverbPreset),
    PROPERTY(AudioReverbZone, minDistance),
    PROPERTY(AudioReverbZone, maxDistance),
    PROPERTY(AudioReverbZone, reverbPreset),
    PROPERTY(AudioReverbZone, room),
    PROPERTY(AudioReverbZone, roomHF),
    PROPERTY(AudioReverbZone, roomLF),
    PROPERTY(AudioReverbZone, decayTime),
    PROPERTY(AudioReverbZone, decayHFRatio),
    PROPERTY(AudioReverbZone, reflections),
    PROPERTY(AudioReverbZone, reflectionsDelay),
    PROPERTY(AudioReverbZone, reverb),
    PROPERTY(AudioReverbZone, reverbDelay),
    PROPERTY(AudioReverbZone, HFReference),
    PROPERTY(AudioReverbZone, LFReference),
    PROPERTY(AudioReverbZone, roomRolloffFactor),
    PROPERTY(AudioReverbZone, diffusion),
    PROPERTY(AudioReverbZone, density),
#undef PROPERTY
};
} // namespace

// The only name here that other code can link to, since the functions and the table sit in an
// unnamed namespace. The table has static storage, so its strings and function pointers remain
// valid for the life of the program, whether registration copies them or keeps pointers to them.
// Scripts can reach these properties only after this has run.
void RegisterAudioEffectBindings()
{
    // The array is passed without a count and has no end marker, so its size comes from its type.
    // Adding a property therefore takes a definition and a PROPERTY row, with no number to update
    // here. Passing a plain pointer instead would lose the length.
    RegisterInternalCalls(kAudioEffectBindings);
}
