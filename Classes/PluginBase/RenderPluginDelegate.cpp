/*
 * Ties the life-cycle subscription to the delegate's lifetime, from MainDisplayInited to the
 * destructor.
 */
#include "Classes/PluginBase/RenderPluginDelegate.h"

RenderPluginDelegate::~RenderPluginDelegate()
{
    if (m_Listening)
        RemoveLifeCycleListener(&lifeCycle);
}

void RenderPluginDelegate::MainDisplayInited(NorvoDisplaySurfaceBase* surface)
{
    mainDisplaySurface = surface;
    // A repeated call drops the old subscription first, so the listener is not added twice.
    if (m_Listening)
        RemoveLifeCycleListener(&lifeCycle);
    AddLifeCycleListener(&lifeCycle);
    m_Listening = true;
}
