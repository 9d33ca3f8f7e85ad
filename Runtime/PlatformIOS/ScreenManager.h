#pragma once
// The engine's one view of "the screen": size, orientation, resolution requests, auto-rotation
// permissions and the sleep timeout. This base keeps the pending resolution request, the
// auto-rotation mask (portrait 1, upside down 2, landscape left 4, landscape right 8) and the
// requested orientation; the platform's subclass answers the rest. Created by engine start-up through
// ScreenServices::create and destroyed at shutdown. Main thread only.
struct ScreenResolution
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

class ScreenManager
{
  public:
    virtual ~ScreenManager() = default;

    // Stores the request; ApplyPendingRequests carries it out at the end of the frame.
    virtual void RequestResolution(int width, int height, bool fullScreen, int refreshRate);
    void ApplyPendingRequests();
    virtual bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate);
    virtual ScreenResolution GetCurrentResolution() const;
    virtual int GetScreenTimeout() const { return -1; }
    virtual void SetScreenTimeout(int) {}
    virtual int GetWidth() const { return 0; }
    virtual int GetHeight() const { return 0; }
    virtual float GetDPI() const { return 0.0f; }
    virtual bool IsFullScreen() const { return true; }
    virtual void RequestOrientation(int orientation) { m_RequestedOrientation = orientation; }
    virtual int GetScreenOrientation() const { return 0; }
    virtual void SetScreenOrientation(int) {}

    // Sets or clears one auto-rotation bit, then lets the shell refresh its allowed orientations.
    void SetAllowedOrientation(int bit, bool allowed);
    bool IsOrientationAllowed(int bit) const { return (m_AutorotationMask & bit) != 0; }
    int GetAutorotationMask() const { return m_AutorotationMask; }
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    bool HasPendingResolution() const { return m_Pending.width != -1; }

    // The request ApplyPendingRequests will carry out; -1 in a field means none.
    struct PendingResolution
    {
        int width = -1;
        int height = -1;
        int fullScreen = -1;
        int refreshRate = -1;
    };
    const PendingResolution& GetPendingResolution() const { return m_Pending; }

  protected:
    PendingResolution m_Pending;
    int m_AutorotationMask = 0;
    int m_RequestedOrientation = 0;
};

// Null before start-up created it and after shutdown.
ScreenManager* GetScreenManagerPtr();
void SetScreenManager(ScreenManager* manager); // takes ownership; deletes the one before
