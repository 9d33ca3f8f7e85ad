/*
 * Drives the application from launch to termination. Launch starts the engine and builds the
 * display, the view, the root controller and the splash screen; the first activation schedules
 * StartNorvo, which brings up graphics, loads the level and swaps the splash for the game. Later
 * events pause, resume or shut down the engine, guarded by the started, resigned and terminated
 * flags. The rest of the shell reaches the one current controller through a hook table. A fixed
 * orientation is applied by OrientNorvo, which puts a new root controller around the same view.
 */
#include "Classes/NorvoAppController.h"

#include "Classes/AppControllerNotifications.h"
#include "Classes/BundleInfo.h"
#include "Classes/Norvo/Display/DisplayConnection.h"
#include "Classes/Norvo/Display/DisplayManager.h"
#include "Classes/Norvo/Display/GlesHelper.h"
#include "Classes/Norvo/Video/FullScreenMovie.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/ShellEnvironment.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/NorvoViewControllers.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/ShellKeyboard.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/UIKit/DisplayLink.h"
#include "Platform/UIKit/NotificationCenter.h"
#include "Platform/UIKit/RunLoop.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/PlatformIOS/Notifications/NotificationServices.h"
#include "Runtime/Player/Input/MotionSensors.h"

namespace
{
// Set by the constructor and cleared by the destructor, not owned. The hooks below use it
// unchecked, so they may be called only while a controller exists.
NorvoAppController* s_Controller = nullptr;

// The window's interface orientation: the desktop window is held as it is shaped.
int WindowInterfaceOrientation(const WindowBackend& window)
{
    // A 1280 x 720 window gives 3; 720 x 1280 gives 1, and so does a square one.
    return window.Width() > window.Height() ? 3 : 1;
}

void RefreshRootOrientation()
{
    if (s_Controller)
        s_Controller->RefreshAllowedOrientations();
}

// What the shell below reaches of the controller (AppControllerNotifications.h); installed while it exists.
AppControllerHooks MakeHooks()
{
    AppControllerHooks hooks;
    // The lambdas capture nothing and read s_Controller when they are called, so one constant
    // table serves whichever controller is current.
    hooks.notifyGfxInited = [] { s_Controller->CallbackGfxInited(); };
    hooks.notifyPresent = [] { s_Controller->CallbackPresent(); };
    hooks.notifyFramerateChange = [](int frameRate) { s_Controller->CallbackFramerateChange(frameRate); };
    hooks.rootViewController = [] { return s_Controller->RootViewController(); };
    hooks.norvoView = [] { return &s_Controller->MainView(); };
    hooks.mainView = []() -> ShellView* { return &s_Controller->MainView(); };
    hooks.currentOrientation = [] { return s_Controller->MainView().ContentOrientation(); };
    hooks.renderingAPI = [] { return s_Controller->RenderingAPI(); };
    hooks.renderDelegate = [] { return s_Controller->RenderDelegate(); };
    hooks.graphicsReady = [] { return s_Controller->GraphicsInitialized(); };
    hooks.gameUIShown = [] { return s_Controller->GameUIShown(); };
    hooks.renderUnpresentedFrame = [] { s_Controller->RenderUnpresentedFrame(); };
    hooks.renderFrame = [] { s_Controller->RenderPresentedFrame(); };
    hooks.orientationFromRootViewController = []
    { s_Controller->UpdateOrientationFromController(s_Controller->RootViewController()); };
    return hooks;
}
const AppControllerHooks kHooks = MakeHooks();
} // namespace

NorvoAppController::NorvoAppController(const PlayerEntryPointTable& engine, RunLoop& runLoop, ShellClock& clock,
                                       WindowBackend& window, const RenderingApiProbes& probes)
    : m_Engine(engine), m_RunLoop(runLoop), m_Clock(clock), m_Window(window), m_Probes(probes)
{
    if (s_Controller)
        NORVO_ERROR("A second application controller replaces the first");
    s_Controller = this;
    SetAppControllerHooks(&kHooks);
    SetPresentOverlayGLES(&DrawActivityIndicator);
    SetOrientationRefreshHandler(&RefreshRootOrientation);
}

NorvoAppController::~NorvoAppController()
{
    DestroyMotionSensors();
    RemoveShellKeyboard();
    HideActivityIndicator();
    HideSplashScreen();
    SetOrientationRefreshHandler(nullptr);
    m_RenderDelegate.reset();
    DestroyDisplayManager();
    // A controller that has been replaced leaves the pointer and the hooks alone, since they now
    // serve the newer one. They are cleared last, so the teardown above can still reach the
    // controller through them.
    if (s_Controller == this)
    {
        s_Controller = nullptr;
        SetAppControllerHooks(nullptr);
        SetPresentOverlayGLES(nullptr);
    }
}

bool NorvoAppController::DidFinishLaunching(const std::string& dataFolder)
{
    ConsolePrintfDebug("-> applicationDidFinishLaunching()\n");
    m_Engine.startEngine(dataFolder);
    SelectRenderingAPI();
    // Points and pixels are the same here: the bounds take the window's size and the scale is 1.
    MainScreen& screen = GetMainScreen();
    screen.boundsWidth = m_Window.Width();
    screen.boundsHeight = m_Window.Height();
    screen.scale = 1.0;
    if (m_RenderingAPI != kApiNone)
        NorvoRenderingView::InitializeForAPI(m_RenderingAPI);
    // Must come before Instance() is asked for the main display, which is then given the view.
    DisplayManager::Initialize(m_Window);
    m_View.InitFromMainScreen(m_Window.Width(), m_Window.Height(), WindowInterfaceOrientation(m_Window));
    // Headless, presented frames are shown nowhere.
    DisplayManager::Instance().MainDisplay()->SetMainView(&m_View, m_Window.IsWindowed() ? &m_Window : nullptr);
    InstallShellKeyboard(m_RunLoop, m_Window);
    CreateViewHierarchy();
    return true;
}

void NorvoAppController::CreateViewHierarchy()
{
    m_RootController = CreateRootViewController();
    m_View.SetContentScale(GetMainScreen().scale);
    // The splash screen has to exist before the next steps: the activity indicator is attached to
    // it, and ShowSplashInWindow composes its picture from it.
    ShowSplashScreen(m_Window.Width(), m_Window.Height());
    const BundleInfo& bundle = GetBundleInfo();
    // -1 stands for a bundle that names no indicator style.
    ShowActivityIndicator(GetSplashScreen(), bundle.hasActivityIndicatorStyle ? bundle.activityIndicatorStyle : -1);
    ShowSplashInWindow();
}

// Puts the splash into the window without the engine, which has no graphics yet. The indicator is
// drawn after the splash so that it lies on top, and the observer is told of the picture as frame
// 0.
void NorvoAppController::ShowSplashInWindow()
{
    PixelImage shown;
    GetSplashScreen()->Compose(shown, m_Window.Width(), m_Window.Height());
    DrawActivityIndicator(shown);
    m_Window.Present(shown);
    Shown(0);
}

// Before the engine has started, an activation only schedules the start, and m_StartScheduled
// keeps a second activation from scheduling it again. Afterwards it gives the focus back.
void NorvoAppController::DidBecomeActive()
{
    ConsolePrintfDebug("-> applicationDidBecomeActive()\n");
    if (m_EngineStarted)
    {
        // Unpauses only after a resign that stayed in force. A player that kept running in the
        // background had the flag cleared in WillResignActive, so it just regains the focus.
        if (m_DidResignActive)
            m_Engine.setPaused(false);
        m_Engine.setFocus(true);
    }
    else if (!m_StartScheduled)
    {
        // Start-up goes on at the run loop's next pass, after this event has returned.
        m_StartScheduled = true;
        m_RunLoop.PerformOnNextPass([this] { StartNorvo(); });
    }
    m_DidResignActive = false;
}

void NorvoAppController::WillResignActive()
{
    ConsolePrintfDebug("-> applicationWillResignActive()\n");
    // Raised first, so the last frame drawn while resigning is not presented.
    m_DidResignActive = true;
    if (m_EngineStarted)
    {
        m_Engine.setFocus(false);
        // Before the pause: the movie's view going away resumes the engine.
        StopFullScreenMovie();
        m_Engine.setPaused(true);
        FrameTick(true);
        // A player that runs in the background stayed running: it goes on ticking and presenting while
        // another window has the focus.
        if (!m_Engine.isPaused())
            m_DidResignActive = false;
    }
}

void NorvoAppController::DidEnterBackground()
{
    ConsolePrintfDebug("-> applicationDidEnterBackground()\n");
}

void NorvoAppController::WillEnterForeground()
{
    ConsolePrintfDebug("-> applicationWillEnterForeground()\n");
    // Before graphics are up there is no surface to bring back.
    if (m_GraphicsInitialized)
        m_View.RecreateGLESSurfaceIfNeeded();
}

void NorvoAppController::DidReceiveMemoryWarning()
{
    ConsolePrintf("WARNING -> applicationDidReceiveMemoryWarning()\n");
}

void NorvoAppController::WillTerminate()
{
    if (m_Terminated)
        return;
    ConsolePrintfDebug("-> applicationWillTerminate()\n");
    // Set before the shutdown, and from then on HandleEvent drops further events and a start still
    // waiting in the run loop returns at once. The display link goes before the engine, so no tick
    // reaches an engine that is shut down.
    m_Terminated = true;
    m_DisplayLink.reset();
    m_Engine.shutdown();
}

bool NorvoAppController::OpenURL(const std::string& url, const std::string& sourceApplication,
                                 const std::string& annotation)
{
    Notification notification;
    notification.name = "kNorvoOnOpenURL";
    notification.object = this;
    // Empty parts are left out, so an observer recognizes an absent value by its missing key.
    if (!url.empty())
        notification.userInfo["url"] = url;
    if (!sourceApplication.empty())
        notification.userInfo["sourceApplication"] = sourceApplication;
    if (!annotation.empty())
        notification.userInfo["annotation"] = annotation;
    NotificationCenter::Default().Post(notification);
    return true;
}

void NorvoAppController::DidReceiveRemoteNotification(const PropertyListValue& payload)
{
    // Observers get the address of the caller's payload, not a copy; one that needs it later has
    // to copy it.
    NotificationCenter::Default().Post("kNorvoDidReceiveRemoteNotification", &payload);
    NotificationServices::DidReceiveRemoteNotification(payload);
}

void NorvoAppController::DidRegisterForRemoteNotifications(const std::vector<uint8_t>& deviceToken)
{
    NotificationCenter::Default().Post("kNorvoDidRegisterForRemoteNotificationsWithDeviceToken", &deviceToken);
    NotificationServices::DidRegisterForRemoteNotifications(deviceToken);
}

void NorvoAppController::DidFailToRegisterForRemoteNotifications(const std::string& localizedDescription)
{
    NotificationCenter::Default().Post("kNorvoDidFailToRegisterForRemoteNotificationsWithError", &localizedDescription);
    NotificationServices::DidFailToRegisterForRemoteNotifications(localizedDescription);
}

void NorvoAppController::HandleEvent(ApplicationEvent event)
{
    if (m_Terminated)
        return;
    switch (event)
    {
    case ApplicationEvent::kBecomeActive:
        DidBecomeActive();
        break;
    case ApplicationEvent::kResignActive:
        WillResignActive();
        break;
    case ApplicationEvent::kEnterBackground:
        DidEnterBackground();
        break;
    case ApplicationEvent::kEnterForeground:
        WillEnterForeground();
        break;
    case ApplicationEvent::kMemoryWarning:
        DidReceiveMemoryWarning();
        break;
    case ApplicationEvent::kTerminate:
        WillTerminate();
        break;
    }
}

// The order matters: graphics come up before the display list is refreshed and the level loaded,
// the game's view replaces the splash once the level is there, and the display link is made after
// the first frame, so regular ticks begin with everything in place.
void NorvoAppController::StartNorvo()
{
    // Termination can arrive between the scheduling and this call; that case returns silently,
    // while a second start is reported.
    if (m_EngineStarted || m_Terminated)
    {
        if (m_EngineStarted)
            NORVO_ERROR("[NorvoAppController startNorvo:] called after Norvo has been initialized");
        return;
    }
    m_Engine.startGraphics();
    DisplayManager::Instance().UpdateDisplayListInNorvo();
    UpdateOrientationFromController(GetSplashScreenController());
    m_Engine.loadStartLevel();
    ShowGameUI();
    CreateDisplayLink();
    m_Engine.setFocus(true);
}

void NorvoAppController::ShowGameUI()
{
    HideActivityIndicator();
    HideSplashScreen();
    UpdateOrientationFromController(m_RootController.get());
    m_View.RecreateGLESSurface();
    // Raised only now, so the orientation updates made during start-up skip finishRendering in
    // OrientNorvo. The frame rendered below already counts as the engine's.
    m_EngineStarted = true;
    m_GameUIShown = true;
    // The first frame renders with the game's view in place but is not presented.
    RenderUnpresentedFrame();
    Repaint();
}

// Requests 1 to 4 choose a controller locked to that orientation, but only from system version 8
// on; 5 and older systems get the default one. Request 3 gives the landscape-left controller on
// version 8 and the default controller on version 7.
std::unique_ptr<NorvoViewControllerBase> NorvoAppController::CreateRootViewController()
{
    std::unique_ptr<NorvoViewControllerBase> controller;
    const int requested = m_Engine.requestedOrientation();
    if (!GetSystemVersionFlags().atLeast8_0 || requested == 5)
        controller.reset(new NorvoDefaultViewController);
    else if (requested == 1)
        controller.reset(new NorvoPortraitOnlyViewController);
    else if (requested == 2)
        controller.reset(new NorvoPortraitUpsideDownOnlyViewController);
    else if (requested == 3)
        controller.reset(new NorvoLandscapeLeftOnlyViewController);
    else if (requested == 4)
        controller.reset(new NorvoLandscapeRightOnlyViewController);
    else
    {
        // No orientation requested (yet): the controller that follows the engine's permissions.
        controller.reset(new NorvoDefaultViewController);
    }
    controller->SetView(&m_View);
    controller->AssignNorvoView(&m_View);
    // The starting orientation comes from the window's shape, not from the request.
    controller->SetInterfaceOrientation(WindowInterfaceOrientation(m_Window));
    return controller;
}

// The controller passed in must not be null. The old one lets go of the view before the assignment
// destroys it; the view belongs to the application controller and lives on.
void NorvoAppController::TransitionToViewController(std::unique_ptr<NorvoViewControllerBase> controller)
{
    if (m_RootController)
        m_RootController->SetView(nullptr);
    controller->SetView(&m_View);
    m_RootController = std::move(controller);
    m_View.LayoutSubviews();
}

// Requests 1 to 4 turn the view only when it is not already that way: 3 with the content at 1
// calls OrientNorvo(3), 3 with the content at 3 does nothing. Request 5 makes a new root
// controller once, on entering automatic mode, and the flag stops later checks from repeating it.
// A fixed request clears the flag, so going back to 5 makes one again. Other values change
// nothing.
void NorvoAppController::CheckOrientationRequest()
{
    const int requested = m_Engine.requestedOrientation();
    if (requested >= 1 && requested <= 4)
    {
        if (requested != m_View.ContentOrientation())
            OrientNorvo(requested);
        m_AutomaticOrientationActive = false;
    }
    else if (requested == 5)
    {
        if (!m_AutomaticOrientationActive)
            TransitionToViewController(CreateRootViewController());
        m_AutomaticOrientationActive = true;
    }
}

// The GPU finishes the frames it holds before the views change size under it.
void NorvoAppController::OrientNorvo(int orientation)
{
    // The engine's table may lack finishRendering, so the entry is tested before the call.
    if (m_EngineStarted && m_Engine.finishRendering)
        m_Engine.finishRendering();
    // The keyboard is told before and after, so the whole change of controller and layout falls
    // between the two calls.
    KeyboardDelegate::StartReorientation();
    OnForcedOrientation(orientation);
    m_StatusBarOrientation = ToUIInterfaceOrientation(orientation);
    KeyboardDelegate::FinishReorientation();
}

// The view hears of the turn before the controller is replaced and of its end after
// TransitionToViewController has laid out the subviews.
void NorvoAppController::OnForcedOrientation(int orientation)
{
    m_View.WillRotateTo(orientation);
    TransitionToViewController(CreateRootViewController());
    m_View.DidRotate();
}

void NorvoAppController::UpdateOrientationFromController(const ShellViewController* controller)
{
    if (!controller)
        return;
    // The orientation is read before OrientNorvo runs. That matters when the root controller
    // itself is passed in, as ShowGameUI does, because OrientNorvo destroys it on the way.
    OrientNorvo(FromUIInterfaceOrientation(controller->InterfaceOrientation(), nullptr));
}

void NorvoAppController::RefreshAllowedOrientations()
{
    // The next orientation check makes the root controller afresh, with the permissions now in force.
    m_AutomaticOrientationActive = false;
}

// The pointer holds only until the next transition replaces the controller, so callers should ask
// again and not keep it.
ShellViewController* NorvoAppController::RootViewController() const
{
    return m_RootController.get();
}

// Takes ownership; a delegate set earlier is destroyed here.
void NorvoAppController::SetRenderDelegate(std::unique_ptr<RenderPluginDelegate> delegate)
{
    m_RenderDelegate = std::move(delegate);
}

// A null observer turns the reports off. The context is handed back unchanged at each report and
// is not owned, so it must stay valid while the observer is set.
void NorvoAppController::SetShownObserver(ShownObserver observer, void* context)
{
    m_ShownObserver = observer;
    m_ShownContext = context;
}

void NorvoAppController::Shown(uint32_t frame)
{
    if (m_ShownObserver)
        m_ShownObserver(m_ShownContext, m_Window, frame);
}

// Null before a controller is made and after the current one is destroyed.
NorvoAppController* GetAppController()
{
    return s_Controller;
}
