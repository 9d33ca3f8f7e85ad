/*
 * Decides which networking lines reach the log, passes connection events on to scripts and
 * supplies the clocks the networking code measures by. A graded line has to pass the manager's
 * debug level and then the budget of the peer whose packet is being handled before it goes to
 * ReportLogMessage. Events and clock readings go through three function pointers shared by all
 * managers, so replacing one changes it for the whole process.
 */
#include "Runtime/LegacyNetworking/NetworkLog.h"

#include <chrono>
#include <ctime>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Player/Components/GameObjectUtility.h"

namespace
{
// The sender is not used here: every active game object gets the message, whichever manager sent
// it.
void BroadcastToGameObjects(Object&, const MessageDescriptor& message, bool hasArgument, int argument)
{
    MessagePayload payload = hasArgument ? MessagePayload::FromInt(argument) : MessagePayload::Empty();
    Norvo::SendMessageToEveryActiveGameObject(message, payload);
}

long SystemWallClock()
{
    return static_cast<long>(std::time(nullptr));
}

int64_t SteadyMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// These are never null, as the setters put the default back when given null. That is why the calls
// below go through them without a test.
NetworkMessageSink s_Sink = &BroadcastToGameObjects;
NetworkWallClock s_WallClock = &SystemWallClock;
NetworkMicrosecondClock s_MicrosecondClock = &SteadyMicroseconds;
} // namespace

// Lines a peer's packets cause count against that peer's budget of lines per second (NetworkLimits).
void NetworkError(const NetworkManager& manager, const std::string& text)
{
    // The level is tested first, so a line that would not be written anyway does not ask for a
    // share of the peer's budget.
    if (manager.GetDebugLevel() >= 0 && manager.AllowPeerLogLine())
        ReportLogMessage(text, 0, "", 0, kLogModeError);
}

void NetworkInfo(const NetworkManager& manager, const std::string& text)
{
    if (manager.GetDebugLevel() > 0 && manager.AllowPeerLogLine())
        ReportLogMessage(text, 0, "", 0, kLogModeLog);
}

void NetworkLog(const NetworkManager& manager, const std::string& text)
{
    if (manager.GetDebugLevel() > 1 && manager.AllowPeerLogLine())
        ReportLogMessage(text, 0, "", 0, kLogModeLog);
}

void NetworkErrorAlways(const std::string& text)
{
    ReportLogMessage(text, 0, "", 0, kLogModeError);
}

void NetworkErrorAlways(const NetworkManager& manager, const std::string& text)
{
    if (manager.AllowPeerLogLine())
        ReportLogMessage(text, 0, "", 0, kLogModeError);
}

void ReportPeerLogMessage(const std::string& text, int mode, int instanceID)
{
    // No manager is passed in, so all live ones are asked. One that is handling a packet and whose
    // sender has used up its budget drops the line; outside packet handling it is always written.
    for (const NetworkManager* manager : GetLiveNetworkManagers())
        if (manager->GetCurrentPacket() && !manager->AllowPeerLogLine())
            return;
    ReportLogMessage(text, 0, "", 0, mode, instanceID);
}

void SetNetworkMessageSink(NetworkMessageSink sink)
{
    s_Sink = sink ? sink : &BroadcastToGameObjects;
}

void NotifyNetworkScripts(Object& sender, const MessageDescriptor& message, int argument)
{
    s_Sink(sender, message, true, argument);
}

void NotifyNetworkScripts(Object& sender, const MessageDescriptor& message)
{
    s_Sink(sender, message, false, 0);
}

void SetNetworkWallClock(NetworkWallClock clock)
{
    s_WallClock = clock ? clock : &SystemWallClock;
}

long NetworkWallClockSeconds()
{
    return s_WallClock();
}

void SetNetworkMicrosecondClock(NetworkMicrosecondClock clock)
{
    s_MicrosecondClock = clock ? clock : &SteadyMicroseconds;
}

int64_t NetworkMicroseconds()
{
    return s_MicrosecondClock();
}
