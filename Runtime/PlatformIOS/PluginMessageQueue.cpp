#include "Runtime/PlatformIOS/PluginMessageQueue.h"

#include "Runtime/Foundation/Log/LogAssert.h"

void PluginMessageQueue::Push(const PluginMessage* records, size_t count)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Messages.insert(m_Messages.end(), records, records + count);
}

bool PluginMessageQueue::TakeAll(std::vector<PluginMessage>& out)
{
    out.clear();
    Mutex::AutoLock lock(m_Mutex);
    out.swap(m_Messages);
    return !out.empty();
}

size_t PluginMessageQueue::Count()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Messages.size();
}

PluginMessageQueue& GetPluginMessageQueue()
{
    // A function-local static: its construction is thread-safe, so a first send on another thread
    // racing the first frame still makes exactly one queue.
    static PluginMessageQueue* const queue = new PluginMessageQueue;
    return *queue;
}

void SendPluginMessage(const char* objectName, const char* methodName, const char* message)
{
    if (!message)
    {
        NORVO_ERROR("SendPluginMessage: the message text is null; nothing was sent");
        return;
    }
    PluginMessage record;
    record.objectName = objectName ? objectName : "";
    record.methodName = methodName ? methodName : "";
    record.argument.kind = PluginMessageArgument::kString;
    record.argument.stringValue = message;
    record.argument.integerValue = -1;
    record.argument.floatValue = -1.0f;
    GetPluginMessageQueue().Push(&record, 1);
}

void SendPluginCallback(void (*callback)(const char* text), const char* text)
{
    if (!callback || !text)
    {
        NORVO_ERROR("SendPluginCallback: the callback or its text is null; nothing was sent");
        return;
    }
    PluginMessage record;
    record.nativeReceiver = callback;
    record.argument.kind = PluginMessageArgument::kString;
    record.argument.stringValue = text;
    GetPluginMessageQueue().Push(&record, 1);
}
