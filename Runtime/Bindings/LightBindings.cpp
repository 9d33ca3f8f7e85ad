// The native side of NorvoEngine.Light: the light component's settings, the active lights of a type
// that reach a layer, and the current quality level's pixel light count. The flare is not kept here:
// lens flares are not built, so a light reads no flare and ignores one given.
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/LightManager.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Player/Settings/QualitySetting.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace
{
// Returns null after raising, because the raise does not unwind the native caller. Every function
// that uses the light therefore tests the pointer first.
Light* LightSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<Light>(self);
}

// Getters and setters over the light: each resolves `this` first, so a gone light raises
// NullReferenceException, and answers 0 then.
#define LIGHT_GETTER(name, type, expression)                                                                           \
    type Light_##name(ScriptingObject* self)                                                                           \
    {                                                                                                                  \
        Light* light = LightSelf(self);                                                                                \
        return light ? static_cast<type>(expression) : type();                                                         \
    }
// The statement is pasted into the function body, where it can use the names light and value. It
// may hold several statements separated by semicolons, but a comma outside parentheses would be
// taken as the start of another macro argument.
#define LIGHT_SETTER(name, type, statement)                                                                            \
    void Light_##name(ScriptingObject* self, type value)                                                               \
    {                                                                                                                  \
        if (Light* light = LightSelf(self))                                                                            \
        {                                                                                                              \
            statement;                                                                                                 \
        }                                                                                                              \
    }

// Shadow settings are stored as given.
#define LIGHT_SHADOW_VALUE(name, field)                                                                                \
    LIGHT_GETTER(get_##name, float, light->GetShadowSettings().field)                                                  \
    LIGHT_SETTER(set_##name, float, ShadowSettings shadows = light->GetShadowSettings(); shadows.field = value;        \
                 light->SetShadowSettings(shadows))

// LIGHT_GETTER(get_type, ...) defines Light_get_type, the name the call table uses. A
// LIGHT_SHADOW_VALUE line defines both a getter and a setter; the setter copies the whole shadow
// settings, changes one field and stores the copy, so the other fields keep their values. Spot
// angle and cookie size run CheckConsistency after the new value is stored, so that it sees that
// value. The culling mask crosses as a signed int with its bits unchanged: -1 from a script is a
// mask with all 32 bits set. Render mode has only its getter here because its setter checks the
// value.
LIGHT_GETTER(get_type, int, light->GetType())
LIGHT_SETTER(set_type, int, light->SetType(value))
LIGHT_GETTER(get_intensity, float, light->GetIntensity())
LIGHT_SETTER(set_intensity, float, light->SetIntensity(value))
LIGHT_GETTER(get_shadows, int, light->GetShadows())
LIGHT_SETTER(set_shadows, int, light->SetShadows(value))
LIGHT_SHADOW_VALUE(shadowStrength, m_Strength)
LIGHT_SHADOW_VALUE(shadowBias, m_Bias)
LIGHT_SHADOW_VALUE(shadowSoftness, m_Softness)
LIGHT_SHADOW_VALUE(shadowSoftnessFade, m_SoftnessFade)
LIGHT_GETTER(get_range, float, light->GetRange())
LIGHT_SETTER(set_range, float, light->SetRange(value))
LIGHT_GETTER(get_spotAngle, float, light->GetSpotAngle())
LIGHT_SETTER(set_spotAngle, float, light->SetSpotAngle(value); light->CheckConsistency())
LIGHT_GETTER(get_cookieSize, float, light->GetCookieSize())
LIGHT_SETTER(set_cookieSize, float, light->SetCookieSize(value); light->CheckConsistency())
LIGHT_GETTER(get_renderMode, int, light->GetRenderMode())
LIGHT_GETTER(get_alreadyLightmapped, MonoBoolean, light->IsActuallyLightmapped())
LIGHT_SETTER(set_alreadyLightmapped, MonoBoolean, light->SetActuallyLightmapped(value != 0))
LIGHT_GETTER(get_cullingMask, int, light->GetCullingMask())
LIGHT_SETTER(set_cullingMask, int, light->SetCullingMask(static_cast<uint32_t>(value)))

#undef LIGHT_SHADOW_VALUE
#undef LIGHT_GETTER
#undef LIGHT_SETTER

void Light_INTERNAL_get_color(ScriptingObject* self, ColorRGBAf* result)
{
    // The colour crosses through a pointer. For a gone light nothing is written, and the raised
    // exception takes the place of a result.
    if (Light* light = LightSelf(self))
        *result = light->GetColor();
}

void Light_INTERNAL_set_color(ScriptingObject* self, const ColorRGBAf* color)
{
    // The colour is passed on as given, without clamping its channels here.
    if (Light* light = LightSelf(self))
        light->SetColor(*color);
}

ScriptingObject* Light_get_cookie(ScriptingObject* self)
{
    Light* light = LightSelf(self);
    // The light holds a native texture, while a script needs a managed object, so the texture's
    // wrapper is fetched, or made if there is none yet.
    return light ? Scripting::GetOrCreateManagedWrapper(light->GetCookie()) : nullptr;
}

// Null, gone or not a texture removes the cookie.
void Light_set_cookie(ScriptingObject* self, ScriptingObject* cookie)
{
    if (Light* light = LightSelf(self))
        light->SetCookie(ScriptingObjectToObject<Texture>(cookie));
}

ScriptingObject* Light_get_flare(ScriptingObject* self)
{
    // Called only for its check: the result is dropped, but a gone light still raises as it does
    // for the other members.
    LightSelf(self);
    return nullptr;
}

void Light_set_flare(ScriptingObject* self, ScriptingObject*)
{
    // The flare argument has no name because it is not used. The lookup stays so that setting a
    // flare on a gone light raises too.
    LightSelf(self);
}

// The value is checked before the light is looked for.
void Light_set_renderMode(ScriptingObject* self, int mode)
{
    // One unsigned comparison covers both ends of the range. 0, 1 and 2 pass; 3 is too large, and
    // -1 becomes 4294967295 and is refused as well.
    if (static_cast<unsigned>(mode) > 2u)
    {
        // Because this comes first, a bad mode on a gone light raises the argument exception and
        // not NullReferenceException. The return keeps the light from being changed after the
        // raise.
        Scripting::RaiseArgumentException("Invalid value for renderMode");
        return;
    }
    if (Light* light = LightSelf(self))
        light->SetRenderMode(mode);
}

// Static on the managed side, so there is no light to resolve. The value belongs to the quality
// level in use, and another level may give another count.
int Light_get_pixelLightCount()
{
    QualitySettings* quality = GetQualitySettingsPtr();
    // Without quality settings the count reads as 0 and no exception is raised; the setter below
    // does nothing in that case.
    return quality ? quality->GetCurrent().pixelLightCount : 0;
}

void Light_set_pixelLightCount(int count)
{
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->SetPixelLightCount(count);
}

// The active lights of the type whose culling mask has the layer's bit, in the manager's order.
ScriptingArray* Light_GetLights(int type, int layer)
{
    // The list is held in a local for the whole call, because both iterators below must come from
    // the same vector.
    const std::vector<Light*> lights = GetLightManager().GetLights(type, layer);
    // A vector of Light pointers does not convert to a vector of Object pointers, even though each
    // Light is an Object. Building a second vector from the iterators converts the pointers one by
    // one and keeps their order. The managed Light class is passed along to type the array.
    return ObjectVectorToScriptingArray(std::vector<Object*>(lights.begin(), lights.end()),
                                        GetMonoManager().GetCommonClass(ClassID::kLight));
}

// A new member needs both a function above and a row here. The macro-made functions appear under
// their full names, such as Light_get_range for LIGHT_GETTER(get_range, ...), so a search for the
// full name finds only this table. The pixel light count and GetLights rows are static members and
// take no self argument; a function's parameters must match its managed declaration, since the
// name alone links them.
const InternalCall kLightCalls[] = {
    {"NorvoEngine.Light::get_type", NORVO_BINDING(Light_get_type)},
    {"NorvoEngine.Light::set_type", NORVO_BINDING(Light_set_type)},
    {"NorvoEngine.Light::INTERNAL_get_color", NORVO_BINDING(Light_INTERNAL_get_color)},
    {"NorvoEngine.Light::INTERNAL_set_color", NORVO_BINDING(Light_INTERNAL_set_color)},
    {"NorvoEngine.Light::get_intensity", NORVO_BINDING(Light_get_intensity)},
    {"NorvoEngine.Light::set_intensity", NORVO_BINDING(Light_set_intensity)},
    {"NorvoEngine.Light::get_shadows", NORVO_BINDING(Light_get_shadows)},
    {"NorvoEngine.Light::set_shadows", NORVO_BINDING(Light_set_shadows)},
    {"NorvoEngine.Light::get_shadowStrength", NORVO_BINDING(Light_get_shadowStrength)},
    {"NorvoEngine.Light::set_shadowStrength", NORVO_BINDING(Light_set_shadowStrength)},
    {"NorvoEngine.Light::get_shadowBias", NORVO_BINDING(Light_get_shadowBias)},
    {"NorvoEngine.Light::set_shadowBias", NORVO_BINDING(Light_set_shadowBias)},
    {"NorvoEngine.Light::get_shadowSoftness", NORVO_BINDING(Light_get_shadowSoftness)},
    {"NorvoEngine.Light::set_shadowSoftness", NORVO_BINDING(Light_set_shadowSoftness)},
    {"NorvoEngine.Light::get_shadowSoftnessFade", NORVO_BINDING(Light_get_shadowSoftnessFade)},
    {"NorvoEngine.Light::set_shadowSoftnessFade", NORVO_BINDING(Light_set_shadowSoftnessFade)},
    {"NorvoEngine.Light::get_range", NORVO_BINDING(Light_get_range)},
    {"NorvoEngine.Light::set_range", NORVO_BINDING(Light_set_range)},
    {"NorvoEngine.Light::get_spotAngle", NORVO_BINDING(Light_get_spotAngle)},
    {"NorvoEngine.Light::set_spotAngle", NORVO_BINDING(Light_set_spotAngle)},
    {"NorvoEngine.Light::get_cookieSize", NORVO_BINDING(Light_get_cookieSize)},
    {"NorvoEngine.Light::set_cookieSize", NORVO_BINDING(Light_set_cookieSize)},
    {"NorvoEngine.Light::get_cookie", NORVO_BINDING(Light_get_cookie)},
    {"NorvoEngine.Light::set_cookie", NORVO_BINDING(Light_set_cookie)},
    {"NorvoEngine.Light::get_flare", NORVO_BINDING(Light_get_flare)},
    {"NorvoEngine.Light::set_flare", NORVO_BINDING(Light_set_flare)},
    {"NorvoEngine.Light::get_renderMode", NORVO_BINDING(Light_get_renderMode)},
    {"NorvoEngine.Light::set_renderMode", NORVO_BINDING(Light_set_renderMode)},
    {"NorvoEngine.Light::get_alreadyLightmapped", NORVO_BINDING(Light_get_alreadyLightmapped)},
    {"NorvoEngine.Light::set_alreadyLightmapped", NORVO_BINDING(Light_set_alreadyLightmapped)},
    {"NorvoEngine.Light::get_cullingMask", NORVO_BINDING(Light_get_cullingMask)},
    {"NorvoEngine.Light::set_cullingMask", NORVO_BINDING(Light_set_cullingMask)},
    {"NorvoEngine.Light::get_pixelLightCount", NORVO_BINDING(Light_get_pixelLightCount)},
    {"NorvoEngine.Light::set_pixelLightCount", NORVO_BINDING(Light_set_pixelLightCount)},
    {"NorvoEngine.Light::GetLights", NORVO_BINDING(Light_GetLights)},
};
} // namespace

// Needed before the first script call to a Light member, because the runtime finds these functions
// only through the registered names.
void RegisterLightBindings()
{
    RegisterInternalCalls(kLightCalls);
}
