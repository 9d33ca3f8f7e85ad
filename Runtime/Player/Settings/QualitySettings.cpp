/*
 * Holds the list of quality levels and the index of the current one, and pushes the current
 * level's values to the renderer through QualitySettingsHooks. Loading and SetCurrentIndex both
 * settle on a valid index and then call ApplySettings; SetCurrentIndex also stores the index in
 * PlayerPrefs, where the next load picks it up. The single-value setters edit the current level in
 * memory only. EnsureLevels and CheckConsistency keep the list non-empty and the index inside it,
 * which GetCurrent relies on.
 */
#include "Runtime/Player/Settings/QualitySettings.h"

#include <algorithm>
#include <type_traits>

#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Prefs/PlayerPrefs.h"
#include "Runtime/Player/Settings/QualitySettingsHooks.h"

NORVO_IMPLEMENT_OBJECT_CLASS(QualitySettings)

const char* const QualitySettings::kQualityPreferenceKey = "NorvoGraphicsQuality";

namespace
{
// Index of "Good" in kDefaultLevels. It has to follow that row if the table is reordered.
const int kGoodLevel = 3;

// One row of the preset table. There is no shadowProjection, so MakeDefaultLevel leaves that at
// the QualitySetting default of 1.
struct DefaultLevel
{
    const char* name;
    int pixelLightCount, shadows, shadowResolution, shadowCascades;
    float shadowDistance;
    int blendWeights, textureQuality, anisotropicTextures, antiAliasing;
    bool softParticles, softVegetation;
    int vSyncCount;
    float lodBias;
    int maximumLODLevel, particleRaycastBudget;
};

// Rows are filled by position in the member order of DefaultLevel, which differs from
// QualitySetting: vSyncCount comes after the two soft flags here. "Good" thus reads as 2 pixel
// lights, shadows 2, resolution 1, 2 cascades, distance 40, and vSyncCount 1 after false, true.
const DefaultLevel kDefaultLevels[] = {
    {"Fastest", 0, 0, 0, 1, 15.0f, 1, 1, 0, 0, false, false, 0, 0.3f, 0, 4},
    {"Fast", 0, 0, 0, 1, 20.0f, 2, 0, 0, 0, false, false, 0, 0.4f, 0, 16},
    {"Simple", 1, 1, 0, 1, 20.0f, 2, 0, 1, 0, false, false, 0, 0.7f, 0, 64},
    {"Good", 2, 2, 1, 2, 40.0f, 2, 0, 1, 0, false, true, 1, 1.0f, 0, 256},
    {"Beautiful", 3, 2, 2, 2, 70.0f, 4, 0, 2, 2, true, true, 1, 1.5f, 0, 1024},
    {"Fantastic", 4, 2, 2, 4, 150.0f, 4, 0, 2, 2, true, true, 1, 2.0f, 0, 4096},
};

QualitySetting MakeDefaultLevel(const DefaultLevel& d)
{
    QualitySetting level;
    level.name = d.name;
    level.pixelLightCount = d.pixelLightCount;
    level.shadows = d.shadows;
    level.shadowResolution = d.shadowResolution;
    level.shadowCascades = d.shadowCascades;
    level.shadowDistance = d.shadowDistance;
    level.blendWeights = d.blendWeights;
    level.textureQuality = d.textureQuality;
    level.anisotropicTextures = d.anisotropicTextures;
    level.antiAliasing = d.antiAliasing;
    level.softParticles = d.softParticles;
    level.softVegetation = d.softVegetation;
    level.vSyncCount = d.vSyncCount;
    level.lodBias = d.lodBias;
    level.maximumLODLevel = d.maximumLODLevel;
    level.particleRaycastBudget = d.particleRaycastBudget;
    return level;
}

// The upper bound wins when the range is empty: Clamp(0, 0, -1) gives -1. Index clamps against
// size() - 1 therefore need a non-empty list first.
int Clamp(int value, int low, int high)
{
    return std::min(std::max(value, low), high);
}

// 1, 2 or 4: 3 falls to 2.
int ClampOneTwoFour(int value)
{
    // 0 becomes 1, 3 becomes 2 and 9 becomes 4.
    value = Clamp(value, 1, 4);
    return value == 3 ? 2 : value;
}

// Rounds down to a supported sample count: 1 gives 0, 3 gives 2, 5 gives 4 and 16 gives 8.
// Negative counts give 0.
int ClampAntiAliasing(int samples)
{
    if (samples <= 1)
        return 0;
    if (samples <= 3)
        return 2;
    if (samples <= 7)
        return 4;
    return 8;
}
} // namespace

// The call order is the layout of one level in the data, so it must stay in step with stored
// files. The first Align pads after the two bools, before vSyncCount.
template <class TransferFunction> void QualitySetting::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER_WITH_FLAGS(name, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(pixelLightCount, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(shadows, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(shadowResolution, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(shadowProjection, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(shadowCascades, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(shadowDistance, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(blendWeights, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(textureQuality, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(anisotropicTextures, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(antiAliasing, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(softParticles, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(softVegetation, kSimpleEditorMask | kHideInEditorMask);
    transfer.Align();
    TRANSFER_WITH_FLAGS(vSyncCount, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(lodBias, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(maximumLODLevel, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(particleRaycastBudget, kSimpleEditorMask);
    transfer.Align();
}

// Needed because the template body lives in this source file; a further transfer type needs a line
// of its own.
template void QualitySetting::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void QualitySetting::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void QualitySetting::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void QualitySetting::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);

QualitySettings::QualitySettings(MemLabel label) : GlobalGameManager(label) {}

QualitySettings::~QualitySettings() = default;

template <class TransferFunction> void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    // The level list holds no object references.
    if constexpr (std::is_same<TransferFunction, RemapPPtrTransfer>::value)
        return;
    // The index is transferred ahead of the list it points into, so it cannot be bounded here.
    // CheckConsistency and EnsureLevels do that once the list is complete.
    TRANSFER_WITH_FLAGS(m_CurrentQuality, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_QualitySettings, kSimpleEditorMask);
    TRANSFER(m_StrippedMaximumLODLevel);
}

NORVO_IMPLEMENT_TRANSFER(QualitySettings)

void QualitySettings::ResetToDefaults()
{
    // Clearing first makes a repeated call end with the same six levels instead of appending
    // another set.
    m_QualitySettings.clear();
    for (const DefaultLevel& level : kDefaultLevels)
        m_QualitySettings.push_back(MakeDefaultLevel(level));
    m_CurrentQuality = kGoodLevel;
}

// Brings every level, not just the current one, into its allowed range. The single-value setters
// lean on this: they store the requested value as given and call here to bound it.
void QualitySettings::CheckConsistency()
{
    // Must come before the index clamp at the end, which needs at least one level. The one added
    // is "Good", at index 0 of the new list.
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(MakeDefaultLevel(kDefaultLevels[kGoodLevel]));
    for (QualitySetting& q : m_QualitySettings)
    {
        q.pixelLightCount = std::max(q.pixelLightCount, 0);
        q.shadows = Clamp(q.shadows, 0, 2);
        q.shadowResolution = Clamp(q.shadowResolution, 0, 3);
        q.shadowProjection = Clamp(q.shadowProjection, 0, 1);
        q.shadowCascades = ClampOneTwoFour(q.shadowCascades);
        q.antiAliasing = ClampAntiAliasing(q.antiAliasing);
        if (q.shadowDistance < 0.0f)
            q.shadowDistance = 0.0f;
        q.blendWeights = ClampOneTwoFour(q.blendWeights);
        q.textureQuality = Clamp(q.textureQuality, 0, 10);
        q.anisotropicTextures = Clamp(q.anisotropicTextures, 0, 3);
        q.vSyncCount = Clamp(q.vSyncCount, 0, 2);
        // Written as a negated comparison so that NaN, which fails any comparison, also becomes 0.
        if (!(q.lodBias > 0.0f))
            q.lodBias = 0.0f;
        q.maximumLODLevel = Clamp(q.maximumLODLevel, 0, 7);
    }
    m_CurrentQuality = Clamp(m_CurrentQuality, 0, static_cast<int>(m_QualitySettings.size()) - 1);
}

void QualitySettings::EnsureLevels()
{
    // A file with no levels would otherwise make the index -1 and apply a level that does not exist.
    if (m_QualitySettings.empty())
        CheckConsistency();
    // Still needed when the list has levels, since a loaded index may lie past its end: 7 with six
    // levels becomes 5.
    m_CurrentQuality = Clamp(m_CurrentQuality, 0, static_cast<int>(m_QualitySettings.size()) - 1);
}

// The index remembered in PlayerPrefs takes precedence over the one in the loaded data, which
// serves only as the default when no preference is stored.
void QualitySettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Has to precede the lookup: it makes m_CurrentQuality a usable default and guarantees that
    // size() - 1 is at least 0.
    EnsureLevels();
    int chosen = PlayerPrefs::GetInt(kQualityPreferenceKey, m_CurrentQuality);
    // The list may have shrunk since the preference was stored: a remembered 5 with three levels
    // becomes 2.
    m_CurrentQuality = chosen < 0 ? 0 : std::min(chosen, static_cast<int>(m_QualitySettings.size()) - 1);
    // With false the call returns before it looks at the previous index, so -1 is a mere
    // placeholder and the screen is not reset.
    ApplySettings(-1, false);
}

// Out-of-range requests are bounded, not refused: with six levels, 10 selects 5 and -2 selects 0.
// The bounded index is what gets stored and applied.
void QualitySettings::SetCurrentIndex(int index, bool applyExpensiveChanges)
{
    EnsureLevels();
    int n = index < 0 ? 0 : std::min(index, static_cast<int>(m_QualitySettings.size()) - 1);
    // Taken before the overwrite, because ApplySettings compares the old level with the new one.
    int previous = m_CurrentQuality;
    m_CurrentQuality = n;
    PlayerPrefs::SetInt(kQualityPreferenceKey, n);
    ApplySettings(previous, applyExpensiveChanges);
}

// Pushes the cheap values each time and resets the screen only on request. Hooks that are null are
// skipped.
void QualitySettings::ApplySettings(int previousIndex, bool applyExpensiveChanges)
{
    EnsureLevels();
    const QualitySetting& level = GetCurrent();
    const QualitySettingsHooks& hooks = GetQualitySettingsHooks();
    if (hooks.setAnisotropicFilteringMode)
        hooks.setAnisotropicFilteringMode(level.anisotropicTextures);
    if (hooks.setMasterTextureLimit)
        hooks.setMasterTextureLimit(level.textureQuality, true);
    if (hooks.setLODBias)
        hooks.setLODBias(level.lodBias);
    int maximumLOD = level.maximumLODLevel;
    // In play mode the level cannot go below m_StrippedMaximumLODLevel: a level asking for 0 with
    // a stripped value of 2 sends 2. The stored level itself is not changed.
    if (IsPlayModeActive())
        maximumLOD = std::max(maximumLOD, m_StrippedMaximumLODLevel);
    if (hooks.setMaximumLODLevel)
        hooks.setMaximumLODLevel(maximumLOD);

    if (!applyExpensiveChanges)
        return;
    // An out-of-range previous index has no level to compare with: treat it as a change.
    bool changed = true;
    if (previousIndex >= 0 && previousIndex < static_cast<int>(m_QualitySettings.size()))
    {
        const QualitySetting& previous = m_QualitySettings[static_cast<size_t>(previousIndex)];
        // Only these two values call for a screen reset. With the default levels, "Simple" to
        // "Good" changes vSyncCount from 0 to 1 and resets, while "Beautiful" to "Fantastic" keeps
        // both values and does not.
        changed = previous.antiAliasing != level.antiAliasing || previous.vSyncCount != level.vSyncCount;
    }
    if (changed)
        ResetScreenResolution();
}

std::vector<std::string> QualitySettings::GetQualitySettingsNames() const
{
    std::vector<std::string> names;
    names.reserve(m_QualitySettings.size());
    for (const QualitySetting& level : m_QualitySettings)
        names.push_back(level.name);
    return names;
}

// Indexes without a check and, being const, cannot repair the list. Callers must have run
// EnsureLevels or made sure that the list has levels and the index is valid.
const QualitySetting& QualitySettings::GetCurrent() const
{
    return m_QualitySettings[static_cast<size_t>(m_CurrentQuality)];
}

// The writable counterpart of GetCurrent, which repairs the list and index first. Setters go
// through it, so they work even on an empty list.
QualitySetting& QualitySettings::Current()
{
    EnsureLevels();
    return m_QualitySettings[static_cast<size_t>(m_CurrentQuality)];
}

// This setter and the four after it only write into the current level and call no hook; code that
// needs these values has to read them, as GetShadowDistance does.
void QualitySettings::SetPixelLightCount(int count)
{
    Current().pixelLightCount = count;
}

void QualitySettings::SetShadowProjection(int projection)
{
    Current().shadowProjection = Clamp(projection, 0, 1);
}

void QualitySettings::SetShadowCascades(int cascades)
{
    // A request for 3 cascades is stored as 2.
    Current().shadowCascades = ClampOneTwoFour(cascades);
}

void QualitySettings::SetShadowDistance(float distance)
{
    Current().shadowDistance = std::max(distance, 0.0f);
}

void QualitySettings::SetSoftVegetation(bool enabled)
{
    Current().softVegetation = enabled;
}

namespace
{
// Tells the setters whether any follow-up work is due. The comparison uses the raw request, before
// CheckConsistency bounds it.
template <class T> bool StoreIfChanged(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

// The order matters: store, bound, then push, so that the hook receives the bounded value. A limit
// of 14 is stored, cut to 10 and sent as 10. The next five setters follow the same steps.
void QualitySettings::SetMasterTextureLimit(int limit)
{
    if (!StoreIfChanged(Current().textureQuality, limit))
        return;
    CheckConsistency();
    ApplySettings(-1, false);
}

void QualitySettings::SetAnisotropicFiltering(int mode)
{
    if (!StoreIfChanged(Current().anisotropicTextures, mode))
        return;
    CheckConsistency();
    ApplySettings(-1, false);
}

void QualitySettings::SetLODBias(float bias)
{
    // A NaN bias never compares equal, so it is stored and then turned into 0 by CheckConsistency.
    if (!StoreIfChanged(Current().lodBias, bias))
        return;
    CheckConsistency();
    ApplySettings(-1, false);
}

void QualitySettings::SetMaximumLODLevel(int level)
{
    if (!StoreIfChanged(Current().maximumLODLevel, level))
        return;
    CheckConsistency();
    ApplySettings(-1, false);
}

// ApplySettings has no hook for this value or for blendWeights, so the call merely sends the other
// values again.
void QualitySettings::SetParticleRaycastBudget(int budget)
{
    if (!StoreIfChanged(Current().particleRaycastBudget, budget))
        return;
    CheckConsistency();
    ApplySettings(-1, false);
}

void QualitySettings::SetBlendWeights(int weights)
{
    if (!StoreIfChanged(Current().blendWeights, weights))
        return;
    CheckConsistency();
    ApplySettings(-1, false);
}

// Takes effect through a screen reset instead of ApplySettings, as does SetAntiAliasing. The
// bounding comes first, so a request of 5 is already 2 when the reset runs.
void QualitySettings::SetVSyncCount(int count)
{
    if (!StoreIfChanged(Current().vSyncCount, count))
        return;
    CheckConsistency();
    ResetScreenResolution();
}

// A request of 5 samples is bounded to 4 before the reset.
void QualitySettings::SetAntiAliasing(int samples)
{
    if (!StoreIfChanged(Current().antiAliasing, samples))
        return;
    CheckConsistency();
    ResetScreenResolution();
}

QualitySettings& GetQualitySettings()
{
    return static_cast<QualitySettings&>(GetManagerFromContext(ManagerContext::kQualitySettings));
}

QualitySettings* GetQualitySettingsPtr()
{
    return static_cast<QualitySettings*>(GetManagerPtrFromContext(ManagerContext::kQualitySettings));
}

float GetShadowDistance()
{
    QualitySettings* settings = GetQualitySettingsPtr();
    // The empty test protects the unchecked indexing in GetCurrent. Without settings or levels the
    // answer is the distance of a fresh record, 15.
    if (!settings || settings->GetLevels().empty())
        return QualitySetting().shadowDistance;
    return settings->GetCurrent().shadowDistance;
}
