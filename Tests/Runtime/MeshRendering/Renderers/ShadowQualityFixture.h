#pragma once
// The quality level the shadow frames are drawn with: hard shadows out to 50 units with the stable
// fit and the high map resolution, installed as the current quality settings (the caller removes
// them again).
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Player/Settings/QualitySettings.h"

inline QualitySettings* InstallShadowQuality()
{
    QualitySettings* quality =
        static_cast<QualitySettings*>(Object::Produce(QualitySettings::kClassID, 0, kMemManager, kCreateObjectDefault));
    quality->ResetToDefaults();
    SetManagerPtrInContext(ManagerContext::kQualitySettings, quality);
    QualitySetting& level = quality->GetLevels()[size_t(quality->GetCurrentIndex())];
    level.shadows = 1;
    level.shadowDistance = 50;
    level.shadowProjection = 1;
    level.shadowResolution = 3;
    return quality;
}
