/*
 * Gives each application event a readable name as a string literal, which the caller must not
 * free.
 */
#include "Platform/UIKit/ApplicationEvent.h"

const char* ApplicationEventName(ApplicationEvent event)
{
    switch (event)
    {
    case ApplicationEvent::kBecomeActive:
        return "become active";
    case ApplicationEvent::kResignActive:
        return "resign active";
    case ApplicationEvent::kEnterBackground:
        return "enter background";
    case ApplicationEvent::kEnterForeground:
        return "enter foreground";
    case ApplicationEvent::kMemoryWarning:
        return "memory warning";
    case ApplicationEvent::kTerminate:
        return "terminate";
    }
    // Reached only by a value outside the enumerators listed above.
    return "unknown";
}
