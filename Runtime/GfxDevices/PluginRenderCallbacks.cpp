/*
 * Keeps one process-wide list of plug-in functions and calls each in turn, bracketed by two calls
 * on the device passed in. Registration, running and reset share that list without a lock.
 */
#include "Runtime/GfxDevices/PluginRenderCallbacks.h"

#include <algorithm>
#include <vector>

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"

namespace
{
std::vector<PluginRenderEventCallback>& Callbacks()
{
    static std::vector<PluginRenderEventCallback> s_Callbacks;
    return s_Callbacks;
}
} // namespace

void RegisterPluginRenderEventCallback(PluginRenderEventCallback callback)
{
    std::vector<PluginRenderEventCallback>& callbacks = Callbacks();
    if (callback && std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end())
        callbacks.push_back(callback);
}

void RunPluginRenderCallbacks(GfxDevice& realDevice, int eventID)
{
    if (!IsGfxDevice())
        return;
    // The list must stay unchanged during this loop: a callback that registers another could make
    // the vector reallocate and invalidate the iteration.
    for (PluginRenderEventCallback callback : Callbacks())
    {
        realDevice.BeforePluginRender();
        callback(eventID);
        realDevice.AfterPluginRender();
    }
}

void ResetPluginRenderCallbacks()
{
    Callbacks().clear();
}
