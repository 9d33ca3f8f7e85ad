#pragma once
// The one local cloud behind the Nimbex plug-in functions. Made on first use on the application's
// "Library/LocalCloud" container, posting its messages to the game object "NimbexManager" through the
// plug-in message queue. Main thread.
#include <string>

class LocalCloud;

LocalCloud& GetNimbexCloud();
// Replaces the cloud with one on this container (tests, and hosts that keep their own folders).
void InstallNimbexCloud(const std::string& container);
// Ends the cloud (its worker finishes first) and forgets the callbacks; the next use makes a fresh one.
void ResetNimbexCloud();
// Waits until the cloud's worker has done every call it was given; nothing when no cloud was made yet.
// A replay does so each frame, so a call's answer arrives on the same frame however busy the machine is.
void DrainNimbexCloud();

// A plug-in user's function for one kind of report, given the text the message would carry.
typedef void (*NimbexTextCallback)(const char* text);
enum NimbexReport
{
    kNimbexDocumentState,    // "DocumentStateDidChange"
    kNimbexDocumentStatus,   // "DocumentStatusDidChange"
    kNimbexDocumentProgress, // "DocumentProgressDidChange"
    kNimbexMetadata,         // "FileDidChange"
    kNimbexKeyValue,         // "KeyValueStoreDidChangeExternally"
    kNimbexReportCount
};
// While a callback is set, its reports go to it, on the main thread in their turn among the plug-in
// messages, instead of to "NimbexManager"; null sends them as messages again.
void SetNimbexCallback(NimbexReport report, NimbexTextCallback callback);
