// The native side of NorvoEngine.RenderSettings: the loaded scene's fog, ambient light, halo and flare
// strengths and skybox. Fog and ambient changes reach the graphics device at once. Without a loaded
// scene's settings the getters answer 0 and the setters do nothing.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Shading/Material.h"

namespace
{
// Asks for the settings on each call and keeps no pointer, since they belong to the loaded scene
// and can be absent. The expression is pasted after the arrow, so it has to be a member of
// RenderSettings. type() is the zero of the return type: false, 0 or 0.0f. The cast turns the
// native result into the plain type that crosses to managed code.
#define SETTINGS_GETTER(name, type, expression)                                                                        \
    type RenderSettings_##name()                                                                                       \
    {                                                                                                                  \
        RenderSettings* settings = GetRenderSettingsPtr();                                                             \
        return settings ? static_cast<type>(settings->expression) : type();                                            \
    }
// The statement has to call its argument value, the name of the parameter. It is pasted inside the
// null test, so the conversions written in it, such as *value or the lookup of a material, run
// only when settings exist.
#define SETTINGS_SETTER(name, type, statement)                                                                         \
    void RenderSettings_##name(type value)                                                                             \
    {                                                                                                                  \
        if (RenderSettings* settings = GetRenderSettingsPtr())                                                         \
            settings->statement;                                                                                       \
    }

// The first argument completes the function's name: this line defines RenderSettings_get_fog,
// which the table then refers to. Script names and native names differ in places: fogStartDistance
// and fogEndDistance are the linear fog's start and end. Numbers are passed on as the script gave
// them, with no range check on this side. The two colour setters take a pointer and copy the
// colour out of it during the call. Their getters write through a pointer instead of returning a
// value, which the getter macro cannot express, so they are written by hand below.
SETTINGS_GETTER(get_fog, MonoBoolean, GetUseFog())
SETTINGS_SETTER(set_fog, MonoBoolean, SetUseFog(value != 0))
SETTINGS_GETTER(get_fogMode, int, GetFogMode())
SETTINGS_SETTER(set_fogMode, int, SetFogMode(value))
SETTINGS_GETTER(get_fogDensity, float, GetFogDensity())
SETTINGS_SETTER(set_fogDensity, float, SetFogDensity(value))
SETTINGS_GETTER(get_fogStartDistance, float, GetLinearFogStart())
SETTINGS_SETTER(set_fogStartDistance, float, SetLinearFogStart(value))
SETTINGS_GETTER(get_fogEndDistance, float, GetLinearFogEnd())
SETTINGS_SETTER(set_fogEndDistance, float, SetLinearFogEnd(value))
SETTINGS_GETTER(get_haloStrength, float, GetHaloStrength())
SETTINGS_SETTER(set_haloStrength, float, SetHaloStrength(value))
SETTINGS_GETTER(get_flareStrength, float, GetFlareStrength())
SETTINGS_SETTER(set_flareStrength, float, SetFlareStrength(value))
SETTINGS_GETTER(get_flareFadeSpeed, float, GetFlareFadeSpeed())
SETTINGS_SETTER(set_flareFadeSpeed, float, SetFlareFadeSpeed(value))
SETTINGS_SETTER(INTERNAL_set_fogColor, const ColorRGBAf*, SetFogColor(*value))
SETTINGS_SETTER(INTERNAL_set_ambientLight, const ColorRGBAf*, SetAmbientLight(*value))
SETTINGS_SETTER(set_skybox, ScriptingObject*, SetSkyboxMaterial(ScriptingObjectToObject<Norvo::Material>(value)))

#undef SETTINGS_GETTER
#undef SETTINGS_SETTER

void RenderSettings_INTERNAL_get_fogColor(ColorRGBAf* result)
{
    // The result is written on both paths, so the caller's colour is defined even with no scene
    // settings. The fallback has alpha 0 as well, unlike opaque black.
    const RenderSettings* settings = GetRenderSettingsPtr();
    *result = settings ? settings->GetFogColor() : ColorRGBAf(0, 0, 0, 0);
}

void RenderSettings_INTERNAL_get_ambientLight(ColorRGBAf* result)
{
    // Follows the fog colour's getter: one write to the result, either the scene's ambient light
    // or all zeros.
    const RenderSettings* settings = GetRenderSettingsPtr();
    *result = settings ? settings->GetAmbientLight() : ColorRGBAf(0, 0, 0, 0);
}

// Returns a managed object, so it cannot use the getter macro, which only casts: the native
// material has to be turned into its managed wrapper first.
ScriptingObject* RenderSettings_get_skybox()
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    // Without settings the script receives null, the reference type's counterpart of the 0 the
    // other getters answer.
    return settings ? Scripting::GetOrCreateManagedWrapper(settings->GetSkyboxMaterial()) : nullptr;
}

// The macros only define functions; an entry here is what makes one callable, so a new macro line
// needs its entry too. The colours are bound under INTERNAL_ names because their native side works
// through a pointer, while the other properties are bound directly as get_ and set_.
const InternalCall kRenderSettingsCalls[] = {
    {"NorvoEngine.RenderSettings::get_fog", NORVO_BINDING(RenderSettings_get_fog)},
    {"NorvoEngine.RenderSettings::set_fog", NORVO_BINDING(RenderSettings_set_fog)},
    {"NorvoEngine.RenderSettings::get_fogMode", NORVO_BINDING(RenderSettings_get_fogMode)},
    {"NorvoEngine.RenderSettings::set_fogMode", NORVO_BINDING(RenderSettings_set_fogMode)},
    {"NorvoEngine.RenderSettings::INTERNAL_get_fogColor", NORVO_BINDING(RenderSettings_INTERNAL_get_fogColor)},
    {"NorvoEngine.RenderSettings::INTERNAL_set_fogColor", NORVO_BINDING(RenderSettings_INTERNAL_set_fogColor)},
    {"NorvoEngine.RenderSettings::get_fogDensity", NORVO_BINDING(RenderSettings_get_fogDensity)},
    {"NorvoEngine.RenderSettings::set_fogDensity", NORVO_BINDING(RenderSettings_set_fogDensity)},
    {"NorvoEngine.RenderSettings::get_fogStartDistance", NORVO_BINDING(RenderSettings_get_fogStartDistance)},
    {"NorvoEngine.RenderSettings::set_fogStartDistance", NORVO_BINDING(RenderSettings_set_fogStartDistance)},
    {"NorvoEngine.RenderSettings::get_fogEndDistance", NORVO_BINDING(RenderSettings_get_fogEndDistance)},
    {"NorvoEngine.RenderSettings::set_fogEndDistance", NORVO_BINDING(RenderSettings_set_fogEndDistance)},
    {"NorvoEngine.RenderSettings::INTERNAL_get_ambientLight", NORVO_BINDING(RenderSettings_INTERNAL_get_ambientLight)},
    {"NorvoEngine.RenderSettings::INTERNAL_set_ambientLight", NORVO_BINDING(RenderSettings_INTERNAL_set_ambientLight)},
    {"NorvoEngine.RenderSettings::get_haloStrength", NORVO_BINDING(RenderSettings_get_haloStrength)},
    {"NorvoEngine.RenderSettings::set_haloStrength", NORVO_BINDING(RenderSettings_set_haloStrength)},
    {"NorvoEngine.RenderSettings::get_flareStrength", NORVO_BINDING(RenderSettings_get_flareStrength)},
    {"NorvoEngine.RenderSettings::set_flareStrength", NORVO_BINDING(RenderSettings_set_flareStrength)},
    {"NorvoEngine.RenderSettings::get_flareFadeSpeed", NORVO_BINDING(RenderSettings_get_flareFadeSpeed)},
    {"NorvoEngine.RenderSettings::set_flareFadeSpeed", NORVO_BINDING(RenderSettings_set_flareFadeSpeed)},
    {"NorvoEngine.RenderSettings::get_skybox", NORVO_BINDING(RenderSettings_get_skybox)},
    {"NorvoEngine.RenderSettings::set_skybox", NORVO_BINDING(RenderSettings_set_skybox)},
};
} // namespace

// The table is const data, and this function only hands it over; it reads no render settings, so
// it can run before any scene is loaded.
void RegisterRenderSettingsBindings()
{
    RegisterInternalCalls(kRenderSettingsCalls);
}
