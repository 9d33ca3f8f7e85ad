// The native side of NorvoEngine.LightmapSettings: the loaded scene's lightmap list and lightmaps mode.
// Without a loaded scene's settings the getters answer empty values and the setters do nothing.
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
LightmapSettings* Settings()
{
    return static_cast<LightmapSettings*>(GetManagerPtrFromContext(ManagerContext::kLightmapSettings));
}

// The two texture fields of a managed LightmapData, in declaration order.
const char* const kLightmapFields[] = {"m_Lightmap", "m_IndirectLightmap"};

ScriptingObject** LightmapField(ScriptingObject* data, int index)
{
    return reinterpret_cast<ScriptingObject**>(ManagedFieldAddress(data, kLightmapFields[index]));
}

ScriptingArray* LightmapSettings_get_lightmaps()
{
    ScriptingClass* dataClass = Scripting::GetEngineClass("LightmapData", true);
    if (!dataClass)
        return nullptr;
    const LightmapSettings* settings = Settings();
    const size_t count = settings ? settings->GetLightmaps().size() : 0;
    ScriptingArray* array = Scripting::CreateArray(dataClass, sizeof(void*), count);
    for (size_t i = 0; i < count; ++i)
    {
        const LightmapData& entry = settings->GetLightmaps()[i];
        ScriptingObject* data = Scripting::NewObject(dataClass);
        const PPtr<Texture2D> textures[] = {entry.m_Lightmap, entry.m_IndirectLightmap};
        for (int field = 0; field < 2; ++field)
            if (ScriptingObject** slot = LightmapField(data, field))
                *slot = Scripting::GetOrCreateManagedWrapper(textures[field].Get());
        Scripting::SetArrayObjectElement(array, i, data);
    }
    return array;
}

// Built aside and handed over whole, so a null element raises before anything changes.
void LightmapSettings_set_lightmaps(ScriptingArray* array)
{
    const int count = array ? ScriptingArrayLength(array) : 0;
    std::vector<LightmapData> lightmaps(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        ScriptingObject* data = Scripting::GetArrayObjectElement(array, size_t(i));
        if (!data)
        {
            Scripting::RaiseNullException("Element %d is null", i);
            return;
        }
        PPtr<Texture2D>* references[] = {&lightmaps[size_t(i)].m_Lightmap, &lightmaps[size_t(i)].m_IndirectLightmap};
        for (int field = 0; field < 2; ++field)
            if (ScriptingObject** slot = LightmapField(data, field))
                *references[field] = PPtr<Texture2D>(ScriptingObjectToObject<Texture2D>(*slot));
    }
    if (LightmapSettings* settings = Settings())
        settings->SetLightmaps(lightmaps);
}

int LightmapSettings_get_lightmapsMode()
{
    const LightmapSettings* settings = Settings();
    return settings ? settings->GetLightmapsMode() : 0;
}

void LightmapSettings_set_lightmapsMode(int mode)
{
    if (static_cast<unsigned>(mode) > unsigned(kLightmapsModeLast))
    {
        Scripting::RaiseArgumentException("Invalid value for lightmapsmode");
        return;
    }
    if (LightmapSettings* settings = Settings())
        settings->SetLightmapsMode(mode);
}

int LightmapSettings_get_bakedColorSpace()
{
    const LightmapSettings* settings = Settings();
    return settings ? settings->GetBakedColorSpace() : 0;
}

// The colour space is the bake's: scripts cannot change it.
void LightmapSettings_set_bakedColorSpace(int) {}

const InternalCall kLightmapSettingsCalls[] = {
    {"NorvoEngine.LightmapSettings::get_lightmaps", NORVO_BINDING(LightmapSettings_get_lightmaps)},
    {"NorvoEngine.LightmapSettings::set_lightmaps", NORVO_BINDING(LightmapSettings_set_lightmaps)},
    {"NorvoEngine.LightmapSettings::get_lightmapsMode", NORVO_BINDING(LightmapSettings_get_lightmapsMode)},
    {"NorvoEngine.LightmapSettings::set_lightmapsMode", NORVO_BINDING(LightmapSettings_set_lightmapsMode)},
    {"NorvoEngine.LightmapSettings::get_bakedColorSpace", NORVO_BINDING(LightmapSettings_get_bakedColorSpace)},
    {"NorvoEngine.LightmapSettings::set_bakedColorSpace", NORVO_BINDING(LightmapSettings_set_bakedColorSpace)},
};
} // namespace

void RegisterLightmapSettingsBindings()
{
    RegisterInternalCalls(kLightmapSettingsCalls);
}
