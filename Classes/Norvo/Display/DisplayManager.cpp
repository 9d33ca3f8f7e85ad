/*
 * Keeps one connection per screen and drives the frame steps over those that have a surface. The
 * free functions reach the single manager through Instance, look a connection up by identity and
 * bring up its view and surface on first use. A frame runs PrepareRendering, then Present, then
 * TeardownRendering, each inside a MainThreadRenderingScope. A change of screens updates the map
 * first and then sends the whole handle list to the scripts.
 */
#include "Classes/Norvo/Display/DisplayManager.h"

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/Display/DisplayConnection.h"
#include "Classes/Norvo/Display/DisplayListEntryPoints.h"
#include "Classes/Norvo/Display/DisplaySurface.h"
#include "Classes/Norvo/Display/GlesHelper.h"
#include "Classes/Norvo/Display/MainThreadRenderingScope.h"
#include "Classes/Norvo/Display/MetalHelper.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/RenderingApiChoice.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
// The frame start of a display's surface: Metal takes the frame's drawable, GLES has nothing to do.
void StartFrame(DisplayConnection& display)
{
    if (display.Surface()->api == apiMetal)
        StartFrameMTL(display.SurfaceMTL());
    else
        StartFrameGLES(display.SurfaceGLES());
}

DisplayManager* s_DisplayManager = nullptr;

// Handed to the GLES helper as a function, so the helper asks for the current main surface at each
// use and holds no pointer that could go stale. It answers null without a manager, a main display
// or a surface.
NorvoDisplaySurfaceBase* MainDisplaySurface()
{
    DisplayConnection* main = s_DisplayManager ? s_DisplayManager->MainDisplay() : nullptr;
    return main ? main->Surface() : nullptr;
}
} // namespace

void DisplayManager::Initialize(const WindowBackend& window)
{
    if (s_DisplayManager)
    {
        NORVO_ERROR("[DisplayManager Initialize] called after creating handler");
        return;
    }
    std::vector<UIScreen> screens;
    window.ListScreens(screens);
    s_DisplayManager = new DisplayManager(screens);
    SetMainSurfaceSourceGLES(&MainDisplaySurface);
}

DisplayManager& DisplayManager::Instance()
{
    if (!s_DisplayManager)
    {
        s_DisplayManager = new DisplayManager(std::vector<UIScreen>());
        SetMainSurfaceSourceGLES(&MainDisplaySurface);
    }
    return *s_DisplayManager;
}

// Leaves the manager with a main display whatever the list holds. An empty list gets one default
// screen marked as main. If several screens are marked, the highest identity wins, because the map
// is walked in ascending order; if none is, the lowest identity is taken.
DisplayManager::DisplayManager(const std::vector<UIScreen>& screens)
{
    for (const UIScreen& screen : screens)
        RegisterScreen(screen);
    if (m_Connections.empty())
    {
        UIScreen main;
        main.isMain = true;
        RegisterScreen(main);
    }
    for (const auto& entry : m_Connections)
        if (entry.second->Screen().isMain)
            m_MainDisplay = entry.second.get();
    if (!m_MainDisplay)
        m_MainDisplay = m_Connections.begin()->second.get();
}

// Adds a connection, or replaces the one already held for this identity; the old connection is
// destroyed with its view and surface, so pointers to it must not be kept.
void DisplayManager::RegisterScreen(const UIScreen& screen)
{
    std::unique_ptr<DisplayConnection>& slot = m_Connections[screen.identity];
    // The main pointer is cleared before the reset below destroys its target. For a new identity
    // the slot is still null, and the test can then match only a main pointer that is null
    // already.
    if (slot.get() == m_MainDisplay)
        m_MainDisplay = nullptr;
    slot.reset(new DisplayConnection(screen));
    if (screen.isMain)
        m_MainDisplay = slot.get();
}

DisplayConnection* DisplayManager::Display(int screenIdentity) const
{
    auto found = m_Connections.find(screenIdentity);
    return found == m_Connections.end() ? nullptr : found->second.get();
}

// Connections without a surface are skipped, so a block may use Surface() unchecked. The block
// must not remove connections, since the map is being walked.
void DisplayManager::EnumerateDisplays(const std::function<void(DisplayConnection&)>& block) const
{
    for (const auto& entry : m_Connections)
        if (entry.second->Surface())
            block(*entry.second);
}

// Surfaces start their frames before the API-wide step, which needs the main surface. Metal is
// given that surface here; GLES fetches it through the function set at creation.
void DisplayManager::PrepareRendering()
{
    MainThreadRenderingScope rendering;
    EnumerateDisplays([](DisplayConnection& display) { StartFrame(display); });
    if (NorvoSelectedRenderingAPI() == apiMetal)
        PrepareRenderingMTL(m_MainDisplay && m_MainDisplay->Surface() ? m_MainDisplay->SurfaceMTL() : nullptr);
    else
        PrepareRenderingGLES();
}

void DisplayManager::TeardownRendering()
{
    MainThreadRenderingScope rendering;
    EnumerateDisplays(
        [](DisplayConnection& display)
        {
            if (display.Surface()->api == apiMetal)
                EndFrameMTL(display.SurfaceMTL());
            else
                EndFrameGLES(display.SurfaceGLES());
        });
    if (NorvoSelectedRenderingAPI() == apiMetal)
        TeardownRenderingMTL();
    else
        TeardownRenderingGLES();
}

void DisplayManager::Present()
{
    MainThreadRenderingScope rendering;
    EnumerateDisplays([](DisplayConnection& display) { display.Present(); });
}

void DisplayManager::ScreenDidConnect(const UIScreen& screen)
{
    RegisterScreen(screen);
    UpdateDisplayListInNorvo();
}

// The order matters: cameras let go of the buffers while the connection still owns them, then the
// connection is destroyed, and the list sent last no longer holds the screen.
void DisplayManager::ScreenDidDisconnect(int screenIdentity)
{
    auto found = m_Connections.find(screenIdentity);
    if (found == m_Connections.end() || found->second.get() == m_MainDisplay)
        return;
    if (const NorvoDisplaySurfaceBase* surface = found->second->Surface())
        NorvoDetachDisplayBuffers(surface->engineColorBuffer, surface->engineDepthBuffer);
    m_Connections.erase(found);
    UpdateDisplayListInNorvo();
}

// The main screen leads whatever its identity; the others follow in ascending order. With screens
// 0, 1 and 2 and main screen 1, the handles are 2, 1, 3.
void DisplayManager::UpdateDisplayListInNorvo()
{
    std::vector<intptr_t> handles;
    if (m_MainDisplay)
        handles.push_back(DisplayHandleForScreen(m_MainDisplay->Screen().identity));
    for (const auto& entry : m_Connections)
        if (entry.second.get() != m_MainDisplay)
            handles.push_back(DisplayHandleForScreen(entry.first));
    NorvoUpdateDisplayList(handles);
}

void DestroyDisplayManager()
{
    delete s_DisplayManager;
    s_DisplayManager = nullptr;
    SetMainSurfaceSourceGLES(nullptr);
}

int DisplayCount()
{
    return DisplayManager::Instance().DisplayCount();
}

bool IsDisplayAvailable(int screenIdentity)
{
    return DisplayManager::Instance().DisplayAvailable(screenIdentity);
}

// Creates what is missing, the view first and then the surface, and does nothing for a connection
// that is already complete. Callers may use Surface() without a check afterwards.
void EnsureDisplayIsInited(DisplayConnection& connection)
{
    if (!connection.View())
        connection.CreateView(true);
    if (!connection.Surface() || !connection.HasSystemBuffer())
    {
        RenderingSurfaceParams params;
        params.msaaSamples = 0;
        params.renderW = -1;
        params.renderH = -1;
        params.use32bitColor = NorvoUse32BitDisplayBuffer();
        params.use24bitDepth = NorvoUse24BitDepthBuffer();
        params.useCVTextureCache = false;
        connection.RecreateSurface(params);
        if (connection.Surface()->api == apiMetal)
            StartFrame(*DisplayManager::Instance().MainDisplay());
        else
            SetCurrentGLESContext(MainDisplayGLESContext());
    }
}

// An unknown screen leaves both outputs as they were, so callers should preset them. Either
// pointer may be null. Asking for the size can itself create the view and surface.
void GetDisplaySystemExtents(int screenIdentity, int* width, int* height)
{
    DisplayConnection* connection = DisplayManager::Instance().Display(screenIdentity);
    if (!connection)
        return;
    EnsureDisplayIsInited(*connection);
    if (width)
        *width = static_cast<int>(connection->Surface()->systemW);
    if (height)
        *height = static_cast<int>(connection->Surface()->systemH);
}

void GetDisplayRenderingBuffers(int screenIdentity, RenderSurfaceBase** color, RenderSurfaceBase** depth)
{
    DisplayConnection* connection = DisplayManager::Instance().Display(screenIdentity);
    if (!connection)
        return;
    EnsureDisplayIsInited(*connection);
    if (color)
        *color = connection->Surface()->engineColorBuffer;
    if (depth)
        *depth = connection->Surface()->engineDepthBuffer;
}

// The main display's request goes through the player's entry point, the others' straight to their
// connection.
void SetDisplayRenderingResolution(int screenIdentity, int width, int height)
{
    DisplayConnection* connection = DisplayManager::Instance().Display(screenIdentity);
    if (!connection)
        return;
    EnsureDisplayIsInited(*connection);
    if (connection == DisplayManager::Instance().MainDisplay())
        NorvoRequestRenderingResolution(static_cast<unsigned>(width), static_cast<unsigned>(height));
    else
        connection->RequestRenderingResolution(static_cast<float>(width), static_cast<float>(height));
}

intptr_t DisplayHandleForScreen(int screenIdentity)
{
    // Widened before the addition, so the sum is not computed in int, where the largest identity
    // would overflow.
    return intptr_t(screenIdentity) + 1;
}

int ScreenIdentityForDisplayHandle(intptr_t handle)
{
    if (handle == 0)
    {
        DisplayConnection* main = DisplayManager::Instance().MainDisplay();
        return main ? main->Screen().identity : -1;
    }
    // The range is checked before the narrowing cast. Handle 3 gives identity 2, while -5 or a
    // value past the int range gives -1 instead of a wrapped identity.
    if (handle < 1 || handle - 1 > INT32_MAX)
        return -1;
    return static_cast<int>(handle - 1);
}

// Falls back to the player's main context while the main display has no surface. For GLES only,
// since SurfaceGLES stops the program on a Metal surface.
LaunchGLContext* MainDisplayGLESContext()
{
    DisplayConnection* main = DisplayManager::Instance().MainDisplay();
    NorvoDisplaySurfaceGLES* surface = main ? main->SurfaceGLES() : nullptr;
    return surface ? surface->context : NorvoGetMainGLESContext();
}
