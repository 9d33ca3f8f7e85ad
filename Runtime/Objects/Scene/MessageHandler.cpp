#include "Runtime/Objects/Scene/MessageHandler.h"

#include <algorithm>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/Component.h"

namespace
{
MessageHandler* s_Handler = nullptr;
// The registrations collected during start-up, by class id.
std::vector<ClassMessageTable>* s_ClassTables = nullptr;
int s_HighestComponentClassID = -1;

int HighestComponentClassID()
{
    if (s_HighestComponentClassID < 0)
    {
        std::vector<int> classes;
        Object::FindAllDerivedClasses(Norvo::Component::kClassID, &classes, false);
        s_HighestComponentClassID = Norvo::Component::kClassID;
        for (int classID : classes)
            s_HighestComponentClassID = std::max(s_HighestComponentClassID, classID);
    }
    return s_HighestComponentClassID;
}

ClassMessageTable* TableForRegistration(int classID)
{
    if (classID < 0)
        return nullptr;
    if (!s_ClassTables)
        s_ClassTables = NORVO_NEW(std::vector<ClassMessageTable>, kMemNewDelete);
    size_t size = static_cast<size_t>(std::max(classID, HighestComponentClassID())) + 1;
    if (s_ClassTables->size() < size)
        s_ClassTables->resize(size);
    return &(*s_ClassTables)[static_cast<size_t>(classID)];
}

void InheritFrom(ClassMessageTable& table, const ClassMessageTable& base)
{
    if (table.handlers.size() < base.handlers.size())
    {
        table.handlers.resize(base.handlers.size(), nullptr);
        table.parameterTypes.resize(base.handlers.size(), 0);
    }
    for (size_t id = 0; id < base.handlers.size(); ++id)
    {
        if (!table.handlers[id] && base.handlers[id])
        {
            table.handlers[id] = base.handlers[id];
            table.parameterTypes[id] = base.parameterTypes[id];
        }
    }
    if (!table.generalHandler)
    {
        table.generalHandler = base.generalHandler;
        table.willHandle = base.willHandle;
    }
}
} // namespace

void ClassMessageTable::HandleMessage(Object* receiver, int messageID, MessagePayload& payload) const
{
    size_t id = static_cast<size_t>(messageID);
    if (id < handlers.size() && handlers[id])
        handlers[id](receiver, messageID, payload);
    else
        generalHandler(receiver, messageID, payload);
}

void MessageHandler::InitializeMessageDescriptors()
{
    std::vector<MessageDescriptor*> registered = GetRegisteredMessages();
    std::map<std::string, MessageDescriptor*> byName;
    for (MessageDescriptor* descriptor : registered)
    {
        if (descriptor->options & kDontNumberMessage)
            continue;
        auto inserted = byName.emplace(descriptor->name, descriptor);
        if (inserted.second)
            continue;
        const MessageDescriptor& kept = *inserted.first->second;
        const std::string conflict = std::string("There are conflicting definitions of the message: ") +
                                     descriptor->name +
                                     ". The parameter of one message has to be the same across all definitions of "
                                     "that message.";
        if (kept.parameterClassID != descriptor->parameterClassID)
            NORVO_ERROR(conflict);
        if (kept.scriptParameterName != descriptor->scriptParameterName)
            NORVO_ERROR(conflict);
        if (kept.options != descriptor->options)
            NORVO_ERROR(std::string("There are conflicting options of the message: ") + descriptor->name);
    }

    m_Descriptors.clear();
    m_NameToID.clear();
    int id = 0;
    for (auto& entry : byName)
    {
        MessageDescriptor copy = *entry.second;
        copy.messageID = id;
        m_Descriptors.push_back(copy);
        m_NameToID.emplace(entry.first, id);
        ++id;
    }
    m_MessageCount = id;

    for (MessageDescriptor* descriptor : registered)
        descriptor->messageID = MessageNameToID(descriptor->name);
}

void MessageHandler::Initialize(std::vector<ClassMessageTable>& classes)
{
    m_Classes.swap(classes);
    m_ClassCount = static_cast<int>(m_Classes.size());
    m_MessageCount = static_cast<int>(m_Descriptors.size());
    size_t bitCount = static_cast<size_t>(m_ClassCount) * static_cast<size_t>(m_MessageCount);
    m_Bits.assign((bitCount + 31) / 32, 0u);

    for (int classID = 0; classID < m_ClassCount; ++classID)
    {
        const ClassMessageTable& table = m_Classes[static_cast<size_t>(classID)];
        for (int messageID = 0; messageID < m_MessageCount; ++messageID)
        {
            const MessageDescriptor& message = m_Descriptors[static_cast<size_t>(messageID)];
            size_t id = static_cast<size_t>(messageID);
            bool own = id < table.handlers.size() && table.handlers[id];
            bool callback = own || (table.generalHandler && (message.options & kSendToScripts));
            if (!callback)
                continue;
            int expected = id < table.parameterTypes.size() ? table.parameterTypes[id] : 0;
            if (expected != 0 && expected != message.parameterClassID)
            {
                NORVO_ERROR(Format("The message: %s in the class with classID: %d uses a parameter type that is "
                                   "different from the message's parameter type: %d != %d.",
                                   message.name, classID, expected, message.parameterClassID));
                continue;
            }
            size_t bit = id * static_cast<size_t>(m_ClassCount) + static_cast<size_t>(classID);
            m_Bits[bit >> 5] |= 1u << (bit & 31);
        }
    }
}

bool MessageHandler::WillHandleMessage(Object* receiver, int classID, int messageID) const
{
    if (static_cast<unsigned>(classID) >= static_cast<unsigned>(m_ClassCount) ||
        static_cast<unsigned>(messageID) >= static_cast<unsigned>(m_MessageCount))
        return false;
    const ClassMessageTable& table = m_Classes[static_cast<size_t>(classID)];
    size_t id = static_cast<size_t>(messageID);
    if (id < table.handlers.size() && table.handlers[id])
        return true;
    if (table.generalHandler && (m_Descriptors[id].options & kSendToScripts))
    {
        MessagePayload empty;
        return table.willHandle && table.willHandle(receiver, messageID, empty);
    }
    return false;
}

int MessageHandler::MessageNameToID(const std::string& name) const
{
    auto it = m_NameToID.find(name);
    return it != m_NameToID.end() ? it->second : -1;
}

void CreateMessageHandler()
{
    DestroyMessageHandler();
    s_Handler = NORVO_NEW(MessageHandler, kMemNewDelete);
    s_ClassTables = NORVO_NEW(std::vector<ClassMessageTable>, kMemNewDelete);
    s_Handler->InitializeMessageDescriptors();
}

void DestroyMessageHandler()
{
    NORVO_DELETE(s_Handler, kMemNewDelete);
    s_Handler = nullptr;
    NORVO_DELETE(s_ClassTables, kMemNewDelete);
    s_ClassTables = nullptr;
    s_HighestComponentClassID = -1;
}

MessageHandler* GetMessageHandler()
{
    return s_Handler;
}

void RegisterMessageHandler(int classID, const MessageDescriptor& message, MessageHandlerFunction handler,
                            int parameterClassID)
{
    if (message.messageID < 0)
    {
        NORVO_ERROR(Format("The message %s has no id: register handlers after the messages are numbered.",
                           message.name ? message.name : ""));
        return;
    }
    ClassMessageTable* table = TableForRegistration(classID);
    if (!table)
        return;
    size_t id = static_cast<size_t>(message.messageID);
    if (table->handlers.size() <= id)
    {
        table->handlers.resize(id + 1, nullptr);
        table->parameterTypes.resize(id + 1, 0);
    }
    table->handlers[id] = handler;
    table->parameterTypes[id] = parameterClassID;
}

void RegisterGeneralMessageHandler(int classID, MessageHandlerFunction handler, WillHandleMessageFunction willHandle)
{
    ClassMessageTable* table = TableForRegistration(classID);
    if (!table)
        return;
    table->generalHandler = handler;
    table->willHandle = willHandle;
}

void BuildMessageHandlerTables()
{
    if (!s_Handler)
        return;
    if (!s_ClassTables)
        s_ClassTables = NORVO_NEW(std::vector<ClassMessageTable>, kMemNewDelete);
    std::vector<ClassMessageTable>& tables = *s_ClassTables;

    std::vector<int> registered;
    Object::FindAllDerivedClasses(Object::kClassID, &registered, false);
    int highest = -1;
    for (int classID : registered)
        highest = std::max(highest, classID);
    tables.resize(highest >= 0 ? static_cast<size_t>(highest) + 1 : 1);

    std::sort(registered.begin(), registered.end());
    for (int classID : registered)
    {
        const ClassInfo* info = Object::GetClassInfo(classID);
        for (const ClassInfo* base = info ? info->base : nullptr; base && base->classID != Object::kClassID;
             base = base->base)
            InheritFrom(tables[static_cast<size_t>(classID)], tables[static_cast<size_t>(base->classID)]);
    }
    s_Handler->Initialize(tables);
}

void MessageDispatcher::HandleMessage(Object* receiver, const MessageDescriptor& message, MessagePayload& payload)
{
    if (!receiver || !s_Handler)
        return;
    int classID = receiver->GetCachedClassID();
    if (s_Handler->HasMessageCallback(message.messageID, classID))
        s_Handler->HandleMessage(receiver, classID, message.messageID, payload);
}

void MessageHandler::SetMessageEnabled(int classID, int messageID, bool enabled)
{
    if (static_cast<unsigned>(messageID) >= static_cast<unsigned>(m_MessageCount) ||
        static_cast<unsigned>(classID) >= static_cast<unsigned>(m_ClassCount))
        return;
    const size_t bit =
        static_cast<size_t>(messageID) * static_cast<size_t>(m_ClassCount) + static_cast<size_t>(classID);
    if (enabled)
        m_Bits[bit >> 5] |= 1u << (bit & 31);
    else
        m_Bits[bit >> 5] &= ~(1u << (bit & 31));
}
