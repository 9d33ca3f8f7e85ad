/*
 * Carries out the shortcut, tag and message work for bindings that have already resolved their
 * game object. A component shortcut is an index into one constant table, whose row gives the
 * property name and the class to search for. Tags cross between managed names and integer ids
 * here, and a failed conversion raises a managed exception and then still returns, so callers must
 * check the result. Messages are converted to a C++ name once and handed to one of three senders.
 * The table is the sole state and is never written.
 */
#include "Runtime/Bindings/GameObjectBindingHelpers.h"

#include <string>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/ScriptingMessages.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Managers/Tags.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"

namespace
{
struct ShortcutClass
{
    const char* name;
    int classID;
    bool exact; // else the class or any class derived from it
};

// Indexed directly by ComponentShortcut, so the rows must stay in the enum's order: a swapped pair
// still compiles but makes one property return the other's component.
const ShortcutClass kShortcuts[kComponentShortcutCount] = {
    {"rigidbody", ClassID::kRigidbody, false},
    {"rigidbody2D", ClassID::kRigidbody2D, true},
    {"camera", ClassID::kCamera, true},
    {"light", ClassID::kLight, true},
    {"animation", ClassID::kAnimation, true},
    {"constantForce", ClassID::kConstantForce, false},
    {"renderer", ClassID::kRenderer, false},
    {"audio", ClassID::kAudioSource, false},
    {"guiText", ClassID::kGUIText, false},
    {"networkView", ClassID::kNetworkView, false},
    {"guiElement", ClassID::kGUIElement, false},
    {"guiTexture", ClassID::kGUITexture, false},
    {"collider", ClassID::kCollider, false},
    {"collider2D", ClassID::kCollider2D, false},
    {"hingeJoint", ClassID::kHingeJoint, false},
    {"particleEmitter", ClassID::kParticleEmitter, false},
    {"particleSystem", ClassID::kParticleSystem, false},
};
} // namespace

const char* ComponentShortcutName(ComponentShortcut shortcut)
{
    return kShortcuts[shortcut].name;
}

ScriptingObject* FindShortcutComponent(Norvo::GameObject& gameObject, ComponentShortcut shortcut)
{
    const ShortcutClass& entry = kShortcuts[shortcut];
    // With exact unset a subclass also matches, so a box collider answers "collider"; "camera"
    // accepts class kCamera alone.
    Norvo::Component* found = entry.exact ? gameObject.FindComponentByClassID(entry.classID)
                                          : gameObject.FindComponentDerivedFrom(entry.classID);
    return Scripting::GetOrCreateManagedWrapper(found);
}

bool TagFromManagedString(ScriptingString* name, int& tag)
{
    const std::string text = MonoStringToCpp(name);
    // The out parameter is overwritten on failure too, with the negative id, so callers must go by
    // the returned bool. Id 0 is a valid tag.
    tag = TagFromName(text);
    if (tag >= 0)
        return true;
    Scripting::RaiseNorvoException("Tag: %s is not defined!", text.c_str());
    return false;
}

ScriptingString* ManagedTagName(Norvo::GameObject& gameObject)
{
    const std::string& name = TagName(gameObject.GetTag());
    if (name.empty())
    {
        Scripting::RaiseNorvoException("GameObject has undefined tag!");
        return nullptr;
    }
    return Scripting::StringToManaged(name.c_str());
}

void SendManagedMessage(Norvo::GameObject& gameObject, MessageDirection direction, ScriptingString* methodName,
                        ScriptingObject* value)
{
    const std::string name = MonoStringToCpp(methodName);
    // There is no default case: a direction outside the three sends nothing.
    switch (direction)
    {
    case kMessageToObject:
        Scripting::SendScriptingMessage(gameObject, name.c_str(), value);
        break;
    case kMessageUpwards:
        Scripting::SendScriptingMessageUpwards(gameObject, name.c_str(), value);
        break;
    case kMessageBroadcast:
        Scripting::BroadcastScriptingMessage(gameObject, name.c_str(), value);
        break;
    }
}
