#pragma once
// What the GLES devices need from the application shell that owns the GL context and the surface
// it presents. The shell fills the table when it creates its context, before the device exists
// (main thread); ResetGLESGlobals empties it. Every slot may be null and then answers as noted.
struct GLESShellServices
{
    // Shows the rendered frame; null does nothing.
    void (*presentFrame)() = nullptr;
    // Makes the main display's context current on the calling thread; null does nothing.
    void (*acquireContext)() = nullptr;
    // Leaves no context current on the calling thread; null does nothing.
    void (*releaseContext)() = nullptr;
    // Whether the context can be drawn with, and whether it was made anew since the last ask (its
    // objects are gone). Null answers usable and not recreated.
    void (*queryContext)(bool* usable, bool* recreated) = nullptr;
};

// Copies the table; an all-null table removes every service.
void SetGLESShellServices(const GLESShellServices& services);
const GLESShellServices& GetGLESShellServices();
