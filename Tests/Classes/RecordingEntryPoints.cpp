/*
 * Stands in for the engine with a table of functions that log their names into one process-wide
 * RecordedEngine. The table's functions capture nothing and reach that state through Get, so
 * values a test sets there last until they are set again.
 */
#include "Tests/Classes/RecordingEntryPoints.h"

#include "Classes/AppControllerNotifications.h"
#include "Platform/UIKit/ShellClock.h"

namespace
{
void Record(const std::string& call)
{
    RecordedEngine::Get().calls.push_back(call);
}
} // namespace

RecordedEngine& RecordedEngine::Get()
{
    static RecordedEngine engine;
    return engine;
}

std::vector<std::string> RecordedEngine::Take()
{
    std::vector<std::string> taken;
    // Swapping with an empty vector hands over the log and clears it in one step; paused,
    // frameStarts and the other fields stay as they are.
    taken.swap(calls);
    return taken;
}

PlayerEntryPointTable RecordedEngine::Table()
{
    PlayerEntryPointTable t;
    t.startEngine = [](const std::string& data) { Record("PlayerStartEngine " + data); };
    t.startGraphics = []
    {
        Record("PlayerStartGraphics");
        AppControllerNotifyGfxInited();
    };
    t.loadStartLevel = [] { Record("PlayerLoadStartLevel"); };
    t.shutdown = [] { Record("PlayerShutdown"); };
    t.runFrame = []
    {
        // A paused frame leaves no trace: no call, no frame time, no present.
        if (Get().paused)
            return false;
        Record("PlayerRunFrame");
        if (Get().clock)
            Get().frameStarts.push_back(Get().clock->NowSeconds());
        AppControllerNotifyPresent();
        return true;
    };
    t.runFrameEvenIfPaused = []
    {
        Record("PlayerRunFrameEvenIfPaused");
        AppControllerNotifyPresent();
    };
    t.setFocus = [](bool focus) { Record(focus ? "NorvoSetFocus true" : "NorvoSetFocus false"); };
    t.setPaused = [](bool paused)
    {
        // With runsInBackground set, a pause request is still logged as true while paused stays
        // false.
        Get().paused = paused && !Get().runsInBackground;
        Record(paused ? "NorvoSetPaused true" : "NorvoSetPaused false");
    };
    t.isPaused = [] { return Get().paused; };
    t.requestedOrientation = [] { return Get().requestedOrientation; };
    t.targetFrameRate = [] { return Get().targetFrameRate; };
    t.isRenderingAPIAllowed = [](int level) { return Get().refusedApiAbove == 0 || level <= Get().refusedApiAbove; };
    t.finishRendering = [] { Record("NorvoFinishRendering"); };
    return t;
}
