#pragma once
// Adding components to game objects and making game objects from class names. Main thread.
#include <string>
#include <vector>

struct ScriptingClass;

namespace Norvo
{
class Component;
class GameObject;

// The game objects of the transform's children, in child order: a snapshot, so callers may detach
// children or run callbacks while they walk it.
std::vector<GameObject*> GetChildGameObjects(const GameObject& gameObject);

// Produces one component and attaches it without the requirement and conflict rules (the player's
// AddComponent applies those and calls this for each planned entry). Refuses, with a null answer and the
// reason in `error` (optional, nothing is logged), a second Transform and a class that cannot be produced.
// Otherwise adds it, resets it, keeps the transform unique for transform classes and wakes it with mode 4.
// A script component gets `scriptClass` before it is reset; when that destroys it the answer is null.
Component* AddComponentUnchecked(GameObject& gameObject, int classID, std::string* error = nullptr,
                                 ScriptingClass* scriptClass = nullptr);

// A new active game object with the components named in the null-terminated list, added unchecked; a name
// that is no class is reported and skipped. For code and tests below the player.
GameObject* CreateGameObjectUnchecked(const char* name, const char* componentName, ...);
// Destroys the game object with everything below it: deactivates it (mode 3), marks every game object of
// the hierarchy (WillDestroyGameObject), takes the top transform out of its parent, then deletes in one
// batch, for each game object its children first, then its components in list order, then itself. A game
// object being activated or deactivated is reported and survives with its subtree, detached from its
// parent; when that is the top one, nothing happens. Checks nothing else (DestroyObjectWithChecks does).
void DestroyGameObjectHierarchy(GameObject& gameObject);
} // namespace Norvo
