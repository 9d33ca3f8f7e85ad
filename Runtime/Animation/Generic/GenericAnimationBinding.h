#pragma once
// Resolves a clip's GenericBinding on a game object to the place its value is read and written: a float
// or bool field of an engine component (through the class field tables of the AnimationBindingCache), a
// float or bool field of a script, the game object's active state, or a custom binding another subsystem
// registered. The Animator's binding sets resolve through it once and then write through the targets
// every frame. Main thread only.
//
//     GenericBindingTarget target;
//     if (BindGenericFloat(binding, *child, target) != -1)
//         WriteFloat(target, 0.5f);
#include <cstdint>

#include "Runtime/Objects/Managers/ClassFieldTable.h"

class IAnimationBinding;
class MonoBehaviour;
class Object;
struct GenericBinding;
namespace Norvo
{
class GameObject;
}

// Value type ids a float binding answers (object references answer the referenced class id).
constexpr int kBindingValueBool = 100001;
constexpr int kBindingValueFloat = 100002;
// The custom type of an Animator muscle curve.
constexpr int kMuscleCustomType = 8;

struct GenericBindingTarget
{
    void* address = nullptr;      // the field; null for the game object kind and most custom bindings
    int kind = kFieldBindingNone; // FieldBindingKind, or the custom type of a custom binding
    IAnimationBinding* customBinding = nullptr;
    Object* targetObject = nullptr; // the component or game object; not owned
    uint32_t attribute = 0;         // what the custom binding made of the curve's attribute
};

// The value type id, or -1 (target cleared) when the property is not on the object.
int BindGenericFloat(const GenericBinding& binding, Norvo::GameObject& gameObject, GenericBindingTarget& target);
// The referenced class id or -1; only custom bindings and scripts hold object references.
int BindGenericPPtr(const GenericBinding& binding, Norvo::GameObject& gameObject, GenericBindingTarget& target);

float ReadFloat(const GenericBindingTarget& target);
// Whether a field changed (the game-object and custom kinds always answer false).
bool WriteFloat(const GenericBindingTarget& target, float value);
int ReadPPtr(const GenericBindingTarget& target);
bool WritePPtr(const GenericBindingTarget& target, int instanceID);
// After raw field writes: the object's after-load hook, so it picks the new values up.
void NotifyTargetObject(Object& object);

// The animatable fields of a script's managed class, built from `script`'s instance on first use: float
// and bool fields inside the instance, and direct fields holding engine objects (not scripts).
const ClassFieldTable* GetScriptFieldTable(MonoBehaviour& script);

bool IsMuscleBinding(const GenericBinding& binding);

// Class layouts and managed classes change between registrations and domains: forget every class and
// script field table (the class clean-up and the engine reset do).
void ReleaseGenericBindingTables();
