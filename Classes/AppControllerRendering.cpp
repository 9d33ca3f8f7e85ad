// The application controller's rendering side: the rendering-API choice, the display link and its
// interval rules, the frame tick and the present.
#include "Classes/NorvoAppController.h"

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/Display/DisplayConnection.h"
#include "Classes/Norvo/Display/DisplayManager.h"
#include "Classes/Norvo/Display/DisplaySurface.h"
#include "Classes/Norvo/Display/GlesHelper.h"
#include "Classes/Norvo/Display/MainThreadRenderingScope.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/ShellEnvironment.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Platform/UIKit/DisplayLink.h"
#include "Platform/UIKit/LaunchGLContext.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Platform/URLLoading/URLConnection.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"

namespace
{
void DisplayLinkTick(void* controller)
{
    static_cast<NorvoAppController*>(controller)->RepaintDisplayLink();
}

// The main display's surface renders on a GL context; without one (the shell's own tests) the shell
// draws its frames itself.
bool HasRenderingSurface()
{
    DisplayConnection* main = DisplayManager::Instance().MainDisplay();
    const NorvoDisplaySurfaceGLES* surface = main ? main->SurfaceGLES() : nullptr;
    return surface && surface->context;
}

// Every display's surface around one pass of the player loop.
void PrepareDisplaysForFrame()
{
    if (HasRenderingSurface())
        DisplayManager::Instance().PrepareRendering();
}

void TeardownDisplaysAfterFrame()
{
    if (HasRenderingSurface())
        DisplayManager::Instance().TeardownRendering();
}
} // namespace

int DisplayLinkIntervalAtCreation(int targetFrameRate)
{
    // The entry point's value is clamped already; a raw engine value is clamped the same way.
    return static_cast<int>(60.0 / ClampTargetFrameRate(targetFrameRate));
}

int DisplayLinkIntervalOnChange(int frameRate)
{
    if (frameRate < 1)
        return 1;
    const int interval = static_cast<int>(60.0 / frameRate);
    return interval < 1 ? 1 : interval;
}

void NorvoAppController::SelectRenderingAPI()
{
    if (m_RenderingAPISelected)
    {
        NORVO_ERROR("[NorvoAppController selectRenderingApi] called twice");
        return;
    }
    m_RenderingAPISelected = true;
    m_RenderingAPI = ChooseRenderingAPI(GetSystemVersionFlags(), m_Engine.isRenderingAPIAllowed, m_Probes);
}

namespace
{
// Said at the display link's creation and at each change, so a run's log shows the pace its scripts
// asked for (the first level's scripts wake before the link exists).
void ReportFrameInterval(int frameRate, int interval)
{
    ConsolePrintfDebug("-> target frame rate %d: a frame every %d display refresh(es)\n", frameRate, interval);
}
} // namespace

void NorvoAppController::CreateDisplayLink()
{
    m_DisplayLink.reset(new DisplayLink(m_Clock, &DisplayLinkTick, this));
    const int interval = DisplayLinkIntervalAtCreation(m_Engine.targetFrameRate());
    m_DisplayLink->SetFrameInterval(interval);
    ReportFrameInterval(ClampTargetFrameRate(m_Engine.targetFrameRate()), interval);
}

void NorvoAppController::CallbackFramerateChange(int frameRate)
{
    if (!m_DisplayLink)
        return;
    const int interval = DisplayLinkIntervalOnChange(frameRate);
    m_DisplayLink->SetFrameInterval(interval);
    ReportFrameInterval(frameRate, interval);
}

void NorvoAppController::RepaintDisplayLink()
{
    if (!m_DidResignActive)
        Repaint();
}

void NorvoAppController::Repaint()
{
    CheckOrientationRequest();
    m_View.RecreateGLESSurfaceIfNeeded();
    if (!m_Engine.isPaused())
        FrameTick(false);
}

void NorvoAppController::FrameTick(bool forced)
{
    bool ran = true;
    // Web transfers deliver their events between frames, as the run loop would.
    URLLoadingPoll();
    if (m_Engine.inputFrame)
        m_Engine.inputFrame();
    PrepareDisplaysForFrame();
    if (forced)
        m_Engine.runFrameEvenIfPaused();
    else
        ran = m_Engine.runFrame();
    TeardownDisplaysAfterFrame();
    if (ran)
        ++m_FramesRun;
}

void NorvoAppController::RenderUnpresentedFrame()
{
    m_SkipPresent = true;
    if (!m_Engine.isPaused())
        FrameTick(false);
    m_SkipPresent = false;
}

void NorvoAppController::RenderPresentedFrame()
{
    if (!m_Engine.isPaused())
        FrameTick(false);
}

void NorvoAppController::CallbackGfxInited()
{
    MainThreadRenderingScope rendering;
    if (LaunchGLContext* context = NorvoGetMainGLESContext())
        context->MakeCurrent();
    if (m_RenderingAPI == apiOpenGLES2 || m_RenderingAPI == apiOpenGLES3)
        InitRenderingGLES();
    m_GraphicsInitialized = true;
    m_View.RecreateGLESSurface();
    DisplayConnection* main = DisplayManager::Instance().MainDisplay();
    main->Surface()->capturesScreenshots = 1;
    if (m_RenderDelegate)
        m_RenderDelegate->MainDisplayInited(main->Surface());
}

void NorvoAppController::CallbackPresent()
{
    if (m_SkipPresent || m_DidResignActive)
        return;
    if (HasRenderingSurface())
        DisplayManager::Instance().Present();
    else
    {
        // Without a GL context the shell draws its own frame.
        m_View.DrawFrame(m_FramesPresented + 1);
        PixelImage shown = m_View.Frame();
        DrawActivityIndicator(shown);
        m_Window.Present(shown);
    }
    ++m_FramesPresented;
    Shown(m_FramesPresented);
}
