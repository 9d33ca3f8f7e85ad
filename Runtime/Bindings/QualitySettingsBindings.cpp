// The native side of NorvoEngine.QualitySettings: the quality levels, the current level (saved to the
// player preferences whenever a script selects one) and the values of the current level.
#include <algorithm>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Settings/QualitySetting.h"
#include "Runtime/Player/Settings/QualitySettings.h"

namespace
{
// The read path of the level's values. The reference is fetched again for each read and not kept,
// since selecting another level changes which setting is current. It is const because changes have
// to go through the QualitySettings setters.
const QualitySetting& Current()
{
    return GetQualitySettings().GetCurrent();
}

// Builds the managed string array from the native list of names when called. An index into this
// array is the level index the functions below take.
ScriptingArray* QualitySettings_get_names()
{
    return StringVectorToScriptingStringArray(GetQualitySettings().GetQualitySettingsNames());
}

// Bound twice, as GetQualityLevel and as get_currentLevel, so both report the same index.
int QualitySettings_GetQualityLevel()
{
    return GetQualitySettings().GetCurrentIndex();
}

// Out-of-range indices are clamped, not refused.
void QualitySettings_SetQualityLevel(int index, MonoBoolean applyExpensiveChanges)
{
    GetQualitySettings().SetCurrentIndex(index, applyExpensiveChanges);
}

// A property setter has no room for a second argument, so this form asks for the expensive changes
// every time. It equals SetQualityLevel(index, true).
void QualitySettings_set_currentLevel(int index)
{
    GetQualitySettings().SetCurrentIndex(index, true);
}

void QualitySettings_IncreaseLevel(MonoBoolean applyExpensiveChanges)
{
    QualitySettings& settings = GetQualitySettings();
    // No bound is checked here, because SetCurrentIndex clamps. With six levels and the last one
    // current, 5 + 1 = 6 is passed and the level stays at 5; it does not wrap round to 0.
    settings.SetCurrentIndex(settings.GetCurrentIndex() + 1, applyExpensiveChanges);
}

void QualitySettings_DecreaseLevel(MonoBoolean applyExpensiveChanges)
{
    QualitySettings& settings = GetQualitySettings();
    // The same reliance on the clamp at the lower end: from level 0 the index passed is -1, and
    // the level stays at 0.
    settings.SetCurrentIndex(settings.GetCurrentIndex() - 1, applyExpensiveChanges);
}

// The current level's values.
#define QUALITY_VALUE(name, type, field, setter)                                                                       \
    type QualitySettings_get_##name()                                                                                  \
    {                                                                                                                  \
        return static_cast<type>(Current().field);                                                                     \
    }                                                                                                                  \
    void QualitySettings_set_##name(type value)                                                                        \
    {                                                                                                                  \
        GetQualitySettings().setter(value);                                                                            \
    }

// Each line makes one getter and one setter; this one makes QualitySettings_get_pixelLightCount
// and QualitySettings_set_pixelLightCount. The third argument is the field that is read, and it
// can differ from the script's name: masterTextureLimit reads textureQuality and
// anisotropicFiltering reads anisotropicTextures. The setters hand the value on unchecked, so any
// limit on it has to be kept by QualitySettings. A line added here also needs its two entries in
// kQualitySettingsCalls, or scripts cannot reach it.
QUALITY_VALUE(pixelLightCount, int, pixelLightCount, SetPixelLightCount)
QUALITY_VALUE(shadowProjection, int, shadowProjection, SetShadowProjection)
QUALITY_VALUE(shadowCascades, int, shadowCascades, SetShadowCascades)
QUALITY_VALUE(masterTextureLimit, int, textureQuality, SetMasterTextureLimit)
QUALITY_VALUE(anisotropicFiltering, int, anisotropicTextures, SetAnisotropicFiltering)
QUALITY_VALUE(lodBias, float, lodBias, SetLODBias)
QUALITY_VALUE(maximumLODLevel, int, maximumLODLevel, SetMaximumLODLevel)
QUALITY_VALUE(particleRaycastBudget, int, particleRaycastBudget, SetParticleRaycastBudget)
QUALITY_VALUE(softVegetation, MonoBoolean, softVegetation, SetSoftVegetation)
QUALITY_VALUE(vSyncCount, int, vSyncCount, SetVSyncCount)
QUALITY_VALUE(antiAliasing, int, antiAliasing, SetAntiAliasing)
QUALITY_VALUE(blendWeights, int, blendWeights, SetBlendWeights)

#undef QUALITY_VALUE

float QualitySettings_get_shadowDistance()
{
    // Written out by hand, as the pair needs a lower bound in its setter, which the macro has no
    // place for.
    return Current().shadowDistance;
}

// Stored as it is (never below 0); nothing is re-applied.
void QualitySettings_set_shadowDistance(float distance)
{
    // The order of the arguments matters for NaN. std::max returns its first argument unless that
    // is less than the second, and a comparison with NaN is false, so NaN is stored as 0; with the
    // arguments swapped NaN would get through. -5 also becomes 0, and 40 stays 40.
    GetQualitySettings().SetShadowDistance(std::max(0.0f, distance));
}

// The queue depth belongs to the device: before graphics start (or after they end) there is none to ask
// or to change, and the engine's default depth, 1, is answered.
const int kDefaultMaxQueuedFrames = 1;

// Unlike the values above, this one is not part of a quality level: it is read from the device, so
// selecting another level through these bindings does not by itself decide the answer.
int QualitySettings_get_maxQueuedFrames()
{
    // Tested before GetGfxDevice, which is reached only when a device exists.
    if (!IsGfxDevice())
    {
        NORVO_ERROR("QualitySettings.maxQueuedFrames needs a graphics device, and there is none.");
        // The script gets a usable number along with the logged error, not an exception.
        return kDefaultMaxQueuedFrames;
    }
    return GetGfxDevice().GetMaxQueuedFrames();
}

// Without a device the value is dropped, not remembered: a script that sets it too early has to
// set it again once graphics have started.
void QualitySettings_set_maxQueuedFrames(int count)
{
    if (!IsGfxDevice())
    {
        NORVO_ERROR("QualitySettings.maxQueuedFrames needs a graphics device, and there is none.");
        return;
    }
    // Limits the count to -1 through 10 before the device sees it: 25 becomes 10, -7 becomes -1
    // and 3 stays 3. A value read back can therefore differ from the one the script set.
    GetGfxDevice().SetMaxQueuedFrames(std::min(10, std::max(-1, count)));
}

// Gives the colour space the player settings ask for. The one actually in use is
// get_activeColorSpace, which is bound together with the render textures.
int QualitySettings_get_desiredColorSpace()
{
    return GetPlayerSettings().GetDesiredColorSpace();
}

// The functions made by QUALITY_VALUE are listed by their full generated names, so renaming a
// macro line means changing its entries here too. desiredColorSpace and names have only a getter,
// so scripts cannot change them through this table.
const InternalCall kQualitySettingsCalls[] = {
    {"NorvoEngine.QualitySettings::get_names", NORVO_BINDING(QualitySettings_get_names)},
    {"NorvoEngine.QualitySettings::GetQualityLevel", NORVO_BINDING(QualitySettings_GetQualityLevel)},
    {"NorvoEngine.QualitySettings::SetQualityLevel", NORVO_BINDING(QualitySettings_SetQualityLevel)},
    {"NorvoEngine.QualitySettings::get_currentLevel", NORVO_BINDING(QualitySettings_GetQualityLevel)},
    {"NorvoEngine.QualitySettings::set_currentLevel", NORVO_BINDING(QualitySettings_set_currentLevel)},
    {"NorvoEngine.QualitySettings::IncreaseLevel", NORVO_BINDING(QualitySettings_IncreaseLevel)},
    {"NorvoEngine.QualitySettings::DecreaseLevel", NORVO_BINDING(QualitySettings_DecreaseLevel)},
    {"NorvoEngine.QualitySettings::get_pixelLightCount", NORVO_BINDING(QualitySettings_get_pixelLightCount)},
    {"NorvoEngine.QualitySettings::set_pixelLightCount", NORVO_BINDING(QualitySettings_set_pixelLightCount)},
    {"NorvoEngine.QualitySettings::get_shadowProjection", NORVO_BINDING(QualitySettings_get_shadowProjection)},
    {"NorvoEngine.QualitySettings::set_shadowProjection", NORVO_BINDING(QualitySettings_set_shadowProjection)},
    {"NorvoEngine.QualitySettings::get_shadowCascades", NORVO_BINDING(QualitySettings_get_shadowCascades)},
    {"NorvoEngine.QualitySettings::set_shadowCascades", NORVO_BINDING(QualitySettings_set_shadowCascades)},
    {"NorvoEngine.QualitySettings::get_shadowDistance", NORVO_BINDING(QualitySettings_get_shadowDistance)},
    {"NorvoEngine.QualitySettings::set_shadowDistance", NORVO_BINDING(QualitySettings_set_shadowDistance)},
    {"NorvoEngine.QualitySettings::get_masterTextureLimit", NORVO_BINDING(QualitySettings_get_masterTextureLimit)},
    {"NorvoEngine.QualitySettings::set_masterTextureLimit", NORVO_BINDING(QualitySettings_set_masterTextureLimit)},
    {"NorvoEngine.QualitySettings::get_anisotropicFiltering", NORVO_BINDING(QualitySettings_get_anisotropicFiltering)},
    {"NorvoEngine.QualitySettings::set_anisotropicFiltering", NORVO_BINDING(QualitySettings_set_anisotropicFiltering)},
    {"NorvoEngine.QualitySettings::get_lodBias", NORVO_BINDING(QualitySettings_get_lodBias)},
    {"NorvoEngine.QualitySettings::set_lodBias", NORVO_BINDING(QualitySettings_set_lodBias)},
    {"NorvoEngine.QualitySettings::get_maximumLODLevel", NORVO_BINDING(QualitySettings_get_maximumLODLevel)},
    {"NorvoEngine.QualitySettings::set_maximumLODLevel", NORVO_BINDING(QualitySettings_set_maximumLODLevel)},
    {"NorvoEngine.QualitySettings::get_particleRaycastBudget",
     NORVO_BINDING(QualitySettings_get_particleRaycastBudget)},
    {"NorvoEngine.QualitySettings::set_particleRaycastBudget",
     NORVO_BINDING(QualitySettings_set_particleRaycastBudget)},
    {"NorvoEngine.QualitySettings::get_softVegetation", NORVO_BINDING(QualitySettings_get_softVegetation)},
    {"NorvoEngine.QualitySettings::set_softVegetation", NORVO_BINDING(QualitySettings_set_softVegetation)},
    {"NorvoEngine.QualitySettings::get_maxQueuedFrames", NORVO_BINDING(QualitySettings_get_maxQueuedFrames)},
    {"NorvoEngine.QualitySettings::set_maxQueuedFrames", NORVO_BINDING(QualitySettings_set_maxQueuedFrames)},
    {"NorvoEngine.QualitySettings::get_vSyncCount", NORVO_BINDING(QualitySettings_get_vSyncCount)},
    {"NorvoEngine.QualitySettings::set_vSyncCount", NORVO_BINDING(QualitySettings_set_vSyncCount)},
    {"NorvoEngine.QualitySettings::get_antiAliasing", NORVO_BINDING(QualitySettings_get_antiAliasing)},
    {"NorvoEngine.QualitySettings::set_antiAliasing", NORVO_BINDING(QualitySettings_set_antiAliasing)},
    {"NorvoEngine.QualitySettings::get_desiredColorSpace", NORVO_BINDING(QualitySettings_get_desiredColorSpace)},
    {"NorvoEngine.QualitySettings::get_blendWeights", NORVO_BINDING(QualitySettings_get_blendWeights)},
    {"NorvoEngine.QualitySettings::set_blendWeights", NORVO_BINDING(QualitySettings_set_blendWeights)},
};
} // namespace

// Has external linkage, unlike everything above it, so that RegisterAllInternalCalls can reach the
// table inside the unnamed namespace.
void RegisterQualitySettingsBindings()
{
    RegisterInternalCalls(kQualitySettingsCalls);
}
