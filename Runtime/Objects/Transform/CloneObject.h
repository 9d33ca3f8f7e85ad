#pragma once
// Run-time deep copies. A game object is copied with all its components and its whole subtree; a
// component by copying its game object's subtree and answering the copy of the component; anything else
// alone. References inside the copied set are redirected to the copies, references to anything else stay.
// Clones are new run-time objects with hide flags 0; the copied top is always a root. Main thread only.
class Object;
class TempRemapTable;
class Transform;
struct Quaternionf;
struct Vector3f;

namespace Norvo
{
class Component;
class GameObject;
} // namespace Norvo

// Filled in by the scripting bridge; may stay null.
struct CloneHooks
{
    // Gives a script clone (class 114) the script of its source before any data arrives.
    void (*prepareCloneScript)(Object& clone, Object& source) = nullptr;
};
void SetCloneHooks(const CloneHooks& hooks);
const CloneHooks& GetCloneHooks();

// The copy named with "(Clone)" appended, awake (mode 4); null when the source could not be copied.
Object* CloneObject(Object& source);
// As CloneObject, and the copy's transform placed at the world position and rotation before the awake.
Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation);
// As InstantiateObject, without the awake: the caller owns the table and calls AwakeClonedObjects.
Object* InstantiateObjectWithoutAwake(Object& source, const Vector3f& position, const Quaternionf& rotation,
                                      TempRemapTable& table);
// Produces the clones and copies their state; no name, no awake.
Object* CloneObjectWithoutAwake(Object& source, TempRemapTable& table);
void AwakeClonedObjects(TempRemapTable& table);

// Produces an empty clone of every object to copy and records source -> clone.
void CollectAndProduceClones(Object& source, TempRemapTable& table);
// The clone's transform; its components and children linked as in the source. Null without a transform.
Transform* CloneGameObjectHierarchy(Norvo::GameObject& gameObject, Transform* transform, TempRemapTable& table);
// A new run-time object of the same class; null, with an error, when the class cannot be produced.
Object* ProduceClone(Object& object);
Norvo::Component* CastToComponent(Object* object);
