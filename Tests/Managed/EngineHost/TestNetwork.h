#pragma once
// The network manager's peer as the tests watch it. Test-only internal calls, class NorvoTests.NetworkHost:
// ::WatchShutdowns (from now on, remember what the next shutdown of the network manager's own peer is asked
// for), ::LastShutdown (out block ms, ordering channel and priority of that shutdown; false when none came)
// and ::StopWatching.
void RegisterTestNetworkInternalCalls();
