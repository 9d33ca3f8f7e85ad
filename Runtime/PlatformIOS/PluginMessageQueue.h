#pragma once
// The process's one queue of plug-in messages, in arrival order. Senders on any thread push; the
// player loop drains it once per frame on the main thread (DeliverPluginMessages). The drain takes
// the queued messages out under the lock and delivers them without it, so a sender never waits for
// scripts to run; messages pushed while a drain delivers (from a script it called, or from another
// thread) are delivered by that same drain after the ones it already holds.
#include <vector>

#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/PlatformIOS/PluginMessage.h"

class PluginMessageQueue
{
  public:
    void Push(const PluginMessage* records, size_t count);
    // Moves every queued message into `out` (emptied first); false when there was none.
    bool TakeAll(std::vector<PluginMessage>& out);
    size_t Count();

  private:
    Mutex m_Mutex;
    std::vector<PluginMessage> m_Messages;
};

// Made on first use by whichever thread comes first, exactly once; never destroyed.
PluginMessageQueue& GetPluginMessageQueue();

// Queues a text message (argument kind string, integer -1, float -1); null names become "". A null
// message is refused with a log line. Any thread.
void SendPluginMessage(const char* objectName, const char* methodName, const char* message);
// Queues a call of a plug-in's callback with the text, made on the main thread by the drain in its turn
// among the messages. A null callback or text is refused with a log line. Any thread.
void SendPluginCallback(void (*callback)(const char* text), const char* text);
