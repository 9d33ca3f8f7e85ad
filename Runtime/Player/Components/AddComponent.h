#pragma once
// The checked way to add components: the request is planned against the requirement, conflict and
// one-per-object rules (ComponentRequirements.h) and the game object's components, required components
// first, and only then created, so a refused request leaves the game object unchanged. Refusals come
// back as a sentence in `error` (optional); nothing here logs except AddComponentsByNames. Main thread.
#include <cstdarg>
#include <string>

struct ScriptingClass;

namespace Norvo
{
class Component;
class GameObject;

// The requested component (created last, after what it requires), or null with the reason in `error`.
// When a planned entry fails to be created, its reason is appended to `error` and the others are still
// created. A script component is class 114 with its script's class; others pass null.
Component* AddComponent(GameObject& gameObject, int classID, ScriptingClass* scriptClass = nullptr,
                        std::string* error = nullptr);
// The same by registered class name, else by a registered script's class name; a "NorvoEngine."
// prefix is ignored.
Component* AddComponentByName(GameObject& gameObject, const char* className, std::string* error = nullptr);
// Adds each name of the null-terminated list in order, logging each refusal as an error.
void AddComponentsByNames(GameObject& gameObject, const char* firstName, ...);
void AddComponentsByNamesV(GameObject& gameObject, const char* firstName, va_list furtherNames);
} // namespace Norvo
