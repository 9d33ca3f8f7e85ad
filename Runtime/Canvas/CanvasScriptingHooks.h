#pragma once
// What the canvas needs of the scripting bridge, which lives above this library: the two static managed
// methods it calls by name. Filled by the application's assembly point; a null slot does nothing. The
// callee logs a managed exception itself. Main thread only; written while no frame runs.
class RectTransform;

struct CanvasScriptingHooks
{
    // "NorvoEngine"."Canvas"."SendWillRenderCanvases" of "NorvoEngine.dll", without arguments.
    void (*sendWillRenderCanvases)() = nullptr;
    // "NorvoEngine"."RectTransform"."SendReapplyDrivenProperties" with the rect transform's wrapper.
    void (*sendReapplyDrivenProperties)(RectTransform& rect) = nullptr;
};

CanvasScriptingHooks& GetCanvasScriptingHooks();
