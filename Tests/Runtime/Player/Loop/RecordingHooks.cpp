#include "Tests/Runtime/Player/Loop/RecordingHooks.h"

#include <algorithm>

#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Loop/PlayerSubsystemHooks.h"

bool RecordingHooks::deviceValid = true;
bool RecordingHooks::deviceRecovers = true;
bool RecordingHooks::guiUsedMouse = false;

std::vector<std::string>& RecordingHooks::Events()
{
    static std::vector<std::string> s_Events;
    return s_Events;
}

int RecordingHooks::Count(const std::string& event)
{
    return static_cast<int>(std::count(Events().begin(), Events().end(), event));
}

std::vector<std::string> RecordingHooks::Without(const std::vector<std::string>& names)
{
    std::vector<std::string> kept;
    for (const std::string& event : Events())
        if (std::find(names.begin(), names.end(), event) == names.end())
            kept.push_back(event);
    return kept;
}

#define RECORD_SLOT(record, slot) record.slot = [] { RecordingHooks::Events().push_back(#slot); }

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

    PlayerSubsystemHooks& s = GetPlayerSubsystemHooks();
    s.gfxIsValidState = [] { return RecordingHooks::deviceValid; };
    s.gfxHandleInvalidState = []
    {
        RecordingHooks::Events().push_back("gfxHandleInvalidState");
        return RecordingHooks::deviceRecovers;
    };
    s.gfxIsInsideFrame = [] { return false; };
    RECORD_SLOT(s, gfxBeginFrame);
    RECORD_SLOT(s, gfxEndFrame);
    RECORD_SLOT(s, gfxPresent);
    RECORD_SLOT(s, gfxBeginFrameStats);
    s.screenWidth = [] { return 640; };
    s.screenHeight = [] { return 480; };
    s.screenSetMouseInside = [](bool inside)
    { RecordingHooks::Events().push_back(inside ? "screenSetMouseInside(true)" : "screenSetMouseInside(false)"); };
    RECORD_SLOT(s, screenApplyPendingRequests);
    RECORD_SLOT(s, proceduralIntegrateMainThread);
    RECORD_SLOT(s, webStreamsUpdate);
    RECORD_SLOT(s, preloadUpdateFrame);
    RECORD_SLOT(s, rendererUpdateVisibility);
    s.renderTexturePoolGarbageCollect = [](int frames)
    { RecordingHooks::Events().push_back("renderTexturePoolGarbageCollect(" + std::to_string(frames) + ")"); };
    RECORD_SLOT(s, textMeshGarbageCollect);
    RECORD_SLOT(s, deliverPlatformEvents);
    RECORD_SLOT(s, guiProcessInputEvents);
    s.guiUsedMouseThisFrame = [] { return RecordingHooks::guiUsedMouse; };
    s.sendMouseEvents = [](int used, int second) {
        RecordingHooks::Events().push_back("sendMouseEvents(" + std::to_string(used) + "," + std::to_string(second) +
                                           ")");
    };
    RECORD_SLOT(s, particlesBeginUpdateAll);
    RECORD_SLOT(s, particleEmittersUpdate);
    RECORD_SLOT(s, particlesEndUpdateAll);
    RECORD_SLOT(s, particlesSyncJobs);
    RECORD_SLOT(s, renderersUpdateQueue);
    RECORD_SLOT(s, skinnedMeshesUpdate);
    RECORD_SLOT(s, deliverPluginMessages);
    RECORD_SLOT(s, renderCameras);
    RECORD_SLOT(s, guiRepaint);
    RECORD_SLOT(s, rendererReleaseIntermediate);
    RECORD_SLOT(s, guiClearEventQueue);
    RECORD_SLOT(s, shadersReleaseQueued);
    RECORD_SLOT(s, deliverGameCenterCallback);
    RECORD_SLOT(s, audioFixedUpdate);
    RECORD_SLOT(s, audioUpdate);
    RECORD_SLOT(s, audioUpdateVideoTextures);
    s.audioSetPaused = [](bool paused)
    { RecordingHooks::Events().push_back(paused ? "audioSetPaused(true)" : "audioSetPaused(false)"); };
    RECORD_SLOT(s, audioStopOnQuit);
    RECORD_SLOT(s, stopPreloadManager);
    s.sendMessageToEveryActiveGameObject = [](const MessageDescriptor& message, MessagePayload& payload)
    {
        std::string text = message.name;
        if (message.parameterClassID == kMessageParamBool)
            text += payload.GetBool() ? "(true)" : "(false)";
        RecordingHooks::Events().push_back(text);
    };
    s.notifyFramerateChange = [](int rate)
    { RecordingHooks::Events().push_back("notifyFramerateChange(" + std::to_string(rate) + ")"); };
}
