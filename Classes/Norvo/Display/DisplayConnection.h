#pragma once
// One screen the game can render to: the screen, its view (the main view on the main screen, a view of
// its own elsewhere), and its rendering surface with the rules of when each buffer group is rebuilt.
// Made without view or surface; the surface record is allocated by InitRendering and filled by the
// first RecreateSurface. The surface is of the API chosen at start-up (GLES or Metal), and every
// surface operation goes to that API's helper. Owned by the DisplayManager. Main thread only.
#include <memory>

#include "Platform/Metal/MetalLayer.h"
#include "Platform/UIKit/EAGLLayer.h"
#include "Platform/UIKit/UIScreen.h"

class ShellView;
class WindowBackend;
struct NorvoDisplaySurfaceBase;
struct NorvoDisplaySurfaceGLES;
struct NorvoDisplaySurfaceMTL;
struct RenderingSurfaceParams;

// How often each group was (re)built on this connection.
struct SurfaceRecreations
{
    int system = 0;
    int target = 0;
    int depth = 0;
    int engineHandles = 0;
};

class DisplayConnection
{
  public:
    explicit DisplayConnection(const UIScreen& screen);
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    const UIScreen& Screen() const { return m_Screen; }
    ShellView* View() const { return m_View; }
    // The main screen's view is the application's main view; frames of its layer go to `window` (null:
    // shown nowhere, headless). Another screen gets a rendering view of its own.
    void SetMainView(ShellView* view, WindowBackend* window);
    DisplayConnection* CreateView(bool useForRendering, bool showRightAway = true);
    void UpdateScreenSize();
    float ScreenWidth() const { return m_ScreenWidth; }
    float ScreenHeight() const { return m_ScreenHeight; }

    void InitRendering();
    void RecreateSurface(const RenderingSurfaceParams& params);
    // Takes effect after the next present.
    void RequestRenderingResolution(float width, float height);
    void Present();
    float RequestedRenderingWidth() const { return m_RequestedWidth; }
    float RequestedRenderingHeight() const { return m_RequestedHeight; }

    NorvoDisplaySurfaceBase* Surface() const;
    // Stop the program when the surface is of the other API.
    NorvoDisplaySurfaceGLES* SurfaceGLES() const;
    NorvoDisplaySurfaceMTL* SurfaceMTL() const;
    // GLES: a system framebuffer exists; Metal: the surface has its layer.
    bool HasSystemBuffer() const;
    const SurfaceRecreations& Recreations() const { return m_Recreations; }
    EAGLLayer& Layer() { return m_Layer; }
    // The view's layer when Metal draws it (made with the surface).
    const CAMetalLayerRef& MetalLayer() const { return m_MetalLayer; }

  private:
    UIScreen m_Screen;
    bool m_NeedRecreateSurface = false;
    float m_RequestedWidth = -1.0f;
    float m_RequestedHeight = -1.0f;
    ShellView* m_View = nullptr;
    std::unique_ptr<ShellView> m_OwnedView;
    float m_ScreenWidth = 0.0f;
    float m_ScreenHeight = 0.0f;
    EAGLLayer m_Layer; // the view's layer
    CAMetalLayerRef m_MetalLayer;
    NorvoDisplaySurfaceBase* m_Surface = nullptr; // GLES or Metal record, by its api
    SurfaceRecreations m_Recreations;
};

// The screen's nativeScale where it answers it, else its scale.
double ScreenScale(const UIScreen& screen);
