#pragma once
// Base of everything attached to a game object. The game object drives its components through the four
// virtual operations below; activation reaches a component only through its game object. Main thread.
#include <cstdint>

#include "Runtime/Objects/Core/EditorExtension.h"
#include "Runtime/Objects/Core/TaggedObjectRef.h"

struct MessageDescriptor;
struct MessagePayload;

namespace Norvo
{
class GameObject;

class Component : public EditorExtension
{
    NORVO_DECLARE_OBJECT_CLASS(Component, ClassID::kComponent, EditorExtension)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit Component(MemLabel label) : EditorExtension(label) {}
    ~Component() override = default;

    // Resolves the link and stores the pointer back; null when not attached. Inline once resolved: it is
    // read on every activation, message and play.
    GameObject* GetGameObject() const
    {
        return m_GameObject.IsResolved() ? reinterpret_cast<GameObject*>(m_GameObject.GetWord()) : ResolveGameObject();
    }
    int GetGameObjectInstanceID() const;
    // For the game object's own bookkeeping: no awake, message or mask update.
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject = gameObject; }

    // Delivers to every component of the game object that handles the message, this one included.
    void SendMessage(const MessageDescriptor& message, MessagePayload& payload);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    // The game object's name; the class name for a detached component.
    const char* GetName() const override;
    void SetName(const char* name) override;

    // Notification bits this component wants from its game object (ORed by the game object).
    virtual uint32_t GetMessageMask() { return 0; }
    virtual void OnMessageMaskChanged(uint32_t /*mask*/) {}
    // The game object is about to be destroyed.
    virtual void PrepareForGameObjectDestroy() {}
    // The game object left the active hierarchy; mode is the walk's deactivate mode.
    virtual void Deactivate(int /*mode*/) {}

  private:
    GameObject* ResolveGameObject() const;

    TaggedObjectRef<GameObject> m_GameObject;
};
} // namespace Norvo
