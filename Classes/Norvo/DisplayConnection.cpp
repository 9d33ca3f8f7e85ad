#include "Classes/Norvo/DisplayConnection.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/Norvo/DisplaySurface.h"
#include "Classes/Norvo/GlesHelper.h"
#include "Classes/Norvo/MainThreadRenderingScope.h"
#include "Classes/Norvo/PlayerEntryPoints.h"
#include "Classes/RenderingApiChoice.h"
#include "Classes/UI/NorvoRenderingView.h"

namespace
{
void StopProgram(const char* assertion)
{
    std::fprintf(stderr, "Assertion failed: %s\n", assertion);
    std::abort();
}
} // namespace

double ScreenScale(const UIScreen& screen)
{
    return screen.nativeScale > 0.0 ? screen.nativeScale : screen.scale;
}

DisplayConnection::DisplayConnection(const UIScreen& screen) : m_Screen(screen)
{
    m_ScreenWidth = static_cast<float>(screen.modeWidth);
    m_ScreenHeight = static_cast<float>(screen.modeHeight);
}

DisplayConnection::~DisplayConnection()
{
    if (!m_Surface)
        return;
    if (m_Surface->api != apiMetal)
    {
        MainThreadRenderingScope rendering;
        DestroySystemSurfaceGLES(m_Surface);
        DestroyTargetSurfaceGLES(m_Surface);
        DestroyDepthSurfaceGLES(m_Surface);
        DestroyRenderBuffersGLES(m_Surface);
    }
    m_Surface->layer = nullptr;
    m_Surface->context = nullptr;
    delete m_Surface;
}

void DisplayConnection::SetMainView(ShellView* view, WindowBackend* window)
{
    m_View = view;
    m_Layer.window = window;
    if (m_View)
        UpdateScreenSize();
}

DisplayConnection* DisplayConnection::CreateView(bool useForRendering, bool)
{
    if (m_View)
        return this;
    // The main screen's view comes from the application (SetMainView).
    m_OwnedView.reset(useForRendering ? new NorvoRenderingView : new ShellView);
    m_OwnedView->SetBounds(m_Screen.modeWidth, m_Screen.modeHeight);
    m_View = m_OwnedView.get();
    m_View->SetContentScale(ScreenScale(m_Screen));
    UpdateScreenSize();
    return this;
}

void DisplayConnection::UpdateScreenSize()
{
    if (!m_View)
        return;
    const double scale = ScreenScale(m_Screen);
    m_ScreenWidth = static_cast<float>(m_View->BoundsWidth() * scale);
    m_ScreenHeight = static_cast<float>(m_View->BoundsHeight() * scale);
    m_Layer.drawableWidth = static_cast<int>(m_ScreenWidth);
    m_Layer.drawableHeight = static_cast<int>(m_ScreenHeight);
}

void DisplayConnection::InitRendering()
{
    if (m_Surface)
        return;
    // Zero-filled, as the record's users expect of a fresh surface.
    m_Surface = new NorvoDisplaySurfaceGLES();
    m_Surface->layer = &m_Layer;
    // Every display's context shares the launch context's objects. The main display renders on the
    // launch context itself: the device was made on it, and framebuffers are not shared.
    LaunchGLContext* launch = NorvoGetMainGLESContext();
    m_Surface->context = m_Screen.isMain ? launch : (launch ? CreateGLESContext(launch) : nullptr);
    m_Surface->api = NorvoSelectedRenderingAPI();
}

bool DisplayConnection::HasSystemBuffer() const
{
    return m_Surface && m_Surface->systemFB != 0;
}

void DisplayConnection::RecreateSurface(const RenderingSurfaceParams& params)
{
    MainThreadRenderingScope rendering;
    InitRendering();
    UpdateScreenSize();
    NorvoDisplaySurfaceGLES* s = m_Surface;
    const bool canMultisample = GetGlesSurfaceCapabilities().canMultisample;
    const bool systemSizeChanged =
        static_cast<float>(s->systemW) != m_ScreenWidth || static_cast<float>(s->systemH) != m_ScreenHeight;
    const bool msaaChanged = canMultisample && s->msaaSamples != params.msaaSamples;
    const bool sizeUnchanged =
        (params.renderW >= 1 ? s->targetW == static_cast<uint32_t>(params.renderW) : s->targetW == s->systemW) &&
        (params.renderH >= 1 ? s->targetH == static_cast<uint32_t>(params.renderH) : s->targetH == s->systemH) &&
        !systemSizeChanged;
    const bool recreateDepth = !sizeUnchanged || (s->use24bitDepth != 0) != params.use24bitDepth || msaaChanged;
    const bool recreateTarget =
        !sizeUnchanged || msaaChanged || (s->useCVTextureCache != 0) != params.useCVTextureCache;

    s->useCVTextureCache = params.useCVTextureCache;
    s->use32bitColor = params.use32bitColor;
    s->use24bitDepth = params.use24bitDepth;
    s->systemW = static_cast<uint32_t>(m_ScreenWidth);
    s->systemH = static_cast<uint32_t>(m_ScreenHeight);
    s->targetW = params.renderW >= 1 ? static_cast<uint32_t>(params.renderW) : s->systemW;
    s->targetH = params.renderH >= 1 ? static_cast<uint32_t>(params.renderH) : s->systemH;
    s->msaaSamples = canMultisample ? params.msaaSamples : 0;

    bool any = false;
    if (systemSizeChanged || !HasSystemBuffer())
    {
        CreateSystemSurfaceGLES(s);
        ++m_Recreations.system;
        any = true;
    }
    if (recreateTarget)
    {
        CreateTargetSurfaceGLES(s);
        ++m_Recreations.target;
        any = true;
    }
    if (recreateDepth)
    {
        CreateDepthSurfaceGLES(s);
        ++m_Recreations.depth;
        any = true;
    }
    if (any)
    {
        CreateRenderBuffersGLES(s);
        ++m_Recreations.engineHandles;
    }
}

void DisplayConnection::RequestRenderingResolution(float width, float height)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_NeedRecreateSurface = true;
}

void DisplayConnection::Present()
{
    if (!m_Surface)
        return;
    PreparePresentGLES(m_Surface);
    PresentGLES(m_Surface);
    if (!m_NeedRecreateSurface)
        return;
    RenderingSurfaceParams params;
    params.msaaSamples = m_Surface->msaaSamples;
    params.renderW = static_cast<int>(m_RequestedWidth);
    params.renderH = static_cast<int>(m_RequestedHeight);
    params.use32bitColor = m_Surface->use32bitColor != 0;
    params.use24bitDepth = m_Surface->use24bitDepth != 0;
    params.useCVTextureCache = m_Surface->cvTextureCache != nullptr;
    RecreateSurface(params);
    m_NeedRecreateSurface = false;
    m_RequestedWidth = static_cast<float>(m_Surface->targetW);
    m_RequestedHeight = static_cast<float>(m_Surface->targetH);
}

NorvoDisplaySurfaceBase* DisplayConnection::Surface() const
{
    return m_Surface;
}

NorvoDisplaySurfaceGLES* DisplayConnection::SurfaceGLES() const
{
    if (m_Surface && m_Surface->api == apiMetal)
        StopProgram("_surface->api != apiMetal");
    return m_Surface;
}
