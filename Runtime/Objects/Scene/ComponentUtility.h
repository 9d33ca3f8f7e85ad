#pragma once
// Adding components to game objects and making game objects from class names. Main thread.
#include <string>

namespace Norvo
{
class Component;
class GameObject;

// Refuses classes that are not concrete components, components that conflict with one already present
// and second copies of single-instance classes (SceneHooks.h), each with a message and a null answer;
// `error` (optional) receives the message. Otherwise produces the component, adds it, resets it, keeps the
// transform unique for transform classes and wakes it with mode 4.
Component* AddComponent(GameObject& gameObject, int classID, std::string* error = nullptr);

// A new active game object with the components named in the null-terminated list; a name that is no
// component class is reported and skipped.
GameObject* CreateGameObject(const char* name, const char* componentName, ...);
// Destroys the game object with everything below it: deactivates it (mode 3), runs WillDestroyGameObject
// on every game object of the hierarchy, takes the top transform out of its parent, then unregisters and
// frees every component and game object in one batch, children first. Refuses (false, with a message) when
// a game object of the hierarchy is being activated or deactivated.
bool DestroyGameObjectHierarchy(GameObject& gameObject);
} // namespace Norvo
