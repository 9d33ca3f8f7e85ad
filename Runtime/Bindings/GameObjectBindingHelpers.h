#pragma once
// What the GameObject and Component bindings share: the component shortcut lookups, tags by name and
// the component collections, each acting on a resolved game object. Main thread.
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

namespace Norvo
{
class Component;
class GameObject;
} // namespace Norvo

// The shortcut properties, in registration order (rigidbody ... particleSystem).
enum ComponentShortcut : int
{
    kShortcutRigidbody,
    kShortcutRigidbody2D,
    kShortcutCamera,
    kShortcutLight,
    kShortcutAnimation,
    kShortcutConstantForce,
    kShortcutRenderer,
    kShortcutAudio,
    kShortcutGUIText,
    kShortcutNetworkView,
    kShortcutGUIElement,
    kShortcutGUITexture,
    kShortcutCollider,
    kShortcutCollider2D,
    kShortcutHingeJoint,
    kShortcutParticleEmitter,
    kShortcutParticleSystem,
    kComponentShortcutCount
};

// The property's name after "get_", as the managed API declares it.
const char* ComponentShortcutName(ComponentShortcut shortcut);
// The wrapper of the first component of the shortcut's class (exact or derived, as the property says).
ScriptingObject* FindShortcutComponent(Norvo::GameObject& gameObject, ComponentShortcut shortcut);

// The tag id of a managed tag name; an unknown name raises NorvoException "Tag: %s is not defined!"
// and answers false.
bool TagFromManagedString(ScriptingString* name, int& tag);
// The tag's name as a new managed string; a tag without name raises "GameObject has undefined tag!".
ScriptingString* ManagedTagName(Norvo::GameObject& gameObject);

// How SendMessage and its relatives deliver: to the object, upwards to the root, or down the subtree.
enum MessageDirection : int
{
    kMessageToObject,
    kMessageUpwards,
    kMessageBroadcast,
};
void SendManagedMessage(Norvo::GameObject& gameObject, MessageDirection direction, ScriptingString* methodName,
                        ScriptingObject* value);
