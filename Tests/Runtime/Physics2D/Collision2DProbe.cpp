/*
 * Records the 2D collision and trigger messages that reach a probe component, so that tests can
 * compare what arrived and in what order. Each registered handler appends an entry to one log
 * shared by all probes, then runs an optional hook. Registering the class also empties the log and
 * the hook.
 */
#include "Tests/Runtime/Physics2D/Collision2DProbe.h"

#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Collision2DProbe)

std::function<void(Collision2DProbe&)> Collision2DProbe::s_OnMessage;

namespace
{
const MessageDescriptor* const kCollisionMessages[] = {&Messages::kOnCollisionEnter2D, &Messages::kOnCollisionStay2D,
                                                       &Messages::kOnCollisionExit2D};
const MessageDescriptor* const kTriggerMessages[] = {&Messages::kOnTriggerEnter2D, &Messages::kOnTriggerStay2D,
                                                     &Messages::kOnTriggerExit2D};

// The table and index are template arguments, so each message gets its own plain function that
// knows its name. Collision must match the payload type registered for that message, as it decides
// how the payload is read.
template <const MessageDescriptor* const* Table, int Index, bool Collision>
void Record(Object* receiver, int, MessagePayload& payload)
{
    Collision2DProbe& probe = *static_cast<Collision2DProbe*>(receiver);
    Collision2DProbe::Received received;
    received.text = std::string(Table[Index]->name) + ":" + probe.GetGameObject()->GetName();
    // The record is copied, so the entry stays readable after the message has been delivered.
    if (Collision)
        received.record = *payload.GetObject<Collision2DRecord>();
    else
        received.other = payload.GetObject<Collider2D>();
    // The entry is logged before the hook runs, so the hook finds its own message at the end of
    // the log.
    Collision2DProbe::Log().push_back(received);
    if (Collision2DProbe::s_OnMessage)
        Collision2DProbe::s_OnMessage(probe);
}
} // namespace

std::vector<Collision2DProbe::Received>& Collision2DProbe::Log()
{
    static std::vector<Received> s_Log;
    return s_Log;
}

std::vector<std::string> Collision2DProbe::Texts()
{
    std::vector<std::string> texts;
    for (const Received& received : Log())
        texts.push_back(received.text);
    return texts;
}

void RegisterCollision2DProbeClass()
{
    // Clearing here keeps entries and hooks of an earlier test out of the next one.
    NORVO_REGISTER_CLASS(Collision2DProbe);
    Collision2DProbe::Log().clear();
    Collision2DProbe::s_OnMessage = nullptr;
}

void RegisterCollision2DProbeMessages()
{
    // The index in each line has to agree with the one in its template arguments, or messages
    // would be logged under another's name.
    const int id = Collision2DProbe::kClassID;
    RegisterMessageHandler(id, *kCollisionMessages[0], &Record<kCollisionMessages, 0, true>, kMessageParamCollision2D);
    RegisterMessageHandler(id, *kCollisionMessages[1], &Record<kCollisionMessages, 1, true>, kMessageParamCollision2D);
    RegisterMessageHandler(id, *kCollisionMessages[2], &Record<kCollisionMessages, 2, true>, kMessageParamCollision2D);
    RegisterMessageHandler(id, *kTriggerMessages[0], &Record<kTriggerMessages, 0, false>, ClassID::kCollider2D);
    RegisterMessageHandler(id, *kTriggerMessages[1], &Record<kTriggerMessages, 1, false>, ClassID::kCollider2D);
    RegisterMessageHandler(id, *kTriggerMessages[2], &Record<kTriggerMessages, 2, false>, ClassID::kCollider2D);
}
