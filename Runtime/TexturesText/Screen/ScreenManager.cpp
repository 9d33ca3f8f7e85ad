/*
 * Holds the platform-neutral screen state and the process-wide pointer to the installed manager.
 * Resolution and full-screen requests are only recorded, and Update later hands them to the
 * virtual SetResolutionImmediate. Size, cursor and rotation changes likewise go through virtual
 * calls, so a subclass can react without replacing the logic here.
 */
#include "Runtime/TexturesText/Screen/ScreenManager.h"

#include <cassert>
#include <climits>
#include <cmath>

#include "Runtime/Foundation/Memory/MemoryLabels.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/TexturesText/Texture/LowerResBlitTexture.h"

namespace
{
ScreenManager* s_ScreenManager = nullptr;

// Scripts and the shell hand in any float: the size of a screen is never negative.
int RoundToPixels(float value)
{
    // The negated test also catches not-a-number, which fails every comparison.
    if (!(value > 0.0f))
        return 0;
    // 2.5 becomes 3. The limit is tested in double before the cast, since converting an
    // out-of-range value to int is undefined.
    const double rounded = std::floor(static_cast<double>(value) + 0.5);
    return rounded >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(rounded);
}
} // namespace

ScreenManager::~ScreenManager()
{
    if (m_LowerResBlitTextureID != 0)
        DestroySingleObject(Object::IDToPointer(m_LowerResBlitTextureID));
}

// Overwrites all four fields, including a full-screen request made earlier; the last call before
// Update wins.
void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate)
{
    m_Pending.width = width;
    m_Pending.height = height;
    m_Pending.fullScreen = fullScreen ? 1 : 0;
    m_Pending.refreshRate = preferredRefreshRate;
}

bool ScreenManager::Update()
{
    bool applied = false;
    if (m_Pending.width != -1 && m_Pending.height != -1)
    {
        SetResolutionImmediate(m_Pending.width, m_Pending.height, m_Pending.fullScreen == 1, m_Pending.refreshRate);
        // Clearing every field also clears fullScreen, so the block below does not apply the same
        // request twice.
        m_Pending = PendingResolution();
        applied = true;
    }
    // Reached with a full-screen request alone, or when width or height was given as -1. The
    // current size is kept, and true is returned even if the mode already matches.
    if (m_Pending.fullScreen != -1)
    {
        const bool fullScreen = m_Pending.fullScreen != 0;
        m_Pending.fullScreen = -1;
        if (fullScreen != IsFullscreen())
            SetResolutionImmediate(GetWidth(), GetHeight(), fullScreen, 0);
        applied = true;
    }
    return applied;
}

bool ScreenManager::SetResolutionImmediate(int, int, bool, int)
{
    return false;
}

ScreenResolution ScreenManager::GetCurrentResolution() const
{
    ScreenResolution resolution;
    resolution.width = GetWidth();
    resolution.height = GetHeight();
    return resolution;
}

void ScreenManager::SetCursorInsideWindow(bool inside)
{
    m_CursorInsideWindow = inside;
    // Passing the current value back lets an override take the new flag into account.
    SetShowCursor(GetShowCursor());
}

void ScreenManager::SetWidthAndHeight(float width, float height)
{
    m_Width = RoundToPixels(width);
    m_Height = RoundToPixels(height);
}

// The bits are mask values and not ScreenOrientation values: landscape left is bit 4 but
// orientation 3. Clearing 2 from a mask of 3 leaves 1.
void ScreenManager::SetIsOrientationEnabled(int bits, bool enabled)
{
    if (enabled)
        m_AutorotationMask |= bits;
    else
        m_AutorotationMask &= ~bits;
    RefreshInterfaceRotation();
}

void ScreenManager::EnableOrientationsFromPlayerSettings()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    // Without settings the mask stays as it was.
    if (!settings)
        return;
    SetIsOrientationEnabled(1, settings->allowedAutorotateToPortrait);
    SetIsOrientationEnabled(2, settings->allowedAutorotateToPortraitUpsideDown);
    SetIsOrientationEnabled(8, settings->allowedAutorotateToLandscapeRight);
    SetIsOrientationEnabled(4, settings->allowedAutorotateToLandscapeLeft);
}

void ScreenManager::SetOrientationFromPlayerSettings(int defaultScreenOrientation)
{
    static const int kRequests[] = {kScreenPortrait, kScreenPortraitUpsideDown, kScreenLandscapeRight,
                                    kScreenLandscapeLeft};
    if (defaultScreenOrientation >= 0 && defaultScreenOrientation < 4)
        RequestOrientation(kRequests[defaultScreenOrientation]);
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    // Allowing the lock again does not restore it.
    if (!allow)
        SetLockCursor(false);
}

LowerResBlitTexture* ScreenManager::GetLowerResBlitTexture()
{
    // The texture is remembered by instance id, so if it was destroyed elsewhere the lookup fails
    // and a new one is made.
    Object* existing = m_LowerResBlitTextureID != 0 ? Object::IDToPointer(m_LowerResBlitTextureID) : nullptr;
    if (existing)
        return static_cast<LowerResBlitTexture*>(existing);
    LowerResBlitTexture* texture = LowerResBlitTexture::Create(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemTexture);
    texture->SetHideFlags(13);
    m_LowerResBlitTextureID = texture->GetInstanceID();
    return texture;
}

ScreenManager* GetScreenManagerPtr()
{
    return s_ScreenManager;
}

ScreenManager& GetScreenManager()
{
    assert(s_ScreenManager);
    return *s_ScreenManager;
}

void SetScreenManager(ScreenManager* manager)
{
    // Reinstalling the same manager must not delete it.
    if (s_ScreenManager == manager)
        return;
    ScreenManager* previous = s_ScreenManager;
    // The pointer is switched before the delete, so code run by the old manager's destructor finds
    // the new one, or null on release.
    s_ScreenManager = manager;
    delete previous;
}

void ReleaseScreenManager()
{
    SetScreenManager(nullptr);
}
