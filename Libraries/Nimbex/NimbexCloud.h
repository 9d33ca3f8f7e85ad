#pragma once
// The one local cloud behind the Nimbex plug-in functions. Made on first use on the application's
// "Library/LocalCloud" container, posting its messages to the game object "NimbexManager" through the
// plug-in message queue. Main thread.
#include <string>

class LocalCloud;

LocalCloud& GetNimbexCloud();
// Replaces the cloud with one on this container (tests, and hosts that keep their own folders).
void InstallNimbexCloud(const std::string& container);
// Ends the cloud (its worker finishes first); the next use makes a fresh one.
void ResetNimbexCloud();
