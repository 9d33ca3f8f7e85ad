#pragma once
// Per-class message handlers and the (message x class) bit table built from them at start-up.
// Order: CreateMessageHandler numbers the messages; class initialize callbacks register handlers;
// BuildMessageHandlerTables fills in inherited handlers and the bits. Then the tables are read-only.
// Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Objects/Scene/MessageIdentifier.h"

class Object;

typedef void (*MessageHandlerFunction)(Object* receiver, int messageID, MessagePayload& payload);
typedef bool (*WillHandleMessageFunction)(Object* receiver, int messageID, MessagePayload& payload);

struct ClassMessageTable
{
    std::vector<MessageHandlerFunction> handlers; // by message id; null where the class has none of its own
    std::vector<int> parameterTypes;              // expected parameter class id, 0 = any
    MessageHandlerFunction generalHandler = nullptr;
    WillHandleMessageFunction willHandle = nullptr;

    // The own handler of the id, else the general handler. Only called when the class's bit is set.
    void HandleMessage(Object* receiver, int messageID, MessagePayload& payload) const;
};

class MessageHandler
{
  public:
    // Numbers every registered descriptor without kDontNumberMessage in name order.
    void InitializeMessageDescriptors();
    // Takes the final class tables and builds the bits.
    void Initialize(std::vector<ClassMessageTable>& classes);

    bool HasMessageCallback(int messageID, int classID) const
    {
        if (static_cast<unsigned>(messageID) >= static_cast<unsigned>(m_MessageCount) ||
            static_cast<unsigned>(classID) >= static_cast<unsigned>(m_ClassCount))
            return false;
        size_t bit = static_cast<size_t>(messageID) * static_cast<size_t>(m_ClassCount) + static_cast<size_t>(classID);
        return (m_Bits[bit >> 5] >> (bit & 31)) & 1u;
    }
    // Switches one (message, class) bit off and on again, so a module can silence a class's handler
    // while it makes changes of its own. Only turn on a bit that was on.
    void SetMessageCallbackBit(int messageID, int classID, bool enabled)
    {
        if (static_cast<unsigned>(messageID) >= static_cast<unsigned>(m_MessageCount) ||
            static_cast<unsigned>(classID) >= static_cast<unsigned>(m_ClassCount))
            return;
        size_t bit = static_cast<size_t>(messageID) * static_cast<size_t>(m_ClassCount) + static_cast<size_t>(classID);
        if (enabled)
            m_Bits[bit >> 5] |= 1u << (bit & 31);
        else
            m_Bits[bit >> 5] &= ~(1u << (bit & 31));
    }
    void HandleMessage(Object* receiver, int classID, int messageID, MessagePayload& payload) const
    {
        m_Classes[static_cast<size_t>(classID)].HandleMessage(receiver, messageID, payload);
    }
    bool WillHandleMessage(Object* receiver, int classID, int messageID) const;
    // Switches delivery of one message to one class on or off (its bit only; the class's handlers stay
    // registered). Out-of-range ids are ignored.
    void SetMessageEnabled(int classID, int messageID, bool enabled);

    int GetMessageCount() const { return m_MessageCount; }
    int GetClassCount() const { return m_ClassCount; }
    const char* GetMessageName(int messageID) const { return m_Descriptors[static_cast<size_t>(messageID)].name; }
    int GetMessageParameterType(int messageID) const
    {
        return m_Descriptors[static_cast<size_t>(messageID)].parameterClassID;
    }
    MessageDescriptor GetMessageDescriptor(int messageID) const
    {
        return m_Descriptors[static_cast<size_t>(messageID)];
    }
    // -1 for a name that has no id.
    int MessageNameToID(const std::string& name) const;

  private:
    std::vector<uint32_t> m_Bits;
    std::vector<ClassMessageTable> m_Classes;
    int m_ClassCount = 0;
    int m_MessageCount = 0;
    std::vector<MessageDescriptor> m_Descriptors;
    std::map<std::string, int> m_NameToID;
};

// Creates the handler and the empty class tables, then numbers the messages.
void CreateMessageHandler();
// Frees the handler and the class tables (the class clean-up of GameObject calls it).
void DestroyMessageHandler();
// Null before CreateMessageHandler and after DestroyMessageHandler.
MessageHandler* GetMessageHandler();

void RegisterMessageHandler(int classID, const MessageDescriptor& message, MessageHandlerFunction handler,
                            int parameterClassID);
void RegisterGeneralMessageHandler(int classID, MessageHandlerFunction handler, WillHandleMessageFunction willHandle);
void BuildMessageHandlerTables();

namespace MessageDispatcher
{
// Delivers when the receiver's class handles the message; otherwise nothing.
void HandleMessage(Object* receiver, const MessageDescriptor& message, MessagePayload& payload);
} // namespace MessageDispatcher
