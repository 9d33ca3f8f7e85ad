// The application controller's rendering side: the rendering-API choice, the display link and its
// interval rules, the frame tick and the present.
#include "Classes/NorvoAppController.h"

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/PlayerEntryPoints.h"
#include "Classes/ShellEnvironment.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Platform/UIKit/DisplayLink.h"
#include "Platform/UIKit/LaunchGLContext.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Platform/URLLoading/URLConnection.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"

namespace
{
void DisplayLinkTick(void* controller)
{
    static_cast<NorvoAppController*>(controller)->RepaintDisplayLink();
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

void NorvoAppController::CreateDisplayLink()
{
    m_DisplayLink.reset(new DisplayLink(m_Clock, &DisplayLinkTick, this));
    m_DisplayLink->SetFrameInterval(DisplayLinkIntervalAtCreation(m_Engine.targetFrameRate()));
}

void NorvoAppController::CallbackFramerateChange(int frameRate)
{
    if (m_DisplayLink)
        m_DisplayLink->SetFrameInterval(DisplayLinkIntervalOnChange(frameRate));
}

void NorvoAppController::RepaintDisplayLink()
{
    if (!m_DidResignActive)
        Repaint();
}

void NorvoAppController::Repaint()
{
    CheckOrientationRequest();
    m_View.RecreateSurfaceIfNeeded();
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
    if (forced)
        m_Engine.runFrameEvenIfPaused();
    else
        ran = m_Engine.runFrame();
    if (ran)
        ++m_FramesRun;
}

void NorvoAppController::CallbackGfxInited()
{
    if (LaunchGLContext* context = NorvoGetMainGLESContext())
        context->MakeCurrent();
    m_GraphicsInitialized = true;
    m_View.RecreateSurface();
    if (IsGfxDevice() && m_BackBuffer.Prepare(m_View.Surface().width, m_View.Surface().height, kNorvoViewBackground))
        m_BackBuffer.HandToDevice(GetGfxDevice());
}

void NorvoAppController::CallbackPresent()
{
    if (m_ShowingGameUI || m_DidResignActive)
        return;
    PixelImage shown;
    if (IsGfxDevice() && m_BackBuffer.Valid())
    {
        // The device rendered offscreen; a surface rebuilt at another size resizes the back buffer.
        if (m_BackBuffer.Width() != m_View.Surface().width || m_BackBuffer.Height() != m_View.Surface().height)
        {
            if (m_BackBuffer.Prepare(m_View.Surface().width, m_View.Surface().height, kNorvoViewBackground))
                m_BackBuffer.HandToDevice(GetGfxDevice());
        }
        else
            m_BackBuffer.ReadPixels(shown);
    }
    if (shown.Empty())
    {
        // Without a device the shell draws its own frame.
        m_View.DrawFrame(m_FramesPresented + 1);
        shown = m_View.Surface();
    }
    DrawActivityIndicator(shown);
    m_Window.Present(shown);
    ++m_FramesPresented;
    Shown(m_FramesPresented);
}

int NorvoSelectedRenderingAPI()
{
    NorvoAppController* controller = GetAppController();
    return controller ? controller->RenderingAPI() : 0;
}
