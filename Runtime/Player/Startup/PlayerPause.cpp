/*
 * Turns application events into engine state and script messages. Pause, focus and quit each check
 * that the settings object they depend on is loaded, then broadcast through one helper that does
 * nothing without a scripting hook. The pause state lives in the shared PlayerState, while the
 * frame rate and the focus gate are kept here. PlayerQuit is a handshake: it raises the input
 * manager's quit flag, lets scripts answer, and reads the flag back.
 */
#include "Runtime/Player/Startup/PlayerPause.h"

#include <vector>

#include "Runtime/Foundation/Utility/CallIfSet.h"
#include "Runtime/Foundation/Utility/VersionString.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Services/AudioServices.h"
#include "Runtime/Player/Services/LoadingServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Startup/PlayerState.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
int32_t s_TargetFrameRate = -1;
enum FocusGate
{
    kGateUnknown,
    kGateClosed,
    kGateOpen
};
FocusGate s_FocusGate = kGateUnknown;

void BroadcastToActiveGameObjects(const MessageDescriptor& message, MessagePayload& payload)
{
    if (GetScriptingServices().sendMessageToEveryActiveGameObject)
        GetScriptingServices().sendMessageToEveryActiveGameObject(message, payload);
}

// Compares the build's version once and caches the answer, so loading other build settings later
// changes nothing until ResetFocusMessageGate. The test is strict: a build of exactly 2.6.1f3 gets
// no focus messages.
bool FocusMessagesWanted(const BuildSettings& build)
{
    if (s_FocusGate == kGateUnknown)
        s_FocusGate =
            VersionStringToNumber(build.m_Version.c_str()) > VersionStringToNumber("2.6.1f3") ? kGateOpen : kGateClosed;
    return s_FocusGate == kGateOpen;
}
} // namespace

// Repeating the current state does nothing, so scripts get one message per change. A state other
// than kPlayerPaused counts as running.
void PlayerSetPause(int32_t state)
{
    PlayerState& player = GetPlayerState();
    if (state == player.pauseState || !GetBuildSettingsPtr())
        return;
    const bool paused = state == kPlayerPaused;
    if (GetAudioServices().setPaused)
        GetAudioServices().setPaused(paused);
    // Runs on pausing and on resuming alike.
    if (TimeManager* time = GetTimeManagerPtr())
        time->ResetStepAfterPause();
    if (paused)
    {
        // Pausing releases the mouse and the cursor lock; resuming does not restore them.
        if (GetScreenServices().setMouseInside)
            GetScreenServices().setMouseInside(false);
        if (GetScreenServices().setCursorLocked)
            GetScreenServices().setCursorLocked(false);
        player.pauseState = kPlayerPaused;
    }
    else
        player.pauseState = kPlayerRunning;

    // Sent after the state is stored, so a handler that asks PlayerIsPausedState gets the new
    // value.
    MessagePayload payload = MessagePayload::FromBool(paused);
    BroadcastToActiveGameObjects(Messages::kApplicationPause, payload);
}

int32_t PlayerIsPausedState()
{
    return GetPlayerState().pauseState;
}

void PlayerSetFocus(bool focus)
{
    BuildSettings* build = GetBuildSettingsPtr();
    if (!build || !FocusMessagesWanted(*build))
        return;
    MessagePayload payload = MessagePayload::FromBool(focus);
    BroadcastToActiveGameObjects(Messages::kApplicationFocus, payload);
}

bool PlayerQuit(bool forceQuit)
{
    if (!GetPlayerSettingsPtr())
        return true;
    // Raised before the broadcast, so that a script can cancel by clearing it.
    if (InputManager* input = GetInputManagerPtr())
        input->SetShouldQuit(true);
    MessagePayload payload;
    BroadcastToActiveGameObjects(Messages::kApplicationQuit, payload);
    // Fetched again, since script handlers have run in between. Without an input manager a quit
    // cannot be cancelled.
    InputManager* input = GetInputManagerPtr();
    if (!forceQuit && input && !input->GetShouldQuit())
        return false;

    // From here the quit is certain, so steps that could not be taken back after a cancel belong
    // below this line.
    CallIfSet(GetAudioServices().stopOnQuit);
    const int networkSlots[] = {ManagerContext::kNetworkManager, ManagerContext::kMasterServerInterface};
    for (int slot : networkSlots)
        if (Object* manager = GetManagerPtrFromContext(slot))
            static_cast<GameManager*>(manager)->NetworkOnApplicationQuit();
    if (GetScreenServices().setCursorVisible)
        GetScreenServices().setCursorVisible(true);
    if (GetScreenServices().setMouseInside)
        GetScreenServices().setMouseInside(false);
    if (GetScreenServices().setCursorLocked)
        GetScreenServices().setCursorLocked(false);
    CallIfSet(GetLoadingServices().stopPreloadManager);
    return true;
}

bool GetRunInBackground()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings && settings->runInBackground;
}

void SetRunInBackground(bool value)
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    if (!settings || settings->runInBackground == value)
        return;
    // Turning the setting on also resumes a paused player; turning it off leaves the pause state
    // alone.
    settings->runInBackground = value;
    if (value)
        PlayerSetPause(kPlayerRunning);
}

int32_t GetTargetFrameRate()
{
    return s_TargetFrameRate;
}

void SetTargetFrameRate(int32_t value)
{
    // Stored without a range check, and the shell is told even when the value is unchanged.
    s_TargetFrameRate = value;
    if (GetShellServices().notifyFramerateChange)
        GetShellServices().notifyFramerateChange(value);
}

void ResetFocusMessageGate()
{
    s_FocusGate = kGateUnknown;
}
