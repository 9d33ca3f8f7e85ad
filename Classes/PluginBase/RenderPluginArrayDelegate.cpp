/*
 * Fans each render plug-in event out to a list of delegates in list order. The overrides all go
 * through CallOnArray, which skips null entries and asks each delegate whether it answers the
 * event.
 */
#include "Classes/PluginBase/RenderPluginArrayDelegate.h"

// Event 0 means everyone. It needs its own test because Answers(0) masks with 0 and is false for
// any delegate. For kRenderPluginFrameResolved (8), a delegate whose mask is 9 is called and one
// whose mask is 1 is not. A delegate must not replace the list from inside a call, as the loop is
// still walking it.
template <class Call> void RenderPluginArrayDelegate::CallOnArray(RenderPluginEvent event, Call call)
{
    for (const std::unique_ptr<RenderPluginDelegate>& delegate : m_Delegates)
        if (delegate && (event == 0 || delegate->Answers(event)))
            call(*delegate);
}

void RenderPluginArrayDelegate::MainDisplayInited(NorvoDisplaySurfaceBase* surface)
{
    // The base call stores the surface and subscribes this object's own life-cycle callbacks,
    // apart from whatever the listed delegates do.
    RenderPluginDelegate::MainDisplayInited(surface);
    // Every delegate implements this one.
    CallOnArray(RenderPluginEvent(0), [surface](RenderPluginDelegate& d) { d.MainDisplayInited(surface); });
}

void RenderPluginArrayDelegate::OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params)
{
    // The delegates share one params pointer, so a later one sees the changes made by those before
    // it.
    CallOnArray(kRenderPluginBeforeSurfaceRecreate,
                [params](RenderPluginDelegate& d) { d.OnBeforeMainDisplaySurfaceRecreate(params); });
}

void RenderPluginArrayDelegate::OnAfterMainDisplaySurfaceRecreate()
{
    CallOnArray(kRenderPluginAfterSurfaceRecreate,
                [](RenderPluginDelegate& d) { d.OnAfterMainDisplaySurfaceRecreate(); });
}

void RenderPluginArrayDelegate::OnOrientationChange(int orientation)
{
    CallOnArray(kRenderPluginOrientationChange,
                [orientation](RenderPluginDelegate& d) { d.OnOrientationChange(orientation); });
}

void RenderPluginArrayDelegate::OnFrameResolved()
{
    CallOnArray(kRenderPluginFrameResolved, [](RenderPluginDelegate& d) { d.OnFrameResolved(); });
}

void RenderPluginArrayDelegate::OnDidBecomeActive()
{
    CallOnArray(kRenderPluginDidBecomeActive, [](RenderPluginDelegate& d) { d.OnDidBecomeActive(); });
}

void RenderPluginArrayDelegate::OnWillResignActive()
{
    CallOnArray(kRenderPluginWillResignActive, [](RenderPluginDelegate& d) { d.OnWillResignActive(); });
}

void RenderPluginArrayDelegate::OnDidReceiveMemoryWarning()
{
    CallOnArray(kRenderPluginDidReceiveMemoryWarning, [](RenderPluginDelegate& d) { d.OnDidReceiveMemoryWarning(); });
}

void RenderPluginArrayDelegate::OnWillTerminate()
{
    CallOnArray(kRenderPluginWillTerminate, [](RenderPluginDelegate& d) { d.OnWillTerminate(); });
}
