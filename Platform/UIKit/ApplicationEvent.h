#pragma once
// What the platform tells the application between frames. A window maps focus gained and lost to
// becoming active and resigning active, minimising and restoring to background and foreground, and
// closing to termination.
enum class ApplicationEvent
{
    kBecomeActive,
    kResignActive,
    kEnterBackground,
    kEnterForeground,
    kMemoryWarning,
    kTerminate,
};

const char* ApplicationEventName(ApplicationEvent event);
