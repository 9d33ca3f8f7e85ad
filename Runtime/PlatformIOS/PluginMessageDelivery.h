#pragma once
// The once-a-frame drain of the plug-in message queue, run by the player loop on the main thread
// after the audio update. Each message goes to the scripts of the active game object it names (or to
// its native receiver when it has one); a missing object or method is reported on the console and the
// message dropped (no retry).
class PluginMessageQueue;
struct PluginMessage;

enum PluginMessageResult
{
    kPluginMessageDelivered,
    kPluginMessageObjectNotFound,
    kPluginMessageNoReceiver,
};

// Hands one message to its receiver. The default finds the object with FindGameObjectTransformByPath
// and calls the method through Scripting::SendScriptingMessage; a test installs a recorder.
typedef PluginMessageResult (*PluginMessageReceiver)(const PluginMessage& message);
PluginMessageResult SendPluginMessageToScripts(const PluginMessage& message);

// Delivers in arrival order until the queue stays empty, so messages queued while delivering join
// this drain.
void DeliverPluginMessages(PluginMessageQueue& queue, PluginMessageReceiver receiver = &SendPluginMessageToScripts);
// The player loop's step: the process's queue to the scripts.
void DeliverQueuedPluginMessages();
