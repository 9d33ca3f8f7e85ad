#pragma once
// What applying a quality level reaches in the modules above the player: texture settings, the
// LOD-group manager and the screen manager. Each module fills its fields at start-up; a null field
// means the module (or its manager) is absent and that step is skipped.

struct QualitySettingsHooks
{
    // Texture::SetAnisotropicFilteringMode (mode).
    void (*setAnisotropicFilteringMode)(int mode) = nullptr;
    // Texture::SetMasterTextureLimit (mip levels skipped, re-upload textures when it changes).
    void (*setMasterTextureLimit)(int limit, bool reload) = nullptr;
    // The LOD-group manager's LOD bias and maximum LOD level.
    void (*setLODBias)(float bias) = nullptr;
    void (*setMaximumLODLevel)(int level) = nullptr;
};

// The screen manager's resolution state: the pending request (-1 in a field means none) and the current
// values.
struct ScreenResolutionState
{
    int requestedWidth = -1;
    int requestedHeight = -1;
    int requestedFullScreen = -1; // 1 full screen, 0 windowed
    int requestedRefreshRate = -1;
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    int refreshRate = 0;
};

struct ScreenResolutionHooks
{
    // Fills the state; false when no screen manager exists.
    bool (*getResolutionState)(ScreenResolutionState& state) = nullptr;
    // ScreenManager::RequestResolution.
    void (*requestResolution)(int width, int height, bool fullScreen, int refreshRate) = nullptr;
};

void SetQualitySettingsHooks(const QualitySettingsHooks& hooks);
const QualitySettingsHooks& GetQualitySettingsHooks();
void SetScreenResolutionHooks(const ScreenResolutionHooks& hooks);
const ScreenResolutionHooks& GetScreenResolutionHooks();

// Asks the screen manager to set the resolution again with the values it already has: for each of
// width, height, full screen and refresh rate the pending request when there is one, else the current
// value (a pending full-screen request counts as true only when it is 1). The rendering surface is
// rebuilt as a result.
void ResetScreenResolution();
