// The native side of NorvoEngine.Light. The engine has no light component yet: no wrapper resolves to a
// live light, so every instance member raises NullReferenceException as for a destroyed light, and the
// list of active lights is empty. The pixel light count is the current quality level's.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Player/Settings/QualitySetting.h"
#include "Runtime/Player/Settings/QualitySettings.h"

namespace
{
struct LightColor
{
    float r, g, b, a;
};

// The light behind the wrapper, or null with NullReferenceException pending.
Object* LightOrThrow(ScriptingObject* self)
{
    Object* light = ScriptingWrapperToObject(self, ClassID::kLight);
    if (!light)
        RaiseNullExceptionForWrapper(self);
    return light;
}

int Light_get_int(ScriptingObject* self)
{
    LightOrThrow(self);
    return 0;
}

void Light_set_int(ScriptingObject* self, int)
{
    LightOrThrow(self);
}

float Light_get_float(ScriptingObject* self)
{
    LightOrThrow(self);
    return 0.0f;
}

void Light_set_float(ScriptingObject* self, float)
{
    LightOrThrow(self);
}

MonoBoolean Light_get_bool(ScriptingObject* self)
{
    LightOrThrow(self);
    return false;
}

void Light_set_bool(ScriptingObject* self, MonoBoolean)
{
    LightOrThrow(self);
}

ScriptingObject* Light_get_object(ScriptingObject* self)
{
    LightOrThrow(self);
    return nullptr;
}

void Light_set_object(ScriptingObject* self, ScriptingObject*)
{
    LightOrThrow(self);
}

void Light_INTERNAL_get_color(ScriptingObject* self, LightColor*)
{
    LightOrThrow(self);
}

void Light_INTERNAL_set_color(ScriptingObject* self, const LightColor*)
{
    LightOrThrow(self);
}

// The value is checked before the light is looked for.
void Light_set_renderMode(ScriptingObject* self, int mode)
{
    if (static_cast<unsigned>(mode) > 2u)
    {
        Scripting::RaiseArgumentException("Invalid value for renderMode");
        return;
    }
    LightOrThrow(self);
}

int Light_get_pixelLightCount()
{
    QualitySettings* quality = GetQualitySettingsPtr();
    return quality ? quality->GetCurrent().pixelLightCount : 0;
}

void Light_set_pixelLightCount(int count)
{
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->SetPixelLightCount(count);
}

ScriptingArray* Light_GetLights(int, int)
{
    ScriptingClass* lightClass = Scripting::GetEngineClass("Light", true);
    return lightClass ? Scripting::CreateArray(lightClass, sizeof(void*), 0) : nullptr;
}

const InternalCall kLightCalls[] = {
    {"NorvoEngine.Light::get_type", NORVO_BINDING(Light_get_int)},
    {"NorvoEngine.Light::set_type", NORVO_BINDING(Light_set_int)},
    {"NorvoEngine.Light::INTERNAL_get_color", NORVO_BINDING(Light_INTERNAL_get_color)},
    {"NorvoEngine.Light::INTERNAL_set_color", NORVO_BINDING(Light_INTERNAL_set_color)},
    {"NorvoEngine.Light::get_intensity", NORVO_BINDING(Light_get_float)},
    {"NorvoEngine.Light::set_intensity", NORVO_BINDING(Light_set_float)},
    {"NorvoEngine.Light::get_shadows", NORVO_BINDING(Light_get_int)},
    {"NorvoEngine.Light::set_shadows", NORVO_BINDING(Light_set_int)},
    {"NorvoEngine.Light::get_shadowStrength", NORVO_BINDING(Light_get_float)},
    {"NorvoEngine.Light::set_shadowStrength", NORVO_BINDING(Light_set_float)},
    {"NorvoEngine.Light::get_shadowBias", NORVO_BINDING(Light_get_float)},
    {"NorvoEngine.Light::set_shadowBias", NORVO_BINDING(Light_set_float)},
    {"NorvoEngine.Light::get_shadowSoftness", NORVO_BINDING(Light_get_float)},
    {"NorvoEngine.Light::set_shadowSoftness", NORVO_BINDING(Light_set_float)},
    {"NorvoEngine.Light::get_shadowSoftnessFade", NORVO_BINDING(Light_get_float)},
    {"NorvoEngine.Light::set_shadowSoftnessFade", NORVO_BINDING(Light_set_float)},
    {"NorvoEngine.Light::get_range", NORVO_BINDING(Light_get_float)},
    {"NorvoEngine.Light::set_range", NORVO_BINDING(Light_set_float)},
    {"NorvoEngine.Light::get_spotAngle", NORVO_BINDING(Light_get_float)},
    {"NorvoEngine.Light::set_spotAngle", NORVO_BINDING(Light_set_float)},
    {"NorvoEngine.Light::get_cookieSize", NORVO_BINDING(Light_get_float)},
    {"NorvoEngine.Light::set_cookieSize", NORVO_BINDING(Light_set_float)},
    {"NorvoEngine.Light::get_cookie", NORVO_BINDING(Light_get_object)},
    {"NorvoEngine.Light::set_cookie", NORVO_BINDING(Light_set_object)},
    {"NorvoEngine.Light::get_flare", NORVO_BINDING(Light_get_object)},
    {"NorvoEngine.Light::set_flare", NORVO_BINDING(Light_set_object)},
    {"NorvoEngine.Light::get_renderMode", NORVO_BINDING(Light_get_int)},
    {"NorvoEngine.Light::set_renderMode", NORVO_BINDING(Light_set_renderMode)},
    {"NorvoEngine.Light::get_alreadyLightmapped", NORVO_BINDING(Light_get_bool)},
    {"NorvoEngine.Light::set_alreadyLightmapped", NORVO_BINDING(Light_set_bool)},
    {"NorvoEngine.Light::get_cullingMask", NORVO_BINDING(Light_get_int)},
    {"NorvoEngine.Light::set_cullingMask", NORVO_BINDING(Light_set_int)},
    {"NorvoEngine.Light::get_pixelLightCount", NORVO_BINDING(Light_get_pixelLightCount)},
    {"NorvoEngine.Light::set_pixelLightCount", NORVO_BINDING(Light_set_pixelLightCount)},
    {"NorvoEngine.Light::GetLights", NORVO_BINDING(Light_GetLights)},
};
} // namespace

void RegisterLightBindings()
{
    RegisterInternalCalls(kLightCalls);
}
