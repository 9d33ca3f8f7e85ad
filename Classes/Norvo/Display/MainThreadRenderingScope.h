#pragma once
// The shell's own work on the graphics context (its display surfaces, the present) runs on the main
// thread. Behind a threaded device client the worker holds the context, so while this scope lives
// the main thread takes it over: the worker first performs everything queued, then lets go, and the
// device's calls go straight to the real device. With the real device current it does nothing.
// Scopes nest; main thread only.
class MainThreadRenderingScope
{
  public:
    MainThreadRenderingScope();
    ~MainThreadRenderingScope();
    MainThreadRenderingScope(const MainThreadRenderingScope&) = delete;
    MainThreadRenderingScope& operator=(const MainThreadRenderingScope&) = delete;

  private:
    bool m_HandedOver;
};
