#pragma once
// The application controller: turns the platform's application events into the engine's start-up
// stages, pause and focus, and shutdown; builds the window's view hierarchy with its root view
// controller and the splash; keeps the interface orientation in step with the engine's request; and
// (its rendering side) chooses the rendering API, owns the display link and runs each frame tick.
// One exists per process while the shell runs (GetAppController). Main thread only.
//
//     NorvoAppController controller(GetPlayerEntryPointTable(), runLoop, clock, window, probes);
//     controller.DidFinishLaunching(dataFolder);
//     ... the run loop delivers events with HandleEvent and ticks the display link ...
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/PlayerEntryPointTable.h"
#include "Classes/RenderingApiChoice.h"
#include "Classes/UI/NorvoView.h"
#include "Platform/UIKit/ApplicationEvent.h"

class DisplayLink;
class NorvoViewControllerBase;
class RenderPluginDelegate;
class RunLoop;
class ShellClock;
class ShellViewController;
struct PropertyListValue;
class WindowBackend;
struct PixelImage;

// The display link's frame interval: at creation from the entry point's target rate (60 -> 1, 45 -> 1,
// 30 -> 2, 25 -> 2, 20 -> 3, 0 or less -> 2); on a script's change 60 / rate truncated, at least 1, and
// 1 for a rate below 1.
int DisplayLinkIntervalAtCreation(int targetFrameRate);
int DisplayLinkIntervalOnChange(int frameRate);

class NorvoAppController
{
  public:
    // Everything passed in must outlive the controller.
    NorvoAppController(const PlayerEntryPointTable& engine, RunLoop& runLoop, ShellClock& clock, WindowBackend& window,
                       const RenderingApiProbes& probes);
    ~NorvoAppController();
    NorvoAppController(const NorvoAppController&) = delete;
    NorvoAppController& operator=(const NorvoAppController&) = delete;

    // Platform events.
    bool DidFinishLaunching(const std::string& dataFolder);
    void DidBecomeActive();
    void WillResignActive();
    void DidEnterBackground();
    void WillEnterForeground();
    void DidReceiveMemoryWarning();
    void WillTerminate();
    // Posts "kNorvoOnOpenURL" with "url", "sourceApplication" and "annotation", each only when given.
    bool OpenURL(const std::string& url, const std::string& sourceApplication, const std::string& annotation);
    // What the platform delivers about remote notifications: each is posted ("kNorvoDidReceive…",
    // "kNorvoDidRegister…", "kNorvoDidFail…" with the payload, token or error as object) for plug-ins,
    // then handed to the engine's notification layer.
    void DidReceiveRemoteNotification(const PropertyListValue& payload);
    void DidRegisterForRemoteNotifications(const std::vector<uint8_t>& deviceToken);
    void DidFailToRegisterForRemoteNotifications(const std::string& localizedDescription);
    void HandleEvent(ApplicationEvent event);

    // Life cycle steps.
    void StartNorvo();
    void ShowGameUI();
    void CheckOrientationRequest();
    void OrientNorvo(int orientation);
    void UpdateOrientationFromController(const ShellViewController* controller);
    // An auto-rotation permission changed (RequestOrientationRefresh).
    void RefreshAllowedOrientations();

    // Rendering side.
    void SelectRenderingAPI();
    int RenderingAPI() const { return m_RenderingAPI; }
    void CreateDisplayLink();
    DisplayLink* GetDisplayLink() { return m_DisplayLink.get(); }
    void RepaintDisplayLink();
    void Repaint();
    void FrameTick(bool forced);
    void CallbackGfxInited();
    void CallbackPresent();
    void CallbackFramerateChange(int frameRate);
    // One frame rendered into the surface but not presented (after the surface was rebuilt).
    void RenderUnpresentedFrame();
    // One frame that is presented, unless the player is paused.
    void RenderPresentedFrame();
    bool GameUIShown() const { return m_GameUIShown; }

    // The one render delegate native plug-ins listen through; null detaches it.
    void SetRenderDelegate(std::unique_ptr<RenderPluginDelegate> delegate);
    RenderPluginDelegate* RenderDelegate() const { return m_RenderDelegate.get(); }

    bool EngineStarted() const { return m_EngineStarted; }
    // The status bar's interface orientation (the platform's code), set by each forced orientation; 0
    // before the first.
    int StatusBarOrientation() const { return m_StatusBarOrientation; }
    bool DidResignActiveFlag() const { return m_DidResignActive; }
    bool Terminated() const { return m_Terminated; }
    bool GraphicsInitialized() const { return m_GraphicsInitialized; }
    // Frames the engine ran (PlayerLoop passes, not counting skipped paused ticks).
    long FramesRun() const { return m_FramesRun; }
    uint32_t FramesPresented() const { return m_FramesPresented; }
    NorvoView& MainView() { return m_View; }
    ShellViewController* RootViewController() const;
    WindowBackend& Window() { return m_Window; }

    // Told after every picture the window shows (the splash as frame 0, then each presented frame).
    typedef void (*ShownObserver)(void* context, WindowBackend& window, uint32_t frame);
    void SetShownObserver(ShownObserver observer, void* context);

  private:
    void CreateViewHierarchy();
    std::unique_ptr<NorvoViewControllerBase> CreateRootViewController();
    void TransitionToViewController(std::unique_ptr<NorvoViewControllerBase> controller);
    void OnForcedOrientation(int orientation);
    void ShowSplashInWindow();
    void Shown(uint32_t frame);

    const PlayerEntryPointTable& m_Engine;
    RunLoop& m_RunLoop;
    ShellClock& m_Clock;
    WindowBackend& m_Window;
    RenderingApiProbes m_Probes;

    NorvoView m_View;
    std::unique_ptr<NorvoViewControllerBase> m_RootController;
    std::unique_ptr<DisplayLink> m_DisplayLink;
    std::unique_ptr<RenderPluginDelegate> m_RenderDelegate;
    int m_RenderingAPI = kApiNone;
    bool m_RenderingAPISelected = false;
    bool m_EngineStarted = false;
    int m_StatusBarOrientation = 0;
    bool m_StartScheduled = false;
    bool m_DidResignActive = false;
    bool m_SkipPresent = false; // a frame renders into a new surface but is not shown
    bool m_GameUIShown = false;
    bool m_AutomaticOrientationActive = false;
    bool m_GraphicsInitialized = false;
    bool m_Terminated = false;
    long m_FramesRun = 0;
    uint32_t m_FramesPresented = 0;
    ShownObserver m_ShownObserver = nullptr;
    void* m_ShownContext = nullptr;
};

// The process's application controller; null while there is none. For the shell above the controller
// (the shell's services reach it only through AppControllerNotifications.h).
NorvoAppController* GetAppController();
