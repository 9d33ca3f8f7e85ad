// The native side of NorvoEngine.LightmapSettings and LightProbes: the loaded scene's lightmap list,
// lightmaps mode and light probes, and what scripts read of a probe set. Without a loaded scene's
// settings the getters answer empty values and the setters do nothing.
#include <algorithm>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/CameraRendering/Lighting/LightProbes.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
// Looked up afresh on each call and null when the context holds no lightmap settings, so every
// caller tests the result before using it.
LightmapSettings* Settings()
{
    return static_cast<LightmapSettings*>(GetManagerPtrFromContext(ManagerContext::kLightmapSettings));
}

// The two texture fields of a managed LightmapData, in declaration order.
const char* const kLightmapFields[] = {"m_Lightmap", "m_IndirectLightmap"};

// Index 0 is the direct map and 1 the indirect one; the index is not checked, and both callers
// loop over 0 and 1. The result points into the managed object itself, so writing through it sets
// the field. It is null when the class lacks the field.
ScriptingObject** LightmapField(ScriptingObject* data, int index)
{
    return reinterpret_cast<ScriptingObject**>(ManagedFieldAddress(data, kLightmapFields[index]));
}

// Builds a new array of new LightmapData objects on each call. A script that edits the returned
// elements changes only its copy; the scene follows once the array goes back through
// LightmapSettings_set_lightmaps.
ScriptingArray* LightmapSettings_get_lightmaps()
{
    ScriptingClass* dataClass = Scripting::GetEngineClass("LightmapData", true);
    // Without the managed class there is no element type to build an array of, so this case
    // answers null, not an empty array.
    if (!dataClass)
        return nullptr;
    const LightmapSettings* settings = Settings();
    // Zero without settings, so the loop body, which dereferences them, never runs and the script
    // gets an empty array.
    const size_t count = settings ? settings->GetLightmaps().size() : 0;
    // The elements are object references, hence the pointer-sized element.
    ScriptingArray* array = Scripting::CreateArray(dataClass, sizeof(void*), count);
    for (size_t i = 0; i < count; ++i)
    {
        const LightmapData& entry = settings->GetLightmaps()[i];
        ScriptingObject* data = Scripting::NewObject(dataClass);
        // The order must match kLightmapFields, because the same index picks the texture here and
        // the managed field it goes to.
        const PPtr<Texture2D> textures[] = {entry.m_Lightmap, entry.m_IndirectLightmap};
        for (int field = 0; field < 2; ++field)
            if (ScriptingObject** slot = LightmapField(data, field))
                *slot = Scripting::GetOrCreateManagedWrapper(textures[field].Get());
        // Stored once both texture fields have been filled in; element i of the array mirrors
        // entry i of the native list.
        Scripting::SetArrayObjectElement(array, i, data);
    }
    return array;
}

// Built aside and handed over whole, so a null element raises before anything changes.
void LightmapSettings_set_lightmaps(ScriptingArray* array)
{
    // A null array counts as length 0, so assigning null hands over an empty list just as an empty
    // array does.
    const int count = array ? ScriptingArrayLength(array) : 0;
    // Sized once and never grown, so the addresses taken into it below stay valid. An entry whose
    // managed field is missing keeps its default reference.
    std::vector<LightmapData> lightmaps(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        ScriptingObject* data = Scripting::GetArrayObjectElement(array, size_t(i));
        // With three elements and the last one null, entries 0 and 1 are already converted, but
        // only in the local vector. The return drops them and the scene keeps its old list.
        if (!data)
        {
            Scripting::RaiseNullException("Element %d is null", i);
            return;
        }
        // The writing counterpart of the getter's texture array: references[0] receives the direct
        // map and references[1] the indirect one, in the order of kLightmapFields.
        PPtr<Texture2D>* references[] = {&lightmaps[size_t(i)].m_Lightmap, &lightmaps[size_t(i)].m_IndirectLightmap};
        for (int field = 0; field < 2; ++field)
            if (ScriptingObject** slot = LightmapField(data, field))
                *references[field] = PPtr<Texture2D>(ScriptingObjectToObject<Texture2D>(*slot));
    }
    // Reached only when every element was valid. The elements are checked before the settings are
    // looked up, so a null element raises even when no settings exist.
    if (LightmapSettings* settings = Settings())
        settings->SetLightmaps(lightmaps);
}

// A result of 0 is ambiguous: it is either the stored mode or the answer given without settings.
int LightmapSettings_get_lightmapsMode()
{
    const LightmapSettings* settings = Settings();
    return settings ? settings->GetLightmapsMode() : 0;
}

void LightmapSettings_set_lightmapsMode(int mode)
{
    // One comparison covers both ends of the range: cast to unsigned, -1 becomes 4294967295 and
    // fails like any value past the last mode. It comes before the settings lookup, so a bad mode
    // raises even where a good one would do nothing.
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

// Asks GetLightProbes() for the current set instead of going through Settings(), so it has no null
// test of its own.
ScriptingObject* LightmapSettings_get_lightProbes()
{
    return Scripting::GetOrCreateManagedWrapper(GetLightProbes());
}

// The settings keep the set's instance id, not a pointer to it. Id 0 stands for no probes, which
// is how a script clears them by assigning null.
void LightmapSettings_set_lightProbes(ScriptingObject* probes)
{
    if (LightmapSettings* settings = Settings())
    {
        const LightProbes* set = ScriptingObjectToObject<LightProbes>(probes);
        settings->SetLightProbesInstanceID(set ? set->GetInstanceID() : 0);
    }
}

// ---- LightProbes ----

void LightProbes_INTERNAL_CALL_GetInterpolatedLightProbe(ScriptingObject* self, const Vector3f* position,
                                                         ScriptingObject* renderer, ScriptingArray* coefficients)
{
    // The native call below writes through a bare pointer and is not told the array's length, so
    // the size must be exact before it runs: 9*3 = 27 floats. The test also precedes the one on
    // self, so a wrong length is reported first.
    if (ScriptingArrayLength(coefficients) != kLightProbeCoefficientCount)
    {
        Scripting::RaiseArgumentException("Coefficients array must have 9*3 elements");
        return;
    }
    const LightProbes* probes = ScriptingObjectToObjectOrThrow<LightProbes>(self);
    // The conversion has already raised; the return only keeps the null from being used.
    if (!probes)
        return;
    // The query wants a cell, weights and an interpolation value to work with, but scripts get
    // only the coefficients, so these are dropped afterwards. The cell starts at -1 on each call,
    // so nothing carries over from an earlier query.
    int cell = -1;
    float weights[4];
    float t = 0;
    // The renderer is converted without raising, so a script may pass null for it, unlike self.
    probes->GetInterpolatedLightProbe(*position, ScriptingObjectToObject<Renderer>(renderer),
                                      ScriptingArrayData<float>(coefficients), cell, weights, t);
}

// The positions are copied into a new managed array, so changing its elements does not move the
// probes.
ScriptingArray* LightProbes_get_positions(ScriptingObject* self)
{
    const LightProbes* probes = ScriptingObjectToObjectOrThrow<LightProbes>(self);
    if (!probes)
        return nullptr;
    const std::vector<Vector3f>& positions = probes->GetPositions();
    return NewScriptingArray<Vector3f>(GetMonoManager().GetWellKnown().Vector3, positions.size(),
                                       [&](Vector3f* out) { std::copy(positions.begin(), positions.end(), out); });
}

// Flattens the sets into one float array, probe after probe: coefficient c of probe p lands at p *
// 27 + c, so probe 2 starts at index 54. LightProbes_set_coefficients expects the same total
// length.
ScriptingArray* LightProbes_get_coefficients(ScriptingObject* self)
{
    const LightProbes* probes = ScriptingObjectToObjectOrThrow<LightProbes>(self);
    if (!probes)
        return nullptr;
    const std::vector<LightProbeCoefficients>& sets = probes->GetCoefficients();
    return NewScriptingArray<float>(GetMonoManager().GetWellKnown().System_Single,
                                    sets.size() * kLightProbeCoefficientCount,
                                    [&](float* out)
                                    {
                                        // std::copy returns the position after the last float
                                        // written, which is where the next probe's block begins.
                                        for (const LightProbeCoefficients& probe : sets)
                                            out = std::copy(probe.sh, probe.sh + kLightProbeCoefficientCount, out);
                                    });
}

// Replaces the coefficients of the whole set at once; a script that wants to change one probe
// reads the full array, edits its block and assigns it back.
void LightProbes_set_coefficients(ScriptingObject* self, ScriptingArray* coefficients)
{
    LightProbes* probes = ScriptingObjectToObjectOrThrow<LightProbes>(self);
    if (!probes)
        return;
    const int length = ScriptingArrayLength(coefficients);
    // The length must match the existing probe count exactly, so this call cannot add or remove
    // probes. For 3 probes it must be 3 * 27 = 81; 80 or 108 raises and leaves the set as it was.
    if (length != probes->GetProbeCount() * kLightProbeCoefficientCount)
    {
        Scripting::RaiseArgumentException("Coefficients array must have probeCount*9*3 elements");
        return;
    }
    probes->SetCoefficients(ScriptingArrayData<float>(coefficients), length);
}

// For a gone set the exception is already raised and the 0 is only a filler return value, as in
// LightProbes_get_cellCount.
int LightProbes_get_count(ScriptingObject* self)
{
    const LightProbes* probes = ScriptingObjectToObjectOrThrow<LightProbes>(self);
    return probes ? probes->GetProbeCount() : 0;
}

int LightProbes_get_cellCount(ScriptingObject* self)
{
    const LightProbes* probes = ScriptingObjectToObjectOrThrow<LightProbes>(self);
    return probes ? probes->GetCellCount() : 0;
}

// Pairs each managed method's full name with its native function. The runtime binds by that
// string, so renaming a managed method means changing its entry, and the parameters must agree
// with the managed declaration.
const InternalCall kLightmapSettingsCalls[] = {
    {"NorvoEngine.LightProbes::INTERNAL_CALL_GetInterpolatedLightProbe",
     NORVO_BINDING(LightProbes_INTERNAL_CALL_GetInterpolatedLightProbe)},
    {"NorvoEngine.LightProbes::get_positions", NORVO_BINDING(LightProbes_get_positions)},
    {"NorvoEngine.LightProbes::get_coefficients", NORVO_BINDING(LightProbes_get_coefficients)},
    {"NorvoEngine.LightProbes::set_coefficients", NORVO_BINDING(LightProbes_set_coefficients)},
    {"NorvoEngine.LightProbes::get_count", NORVO_BINDING(LightProbes_get_count)},
    {"NorvoEngine.LightProbes::get_cellCount", NORVO_BINDING(LightProbes_get_cellCount)},
    {"NorvoEngine.LightmapSettings::get_lightmaps", NORVO_BINDING(LightmapSettings_get_lightmaps)},
    {"NorvoEngine.LightmapSettings::set_lightmaps", NORVO_BINDING(LightmapSettings_set_lightmaps)},
    {"NorvoEngine.LightmapSettings::get_lightmapsMode", NORVO_BINDING(LightmapSettings_get_lightmapsMode)},
    {"NorvoEngine.LightmapSettings::set_lightmapsMode", NORVO_BINDING(LightmapSettings_set_lightmapsMode)},
    {"NorvoEngine.LightmapSettings::get_bakedColorSpace", NORVO_BINDING(LightmapSettings_get_bakedColorSpace)},
    {"NorvoEngine.LightmapSettings::set_bakedColorSpace", NORVO_BINDING(LightmapSettings_set_bakedColorSpace)},
    {"NorvoEngine.LightmapSettings::get_lightProbes", NORVO_BINDING(LightmapSettings_get_lightProbes)},
    {"NorvoEngine.LightmapSettings::set_lightProbes", NORVO_BINDING(LightmapSettings_set_lightProbes)},
};
} // namespace

// The one function visible outside the anonymous namespace. Scripts can reach the functions above
// only after it has run.
void RegisterLightmapSettingsBindings()
{
    RegisterInternalCalls(kLightmapSettingsCalls);
}
