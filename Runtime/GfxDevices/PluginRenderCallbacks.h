#pragma once
// The render-event callbacks of native plug-ins: a plug-in registers one at start-up, and
// GL.IssuePluginEvent runs them all, in registration order, on the thread that owns the real device.
// Registration happens on the main thread before rendering starts.

typedef void (*PluginRenderEventCallback)(int eventID);

// Adds a plug-in's callback; null and a callback already registered are ignored.
void RegisterPluginRenderEventCallback(PluginRenderEventCallback callback);
// Nothing without a current device; else, per callback, the device's BeforePluginRender, the
// callback with the event id, and AfterPluginRender.
class GfxDevice;
void RunPluginRenderCallbacks(GfxDevice& realDevice, int eventID);
// Forgets every callback (engine reset and tests).
void ResetPluginRenderCallbacks();
