/*
 * Fills the loop hooks and service tables with small functions that append a name to one static
 * list, so that a test can read back what a frame called and in which order. The functions capture
 * nothing; whatever they share is static: the list and three switches that answer queries about
 * the device and the GUI mouse. Install has to run before the frames to be recorded, and Count and
 * Without then read the list. A test may replace single slots afterwards.
 */
#include "Tests/Runtime/Player/Loop/RecordingHooks.h"

#include <algorithm>

#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Services/AudioServices.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Player/Services/LoadingServices.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Services/ShellServices.h"

// The hooks read these switches when they are called, not when they are installed, so a test can
// flip them between frames. Install puts them back to these values.
bool RecordingHooks::deviceValid = true;
bool RecordingHooks::deviceRecovers = true;
bool RecordingHooks::guiUsedMouse = false;

// The list is made on first use and lives until the program ends. The reference is to the live
// list: clearing it clears it for every recorder, and events pile up across frames and tests until
// someone does.
std::vector<std::string>& RecordingHooks::Events()
{
    static std::vector<std::string> s_Events;
    return s_Events;
}

// Counts whole-text matches, so "Update" does not count "FixedUpdate", and an event with arguments
// needs them in the text.
int RecordingHooks::Count(const std::string& event)
{
    return static_cast<int>(std::count(Events().begin(), Events().end(), event));
}

// Returns a copy, so later events do not change it. Order and repeats are kept, and a given name
// removes all of its occurrences. With no names the whole list comes back.
std::vector<std::string> RecordingHooks::Without(const std::vector<std::string>& names)
{
    std::vector<std::string> kept;
    for (const std::string& event : Events())
        if (std::find(names.begin(), names.end(), event) == names.end())
            kept.push_back(event);
    return kept;
}

// The slot's own name becomes the recorded text, so renaming a slot changes the text the tests
// must expect. The lambda takes no parameters and returns nothing; slots with either are filled by
// hand below.
#define RECORD_SLOT(record, slot) record.slot = [] { RecordingHooks::Events().push_back(#slot); }
// A service slot recorded under the name the event lists use.
#define RECORD_SERVICE(record, slot, name) record.slot = [] { RecordingHooks::Events().push_back(name); }

// Start from an empty list and default switches, since both are static and outlast a single test.
// Every slot named here is overwritten, so a replacement made by an earlier test does not survive.
// The order of the assignments has no effect on the order of events.
void RecordingHooks::Install()
{
    Events().clear();
    deviceValid = true;
    deviceRecovers = true;
    guiUsedMouse = false;

    PlayerLoopHooks& m = GetPlayerLoopHooks();
    RECORD_SLOT(m, animatorFixedSecondPass);
    RECORD_SLOT(m, animatorSecondPass);
    RECORD_SLOT(m, animatorFirstPass);
    RECORD_SLOT(m, animatorFixedFirstPass);
    RECORD_SLOT(m, physicsFixedStep);
    RECORD_SLOT(m, physicsAfterFixedSteps);
    RECORD_SLOT(m, physicsIdleUpdate);
    RECORD_SLOT(m, physicsClothUpdate);
    RECORD_SLOT(m, physicsBeforeFixedSteps);
    RECORD_SLOT(m, physics2DAfterFixedSteps);
    RECORD_SLOT(m, physics2DFixedStep);
    RECORD_SLOT(m, navigationUpdate);
    RECORD_SLOT(m, legacyAnimationUpdate);
    RECORD_SLOT(m, canvasUpdateWorldSpace);
    RECORD_SLOT(m, canvasUpdateCameraSpace);
    RECORD_SLOT(m, canvasRenderOverlays);
    RECORD_SLOT(m, canvasFrameStart);
    RECORD_SLOT(m, canvasPrepareCameraSpace);
    RECORD_SLOT(m, canvasSendWillRender);

    // This query leaves no event, so a frame on a valid device shows nothing of it. The recovery
    // attempt below does record itself, then answers from its switch.
    GetGraphicsServices().isValidState = [] { return RecordingHooks::deviceValid; };
    GetGraphicsServices().handleInvalidState = []
    {
        RecordingHooks::Events().push_back("gfxHandleInvalidState");
        return RecordingHooks::deviceRecovers;
    };
    // The answer stays false even between the recorded gfxBeginFrame and gfxEndFrame, because no
    // real device is behind these slots.
    GetGraphicsServices().isInsideFrame = [] { return false; };
    RECORD_SERVICE(GetGraphicsServices(), beginFrame, "gfxBeginFrame");
    RECORD_SERVICE(GetGraphicsServices(), endFrame, "gfxEndFrame");
    RECORD_SERVICE(GetGraphicsServices(), present, "gfxPresent");
    RECORD_SERVICE(GetGraphicsServices(), beginFrameStats, "gfxBeginFrameStats");
    // A fixed screen size, which the tests of the mouse bounds rely on.
    GetScreenServices().width = [] { return 640; };
    GetScreenServices().height = [] { return 480; };
    // The argument becomes part of the event, so a test can tell the two states apart by text
    // alone.
    GetScreenServices().setMouseInside = [](bool inside)
    { RecordingHooks::Events().push_back(inside ? "screenSetMouseInside(true)" : "screenSetMouseInside(false)"); };
    RECORD_SERVICE(GetScreenServices(), applyPendingRequests, "screenApplyPendingRequests");
    RECORD_SERVICE(GetRenderingServices(), proceduralIntegrateMainThread, "proceduralIntegrateMainThread");
    RECORD_SERVICE(GetLoadingServices(), webStreamsUpdate, "webStreamsUpdate");
    RECORD_SERVICE(GetLoadingServices(), preloadUpdateFrame, "preloadUpdateFrame");
    RECORD_SERVICE(GetRenderingServices(), updateVisibility, "rendererUpdateVisibility");
    // The number is written into the text, so the expected event fixes the argument as well as the
    // call: a frame that passes 15 records renderTexturePoolGarbageCollect(15).
    GetRenderingServices().renderTexturePoolGarbageCollect = [](int frames)
    { RecordingHooks::Events().push_back("renderTexturePoolGarbageCollect(" + std::to_string(frames) + ")"); };
    RECORD_SERVICE(GetRenderingServices(), textMeshGarbageCollect, "textMeshGarbageCollect");
    RECORD_SERVICE(GetShellServices(), deliverPlatformEvents, "deliverPlatformEvents");
    RECORD_SERVICE(GetGUIServices(), processInputEvents, "guiProcessInputEvents");
    // Another silent query. Its answer shows up indirectly, as the first number of the mouse event
    // below.
    GetGUIServices().usedMouseThisFrame = [] { return RecordingHooks::guiUsedMouse; };
    GetScriptingServices().sendMouseEvents = [](int used, int second) {
        RecordingHooks::Events().push_back("sendMouseEvents(" + std::to_string(used) + "," + std::to_string(second) +
                                           ")");
    };
    RECORD_SERVICE(GetRenderingServices(), particlesBeginUpdateAll, "particlesBeginUpdateAll");
    RECORD_SERVICE(GetRenderingServices(), particleEmittersUpdate, "particleEmittersUpdate");
    RECORD_SERVICE(GetRenderingServices(), particlesEndUpdateAll, "particlesEndUpdateAll");
    RECORD_SERVICE(GetRenderingServices(), particlesSyncJobs, "particlesSyncJobs");
    RECORD_SERVICE(GetRenderingServices(), renderersUpdateQueue, "renderersUpdateQueue");
    RECORD_SERVICE(GetRenderingServices(), skinnedMeshesUpdate, "skinnedMeshesUpdate");
    RECORD_SERVICE(GetShellServices(), deliverPluginMessages, "deliverPluginMessages");
    RECORD_SERVICE(GetRenderingServices(), renderCameras, "renderCameras");
    RECORD_SERVICE(GetGUIServices(), repaint, "guiRepaint");
    RECORD_SERVICE(GetRenderingServices(), releaseIntermediate, "rendererReleaseIntermediate");
    RECORD_SERVICE(GetGUIServices(), clearEventQueue, "guiClearEventQueue");
    RECORD_SERVICE(GetGraphicsServices(), shadersReleaseQueued, "shadersReleaseQueued");
    RECORD_SERVICE(GetShellServices(), deliverGameCenterCallback, "deliverGameCenterCallback");
    // The audio slots are recorded under names with an audio prefix, because "update" and
    // "fixedUpdate" alone would be hard to tell from the script events Update and FixedUpdate.
    RECORD_SERVICE(GetAudioServices(), fixedUpdate, "audioFixedUpdate");
    RECORD_SERVICE(GetAudioServices(), update, "audioUpdate");
    RECORD_SERVICE(GetAudioServices(), updateVideoTextures, "audioUpdateVideoTextures");
    GetAudioServices().setPaused = [](bool paused)
    { RecordingHooks::Events().push_back(paused ? "audioSetPaused(true)" : "audioSetPaused(false)"); };
    RECORD_SERVICE(GetAudioServices(), stopOnQuit, "audioStopOnQuit");
    RECORD_SERVICE(GetLoadingServices(), stopPreloadManager, "stopPreloadManager");
    // The payload is read only when the message declares a bool parameter, giving a text such as
    // "name(true)". For any other parameter type just the name is recorded, and its value is lost
    // to the tests.
    GetScriptingServices().sendMessageToEveryActiveGameObject =
        [](const MessageDescriptor& message, MessagePayload& payload)
    {
        std::string text = message.name;
        if (message.parameterClassID == kMessageParamBool)
            text += payload.GetBool() ? "(true)" : "(false)";
        RecordingHooks::Events().push_back(text);
    };
    GetShellServices().notifyFramerateChange = [](int rate)
    { RecordingHooks::Events().push_back("notifyFramerateChange(" + std::to_string(rate) + ")"); };
}
