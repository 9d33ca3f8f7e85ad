#pragma once
// What the component rules ask of script components, answered through the scripting service table;
// without a scripting runtime script components have no class and require nothing. Main thread.
#include <string>
#include <vector>

struct ScriptingClass;

namespace Norvo
{
class Component;

// The script class of a script component; null for built-in components.
ScriptingClass* ScriptClassOf(Component* component);
// True when the component's script class, or for a built-in one the managed class of its class id,
// is the class or derives from it.
bool IsComponentOfScriptClass(Component& component, ScriptingClass* klass);
bool IsOfScriptClass(int classID, ScriptingClass* scriptClass, ScriptingClass* klass);
// The script class name with " (Script)" for a script component, else the class name.
std::string ComponentDisplayName(Component& component);
std::string ScriptingClassName(ScriptingClass* klass);
std::vector<ScriptingClass*> RequiredScriptClasses(ScriptingClass* klass);
} // namespace Norvo
