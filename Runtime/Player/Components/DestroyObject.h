#pragma once
// The checked way to destroy one engine object now: a component is torn off its game object (deactivate,
// prepare, remove, delete), a game object goes with its whole hierarchy, any other object is deleted. A
// refusal is logged as an error and destroys nothing. Main thread only.
#include <string>

class Object;
namespace Norvo
{
class Component;
}

// Null does nothing. skipDependencyCheck skips only the "depends on it" rule of CanRemoveComponent.
void DestroyObjectWithChecks(Object* object, bool skipDependencyCheck = false);
// 1 when the component may be removed (the text is emptied); 0 with the reason in the text, or with an
// empty text when the component is not on a game object.
int CanRemoveComponent(Norvo::Component& component, std::string& reason);
