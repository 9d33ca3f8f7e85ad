#pragma once
// The quality settings (class id 47, "QualitySettings", manager-context slot 11): the list of quality
// levels and the current index. The user's choice, the player preference "NorvoGraphicsQuality",
// overrides the index read from "mainData" when the object wakes. Applying a level reaches textures, the
// LOD-group manager and the screen manager through QualitySettingsHooks.h. Main thread only.
#include <string>
#include <vector>

#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Player/Settings/QualitySetting.h"

class QualitySettings : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(QualitySettings, ClassID::kQualitySettings, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    // The preference that holds the user's chosen level.
    static const char* const kQualityPreferenceKey;

    explicit QualitySettings(MemLabel label);
    ~QualitySettings() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Repairs an empty list with the "Good" level, clamps every level's values and the current index.
    void CheckConsistency() override;
    // The six default levels, current index 3.
    void ResetToDefaults() override;

    // Clamps the index into the list, stores it in the preference and applies the level.
    void SetCurrentIndex(int index, bool applyExpensiveChanges);
    int GetCurrentIndex() const { return m_CurrentQuality; }
    // previousIndex is only read when applyExpensiveChanges is true (pass -1 with false).
    void ApplySettings(int previousIndex, bool applyExpensiveChanges);
    std::vector<std::string> GetQualitySettingsNames() const;

    // The current level; the list is never empty once the object is awake.
    const QualitySetting& GetCurrent() const;
    std::vector<QualitySetting>& GetLevels() { return m_QualitySettings; }
    const std::vector<QualitySetting>& GetLevels() const { return m_QualitySettings; }
    int GetStrippedMaximumLODLevel() const { return m_StrippedMaximumLODLevel; }
    void SetStrippedMaximumLODLevel(int level) { m_StrippedMaximumLODLevel = level; }

    // Setters of the managed NorvoEngine.QualitySettings properties, on the current level.
    void SetPixelLightCount(int count);
    void SetShadowProjection(int projection);
    void SetShadowCascades(int cascades);
    void SetShadowDistance(float distance);
    void SetSoftVegetation(bool enabled);
    // When the value changes: store, check consistency, re-apply the level (not the expensive part).
    void SetMasterTextureLimit(int limit);
    void SetAnisotropicFiltering(int mode);
    void SetLODBias(float bias);
    void SetMaximumLODLevel(int level);
    void SetParticleRaycastBudget(int budget);
    void SetBlendWeights(int weights);
    // When the value changes: store, check consistency, re-apply the screen resolution.
    void SetVSyncCount(int count);
    void SetAntiAliasing(int samples);

  private:
    QualitySetting& Current();
    // A level list must not be empty whenever a level is applied.
    void EnsureLevels();

    std::vector<QualitySetting> m_QualitySettings;
    int m_StrippedMaximumLODLevel = 0;
    int m_CurrentQuality = 0;
};

// The manager of slot 11; GetQualitySettingsPtr is null while none is loaded.
QualitySettings& GetQualitySettings();
QualitySettings* GetQualitySettingsPtr();
// The current level's shadow distance (read by the render loops).
float GetShadowDistance();
