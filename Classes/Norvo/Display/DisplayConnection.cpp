/*
 * Manages one screen's view and the surface record rendered into it. A view comes from SetMainView
 * or CreateView, and UpdateScreenSize turns its bounds into pixels. RecreateSurface makes the
 * record on first use, compares it with the wanted settings and rebuilds only the groups affected.
 * Present shows the frame and then applies a resolution asked for through
 * RequestRenderingResolution. The api stored in the record decides which of the two record types
 * it is cast to.
 */
#include "Classes/Norvo/Display/DisplayConnection.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/Display/DisplaySurface.h"
#include "Classes/Norvo/Display/GlesHelper.h"
#include "Classes/Norvo/Display/MainThreadRenderingScope.h"
#include "Classes/Norvo/Display/MetalHelper.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPointsMTL.h"
#include "Classes/RenderingApiChoice.h"
#include "Classes/UI/NorvoRenderingView.h"

namespace
{
void StopProgram(const char* assertion)
{
    std::fprintf(stderr, "Assertion failed: %s\n", assertion);
    std::abort();
}

// The groups of a surface, rebuilt through the helper of the surface's API.
enum SurfaceGroup
{
    // The values index the function tables in CreateGroup, so both tables must keep this order.
    kGroupSystem,
    kGroupTarget,
    kGroupDepth,
    kGroupEngineHandles,
};

void CreateGroup(NorvoDisplaySurfaceBase* surface, SurfaceGroup group)
{
    if (surface->api == apiMetal)
    {
        NorvoDisplaySurfaceMTL* s = static_cast<NorvoDisplaySurfaceMTL*>(surface);
        void (*const create[])(NorvoDisplaySurfaceMTL*) = {CreateSystemSurfaceMTL, CreateTargetSurfaceMTL,
                                                           CreateDepthSurfaceMTL, CreateRenderBuffersMTL};
        create[group](s);
        return;
    }
    NorvoDisplaySurfaceGLES* s = static_cast<NorvoDisplaySurfaceGLES*>(surface);
    void (*const create[])(NorvoDisplaySurfaceGLES*) = {CreateSystemSurfaceGLES, CreateTargetSurfaceGLES,
                                                        CreateDepthSurfaceGLES, CreateRenderBuffersGLES};
    create[group](s);
}

// Destroys every group, in the order system, target, depth, engine handles, and frees the record.
void DestroySurface(NorvoDisplaySurfaceBase* surface)
{
    if (surface->api == apiMetal)
    {
        NorvoDisplaySurfaceMTL* s = static_cast<NorvoDisplaySurfaceMTL*>(surface);
        DestroySystemSurfaceMTL(s);
        DestroyTargetSurfaceMTL(s);
        DestroyDepthSurfaceMTL(s);
        DestroyRenderBuffersMTL(s);
        s->layer = nullptr;
        s->device = nullptr;
        delete s;
        return;
    }
    NorvoDisplaySurfaceGLES* s = static_cast<NorvoDisplaySurfaceGLES*>(surface);
    {
        // The inner block ends this scope once the GL objects are destroyed, before the context
        // pointer is cleared and the record freed.
        MainThreadRenderingScope rendering;
        DestroySystemSurfaceGLES(s);
        DestroyTargetSurfaceGLES(s);
        DestroyDepthSurfaceGLES(s);
        DestroyRenderBuffersGLES(s);
    }
    s->layer = nullptr;
    s->context = nullptr;
    delete s;
}

// Whether the system group must be made: GLES without its framebuffer, Metal without the frame's
// drawable texture (between frames).
bool LacksSystemGroup(const NorvoDisplaySurfaceBase* surface)
{
    if (surface->api == apiMetal)
        return !static_cast<const NorvoDisplaySurfaceMTL*>(surface)->systemColorRT;
    return static_cast<const NorvoDisplaySurfaceGLES*>(surface)->systemFB == 0;
}
} // namespace

double ScreenScale(const UIScreen& screen)
{
    // A native scale of 0 or less counts as not reported, and the ordinary scale is used.
    return screen.nativeScale > 0.0 ? screen.nativeScale : screen.scale;
}

DisplayConnection::DisplayConnection(const UIScreen& screen) : m_Screen(screen)
{
    // The mode's size serves until a view exists; UpdateScreenSize then replaces it.
    m_ScreenWidth = static_cast<float>(screen.modeWidth);
    m_ScreenHeight = static_cast<float>(screen.modeHeight);
}

DisplayConnection::~DisplayConnection()
{
    if (m_Surface)
        DestroySurface(m_Surface);
}

void DisplayConnection::SetMainView(ShellView* view, WindowBackend* window)
{
    m_View = view;
    // The window is stored even when the view is null; the size then stays as it was.
    m_Layer.window = window;
    if (m_View)
        UpdateScreenSize();
}

DisplayConnection* DisplayConnection::CreateView(bool useForRendering, bool)
{
    // A view that is already there is kept, whoever made it, and useForRendering has no effect
    // then.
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
    // Bounds times scale gives pixels: 375 by 667 at scale 2 becomes 750 by 1334. RecreateSurface
    // compares these fields with the record to notice a changed screen.
    m_ScreenWidth = static_cast<float>(m_View->BoundsWidth() * scale);
    m_ScreenHeight = static_cast<float>(m_View->BoundsHeight() * scale);
    m_Layer.drawableWidth = static_cast<int>(m_ScreenWidth);
    m_Layer.drawableHeight = static_cast<int>(m_ScreenHeight);
}

void DisplayConnection::InitRendering()
{
    // An existing record is kept, which lets RecreateSurface call this on every pass.
    if (m_Surface)
        return;
    // Zero-filled, as the record's users expect of a fresh surface.
    if (NorvoSelectedRenderingAPI() == apiMetal)
    {
        NorvoDisplaySurfaceMTL* surface = new NorvoDisplaySurfaceMTL();
        m_MetalLayer =
            std::make_shared<CAMetalLayer>(static_cast<uint32_t>(m_ScreenWidth), static_cast<uint32_t>(m_ScreenHeight));
        surface->layer = m_MetalLayer;
        surface->device = NorvoMetalDeviceMTL();
        surface->commandQueue = surface->device ? surface->device->newCommandQueue() : nullptr;
        m_Surface = surface;
    }
    else
    {
        NorvoDisplaySurfaceGLES* surface = new NorvoDisplaySurfaceGLES();
        surface->layer = &m_Layer;
        // Every display's context shares the launch context's objects. The main display renders on
        // the launch context itself: the device was made on it, and framebuffers are not shared.
        LaunchGLContext* launch = NorvoGetMainGLESContext();
        surface->context = m_Screen.isMain ? launch : (launch ? CreateGLESContext(launch) : nullptr);
        m_Surface = surface;
    }
    // Later casts go by this field, so it must match the record type made above.
    m_Surface->api = NorvoSelectedRenderingAPI();
}

bool DisplayConnection::HasSystemBuffer() const
{
    if (!m_Surface)
        return false;
    // Metal is judged by its layer, because its drawable texture is missing between frames while
    // the display is still usable.
    if (m_Surface->api == apiMetal)
        return static_cast<const NorvoDisplaySurfaceMTL*>(m_Surface)->layer != nullptr;
    return static_cast<const NorvoDisplaySurfaceGLES*>(m_Surface)->systemFB != 0;
}

void DisplayConnection::RecreateSurface(const RenderingSurfaceParams& params)
{
    MainThreadRenderingScope rendering;
    InitRendering();
    UpdateScreenSize();
    NorvoDisplaySurfaceBase* s = m_Surface;
    const bool canMultisample = GetGlesSurfaceCapabilities().canMultisample;
    // All comparisons come before the record is overwritten below. A fresh record has a system
    // size of 0 by 0, so it differs from any real screen and every group gets built.
    const bool systemSizeChanged =
        static_cast<float>(s->systemW) != m_ScreenWidth || static_cast<float>(s->systemH) != m_ScreenHeight;
    // Without multisampling support the stored count is 0, and a requested count must not register
    // as a change on every call.
    const bool msaaChanged = canMultisample && s->msaaSamples != params.msaaSamples;
    // A requested side below 1 means the screen's own. On a 1920 by 1080 screen, a request of 1280
    // by 0 compares the target with 1280 by 1080. A changed screen size also counts as a change
    // when the target size is fixed.
    const bool sizeUnchanged =
        (params.renderW >= 1 ? s->targetW == static_cast<uint32_t>(params.renderW) : s->targetW == s->systemW) &&
        (params.renderH >= 1 ? s->targetH == static_cast<uint32_t>(params.renderH) : s->targetH == s->systemH) &&
        !systemSizeChanged;
    // Target and depth are used together, so a new size or sample count rebuilds both. The depth
    // format concerns only the depth group, and the texture-cache choice only the target group.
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
    // The missing-group test matters when the size is the same, as for Metal between frames.
    if (systemSizeChanged || LacksSystemGroup(s))
    {
        CreateGroup(s, kGroupSystem);
        ++m_Recreations.system;
        any = true;
    }
    if (recreateTarget)
    {
        CreateGroup(s, kGroupTarget);
        ++m_Recreations.target;
        any = true;
    }
    if (recreateDepth)
    {
        CreateGroup(s, kGroupDepth);
        ++m_Recreations.depth;
        any = true;
    }
    if (any)
    {
        // Comes after the other groups, so the engine's handles are made from their new state, and
        // is skipped when none was rebuilt.
        CreateGroup(s, kGroupEngineHandles);
        ++m_Recreations.engineHandles;
    }
}

void DisplayConnection::RequestRenderingResolution(float width, float height)
{
    // Only noted here, so the request does not change the surface in mid-frame. A second request
    // before Present replaces the first.
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_NeedRecreateSurface = true;
}

void DisplayConnection::Present()
{
    if (!m_Surface)
        return;
    if (m_Surface->api == apiMetal)
    {
        PreparePresentMTL(SurfaceMTL());
        PresentMTL(SurfaceMTL());
    }
    else
    {
        PreparePresentGLES(SurfaceGLES());
        PresentGLES(SurfaceGLES());
    }
    if (!m_NeedRecreateSurface)
        return;
    RenderingSurfaceParams params;
    params.msaaSamples = m_Surface->msaaSamples;
    // The cast drops fractions: 1280.7 becomes 1280, and 0.5 becomes 0, which RecreateSurface
    // takes as the screen's size.
    params.renderW = static_cast<int>(m_RequestedWidth);
    params.renderH = static_cast<int>(m_RequestedHeight);
    params.use32bitColor = m_Surface->use32bitColor != 0;
    params.use24bitDepth = m_Surface->use24bitDepth != 0;
    // Goes by the cache that exists, not by the stored flag: where none was made, the flag becomes
    // false.
    params.useCVTextureCache = m_Surface->cvTextureCache != nullptr;
    RecreateSurface(params);
    m_NeedRecreateSurface = false;
    // Reads back the size really used, so a request of 0 by 0 on a 1920 by 1080 screen ends as
    // 1920 by 1080.
    m_RequestedWidth = static_cast<float>(m_Surface->targetW);
    m_RequestedHeight = static_cast<float>(m_Surface->targetH);
}

NorvoDisplaySurfaceBase* DisplayConnection::Surface() const
{
    return m_Surface;
}

NorvoDisplaySurfaceGLES* DisplayConnection::SurfaceGLES() const
{
    // A missing surface passes and comes back as null. One of the other API stops the program, as
    // the cast would read it as the wrong record type.
    if (m_Surface && m_Surface->api == apiMetal)
        StopProgram("_surface->api != apiMetal");
    return static_cast<NorvoDisplaySurfaceGLES*>(m_Surface);
}

NorvoDisplaySurfaceMTL* DisplayConnection::SurfaceMTL() const
{
    // The same rule as in SurfaceGLES, with the APIs exchanged.
    if (m_Surface && m_Surface->api != apiMetal)
        StopProgram("_surface->api == apiMetal");
    return static_cast<NorvoDisplaySurfaceMTL*>(m_Surface);
}
