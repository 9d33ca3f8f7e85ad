#pragma once
// The network manager's log grades and the script messages of connection events.
//
// Grades follow the manager's debug level: errors are logged at level 0 and above, informational
// lines above 0, full lines above 1. Script messages go to every active game object; a test replaces
// the sink to see them. Main thread only.
#include <cstdint>
#include <string>

class NetworkManager;
class Object;
struct MessageDescriptor;

void NetworkError(const NetworkManager& manager, const std::string& text);
void NetworkInfo(const NetworkManager& manager, const std::string& text);
void NetworkLog(const NetworkManager& manager, const std::string& text);
// The few errors logged whatever the level; with a manager, within the current packet's sender's budget.
void NetworkErrorAlways(const std::string& text);
void NetworkErrorAlways(const NetworkManager& manager, const std::string& text);
// A line an arriving message causes whatever the level (mode and context object as ReportLogMessage takes
// them): while a manager dispatches a packet, within its sender's budget.
void ReportPeerLogMessage(const std::string& text, int mode, int instanceID = 0);

// sender: the manager that tells; hasArgument false: the message takes none (argument ignored).
typedef void (*NetworkMessageSink)(Object& sender, const MessageDescriptor& message, bool hasArgument, int argument);
// Null restores the broadcast to every active game object.
void SetNetworkMessageSink(NetworkMessageSink sink);
void NotifyNetworkScripts(Object& sender, const MessageDescriptor& message, int argument);
void NotifyNetworkScripts(Object& sender, const MessageDescriptor& message);

// A steady clock in microseconds, the clock of the bounds on what handling a peer's messages costs and
// of the client-init wait; a test replaces it (null restores it).
typedef int64_t (*NetworkMicrosecondClock)();
void SetNetworkMicrosecondClock(NetworkMicrosecondClock clock);
int64_t NetworkMicroseconds();

// Wall-clock seconds, the clock of the internal-connect wait; a test replaces it (null restores it).
typedef long (*NetworkWallClock)();
void SetNetworkWallClock(NetworkWallClock clock);
long NetworkWallClockSeconds();
