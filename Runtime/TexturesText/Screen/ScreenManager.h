#pragma once
// The engine's one view of "the screen": size, full-screen state, resolutions, orientation and the
// orientations the device may rotate to (auto-rotation mask: portrait 1, upside down 2, landscape
// left 4, landscape right 8), cursor visibility and locking, the sleep timeout and stereo rendering.
// This base keeps the platform-neutral state, queues resolution and full-screen requests until the
// next Update and answers every other query with a neutral default; the platform's subclass answers
// what the device decides. It also owns the one LowerResBlitTexture, made on first request.
//
// One instance per process: start-up installs the platform's subclass with SetScreenManager and
// clean-up deletes it with ReleaseScreenManager. Main thread only.
#include <vector>

class LowerResBlitTexture;

struct ScreenResolution
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// ScreenOrientation values.
enum : int
{
    kScreenPortrait = 1,
    kScreenPortraitUpsideDown = 2,
    kScreenLandscapeLeft = 3,
    kScreenLandscapeRight = 4,
    kScreenAutoRotation = 5,
};

class ScreenManager
{
  public:
    ScreenManager() = default;
    // Destroys the lower-resolution blit texture when it still exists.
    virtual ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Stores the request; the next Update carries it out.
    virtual void RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate);
    // Carries out the pending requests once a frame; true when one was there.
    virtual bool Update();
    virtual bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate);
    virtual std::vector<ScreenResolution> GetResolutions() const { return {}; }
    virtual ScreenResolution GetCurrentResolution() const;

    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    virtual bool GetLockCursor() const { return false; }
    virtual void SetLockCursor(bool) {}
    // -1 keeps the screen awake.
    virtual int GetSleepTimeout() const { return -1; }
    virtual void SetSleepTimeout(int) {}
    bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }
    // Stores the flag and re-applies the cursor visibility.
    void SetCursorInsideWindow(bool inside);

    virtual int GetWidth() const { return m_Width; }
    virtual int GetHeight() const { return m_Height; }
    virtual float GetDPI() const { return 0.0f; }
    bool IsFullscreen() const { return m_FullScreen; }
    virtual bool IsStereoscopic() const { return false; }

    virtual void RequestOrientation(int orientation) { m_RequestedOrientation = orientation; }
    virtual int GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int orientation) { m_ScreenOrientation = orientation; }
    int GetRequestedOrientation() const { return m_RequestedOrientation; }

    // Rounds to the nearest pixel; negative and not-a-number sizes become 0, huge ones the int limit.
    void SetWidthAndHeight(float width, float height);
    // Sets (or clears) the bits in the auto-rotation mask, then lets the shell re-evaluate rotation.
    void SetIsOrientationEnabled(int bits, bool enabled);
    bool IsOrientationEnabled(int bit) const { return (m_AutorotationMask & bit) != 0; }
    int GetAutorotationMask() const { return m_AutorotationMask; }
    // The player settings' "allowedAutorotateTo…" permissions, and "defaultScreenOrientation" 0 to 3
    // as a request for portrait, upside down, landscape right, landscape left (others do nothing).
    void EnableOrientationsFromPlayerSettings();
    void SetOrientationFromPlayerSettings(int defaultScreenOrientation);

    void SetRequestedFullscreen(bool fullScreen) { m_Pending.fullScreen = fullScreen ? 1 : 0; }
    // False also unlocks the cursor.
    void SetAllowCursorLock(bool allow);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }

    // Made on the first call (hide flags 13); owned by this manager.
    LowerResBlitTexture* GetLowerResBlitTexture();

    // The requests the next Update carries out; -1 in a field means none.
    struct PendingResolution
    {
        int width = -1;
        int height = -1;
        int fullScreen = -1;
        int refreshRate = -1;
    };
    const PendingResolution& GetPendingResolution() const { return m_Pending; }

  protected:
    // The shell re-evaluates which interface orientations it allows; nothing here.
    virtual void RefreshInterfaceRotation() {}

    PendingResolution m_Pending;
    bool m_AllowCursorLock = true;
    bool m_CursorInsideWindow = false;
    bool m_FullScreen = false;
    int m_Width = 0;
    int m_Height = 0;
    int m_AutorotationMask = 0;
    int m_ScreenOrientation = kScreenPortrait;
    int m_RequestedOrientation = 0;

  private:
    int m_LowerResBlitTextureID = 0; // instance id; 0 until first requested
};

// Null before start-up installed it and after clean-up.
ScreenManager* GetScreenManagerPtr();
// Only while one is installed.
ScreenManager& GetScreenManager();
// Takes ownership and deletes the one before.
void SetScreenManager(ScreenManager* manager);
void ReleaseScreenManager();
