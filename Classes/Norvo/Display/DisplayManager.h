#pragma once
// The screens the game can render to, one DisplayConnection each, keyed by the screen's identity, and
// the frame steps over all their surfaces. One manager per process: Initialize makes it from the
// window's screen list while the application launches (Instance makes an empty-screened one on first
// use otherwise); DestroyDisplayManager ends it (shutdown, tests). Main thread only.
//
//     DisplayManager::Initialize(window);
//     DisplayManager::Instance().MainDisplay()->SetMainView(&view, &window);
//     ... each tick: PrepareRendering(); the player loop with Present() inside; TeardownRendering();
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Platform/UIKit/UIScreen.h"

class DisplayConnection;
class WindowBackend;

class DisplayManager
{
  public:
    // A second Initialize while the manager exists is an error and changes nothing.
    static void Initialize(const WindowBackend& window);
    static DisplayManager& Instance();

    void RegisterScreen(const UIScreen& screen);
    int DisplayCount() const { return static_cast<int>(m_Connections.size()); }
    DisplayConnection* Display(int screenIdentity) const;
    bool DisplayAvailable(int screenIdentity) const { return Display(screenIdentity) != nullptr; }
    DisplayConnection* MainDisplay() const { return m_MainDisplay; }
    // Every connection that has a surface, in screen order.
    void EnumerateDisplays(const std::function<void(DisplayConnection&)>& block) const;

    void PrepareRendering();
    void TeardownRendering();
    void Present();

    // Each change reaches the scripts' display list. A leaving screen's buffers are first taken from
    // every camera that renders into them. A screen that was never registered is ignored; the main
    // screen cannot leave.
    void ScreenDidConnect(const UIScreen& screen);
    void ScreenDidDisconnect(int screenIdentity);
    // The scripts' display list from the registered screens (at the first activation, and on changes).
    void UpdateDisplayListInNorvo();

  private:
    explicit DisplayManager(const std::vector<UIScreen>& screens);
    friend void DestroyDisplayManager();

    std::map<int, std::unique_ptr<DisplayConnection>> m_Connections;
    DisplayConnection* m_MainDisplay = nullptr;
};

void DestroyDisplayManager();

// The display functions the engine's display queries go through; a screen is named by its identity.
int DisplayCount();
bool IsDisplayAvailable(int screenIdentity);
void EnsureDisplayIsInited(DisplayConnection& connection);
void GetDisplaySystemExtents(int screenIdentity, int* width, int* height);
struct RenderSurfaceBase;
void GetDisplayRenderingBuffers(int screenIdentity, RenderSurfaceBase** color, RenderSurfaceBase** depth);
void SetDisplayRenderingResolution(int screenIdentity, int width, int height);
// Managed display handles: 0 names the main screen, n the screen of identity n - 1. A handle that
// names no screen answers -1, which no screen has.
intptr_t DisplayHandleForScreen(int screenIdentity);
int ScreenIdentityForDisplayHandle(intptr_t handle);
class LaunchGLContext;
LaunchGLContext* MainDisplayGLESContext();
