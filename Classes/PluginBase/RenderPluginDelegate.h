#pragma once
// What native rendering plug-ins hear of the main display's surface: that it is ready, before and after
// it is recreated, orientation changes, and each frame once it is resolved and about to be presented.
// A delegate answers only the optional events it names in AnsweredEvents; senders ask first. The base
// remembers the main display's surface and, at MainDisplayInited, subscribes the life-cycle callbacks a
// subclass filled into `lifeCycle`. The application controller holds at most one delegate. Main thread.
#include "Classes/LifeCycleListener.h"

struct NorvoDisplaySurfaceBase;
struct RenderingSurfaceParams;

enum RenderPluginEvent
{
    kRenderPluginBeforeSurfaceRecreate = 1 << 0,
    kRenderPluginAfterSurfaceRecreate = 1 << 1,
    kRenderPluginOrientationChange = 1 << 2,
    kRenderPluginFrameResolved = 1 << 3,
    kRenderPluginDidBecomeActive = 1 << 4,
    kRenderPluginWillResignActive = 1 << 5,
    kRenderPluginDidReceiveMemoryWarning = 1 << 6,
    kRenderPluginWillTerminate = 1 << 7,
};

class RenderPluginDelegate
{
  public:
    virtual ~RenderPluginDelegate();

    // A mask of RenderPluginEvent; the base answers none.
    virtual unsigned AnsweredEvents() const { return 0; }
    bool Answers(RenderPluginEvent event) const { return (AnsweredEvents() & event) != 0; }

    virtual void MainDisplayInited(NorvoDisplaySurfaceBase* surface);
    // The delegate may change the parameters about to be applied.
    virtual void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams*) {}
    virtual void OnAfterMainDisplaySurfaceRecreate() {}
    virtual void OnOrientationChange(int) {}
    virtual void OnFrameResolved() {}
    virtual void OnDidBecomeActive() {}
    virtual void OnWillResignActive() {}
    virtual void OnDidReceiveMemoryWarning() {}
    virtual void OnWillTerminate() {}

    NorvoDisplaySurfaceBase* MainDisplaySurface() const { return mainDisplaySurface; }

  protected:
    NorvoDisplaySurfaceBase* mainDisplaySurface = nullptr; // not owned
    LifeCycleListener lifeCycle;

  private:
    bool m_Listening = false;
};
