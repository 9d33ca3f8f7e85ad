#pragma once
// Abstract base of animation clips: keeps the users (animators, controllers) that want to hear
// "OnDidModifyMotion" when the motion changes. Adds no serialized field.
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Player/Utility/UserList.h"

struct MessageDescriptor;

class Motion : public NamedObject
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(Motion, ClassID::kMotion, NamedObject)

  public:
    explicit Motion(MemLabel label) : NamedObject(label), m_MotionUsers(this) {}
    // The user list unlinks itself from every user.
    ~Motion() override = default;

    // Links `users` and this motion's users both ways.
    void AddUser(UserList& users) { m_MotionUsers.AddUser(users); }
    // Sends the message to every user, last first.
    void NotifyUsers(const MessageDescriptor& message) { m_MotionUsers.SendMessage(message); }
    UserList& GetMotionUsers() { return m_MotionUsers; }

  private:
    UserList m_MotionUsers;
};
